#pragma once
// The store's place in the data folder: whether the files a connection writes are still the ones
// at its path, making the store there again when they are gone, and the copy kept beside it
// while it cannot be made (`prefs.db.kept`), from which the next start goes on.
#include <string>

#include "engine/store/store_file.h"

struct sqlite3;

namespace engine {

class StorePlace {
 public:
  StorePlace(std::string path, StoreJournal journal)
      : path_(std::move(path)), wal_path_(path_ + "-wal"), journal_(journal) {}

  // While the store cannot be made at its own path, the whole saved game is written after every
  // save into this file beside it; the next start goes on from it, and it goes once the store is back.
  static std::string KeptName(const std::string& path) { return path + ".kept"; }

  const std::string& path() const { return path_; }
  StoreJournal journal() const { return journal_; }
  // Notes which files a connection just opened on the path writes; Forget, when it writes none.
  void Remember();
  void Forget() { file_ = wal_ = {}; }
  // Whether the connection writes the store's own file, not a copy in memory.
  bool OnFile() const { return file_.inode != 0; }
  // Whether the files remembered are still the ones at the path: a store deleted under the game
  // would take every later save into a file no start will see, and a folder put in its place is
  // not ours either.
  bool InPlace() const;

  // A new store file at the path holding the whole of `from`; null, with one line in error, when
  // none can be made there.
  sqlite3* Make(sqlite3* from, std::string& error) const;
  // Writes the whole of `from` into the kept file beside the path.
  bool Keep(sqlite3* from, std::string& error) const;
  // Deletes the kept file once the store is back at its path; whether there was one.
  bool DropKept() const;

 private:
  // A file as the file system names it, device and inode; 0: none known.
  struct FileId {
    unsigned long long device = 0, inode = 0;
    bool operator==(const FileId&) const = default;
  };
  static FileId IdOf(const std::string& path);

  std::string path_, wal_path_;
  StoreJournal journal_;
  FileId file_, wal_;
};

}  // namespace engine
