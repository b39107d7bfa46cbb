#pragma once
// The preference store on SQLite: one open transaction collects the writes and
// Save commits it, so what was saved survives a killed process and the rest is
// rolled back. Destroying the store without Save drops the unsaved changes too.
// Its parts: store_file (opening and checking the file), unsaved_writes (the journal of writes
// a failure must not lose), store_place (making the store again when it is gone, the kept copy).
#include <memory>
#include <string>
#include <vector>

#include "engine/store/preference_store.h"
#include "engine/store/store_file.h"
#include "engine/store/store_place.h"
#include "engine/store/unsaved_writes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class DataFolderLock;

class SqlitePreferenceStore : public PreferenceStore {
 public:
  using Journal = StoreJournal;

  // Opens or creates the store at path. A file there that is not a readable
  // store is moved aside (logged) and a fresh store takes its place. A folder, a FIFO or a
  // device in its place is left alone: the game goes on from the copy kept beside it (KeptName),
  // or from nothing when there is none. Null, with one line in error, only when no store can
  // be opened at all.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, Journal journal, std::string& error);
  // The desktop's store, in a write-ahead log.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string& error) {
    return Open(path, Journal::Wal, error);
  }
  ~SqlitePreferenceStore() override;

  int GetInt(std::string_view key) override;
  std::string GetString(std::string_view key) override;
  bool HasKey(std::string_view key) override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void Save() override;
  std::vector<std::pair<std::string, std::string>> Dump() override;
  bool Failing() const override { return failing_; }
  bool HoldsUnsaved() const override { return failing_ && !kept_; }
  unsigned long long WrittenSaves() const override { return written_saves_; }

  // How a value is held: the game reads an Other (a real, a blob) as absent.
  enum class ValueKind { Int, String, Other };
  struct Row {
    std::string key, value;  // the value as text
    ValueKind kind;
  };
  // Every row with its kind, sorted by key: what a recording needs to write the store back.
  std::vector<Row> Rows();

  static std::string KeptName(const std::string& path) { return StorePlace::KeptName(path); }

  // The lock that keeps other games off the data folder, checked (and taken again where its file
  // went) before every save: no save is written under a lock that is not ours.
  void KeepLock(DataFolderLock* lock) { lock_ = lock; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  struct DatabaseDeleter {
    void operator()(sqlite3* db) const;
  };

  SqlitePreferenceStore(sqlite3* db, std::string path, Journal journal);
  // The store on an open connection; null, with one line in error, when its statements cannot
  // be prepared (the connection is closed then).
  static std::unique_ptr<SqlitePreferenceStore> Start(sqlite3* db, const std::string& path, Journal journal,
                                                      std::string& error);
  bool Prepare(std::string& error);
  // Steps a statement that returns no rows; false, and a store fault, when it fails.
  bool Run(sqlite3_stmt* statement, const char* action);
  // A fault (full disk, read-only file) is logged when it starts, not at every failure;
  // Save logs when it clears.
  void ReportFault(const std::string& line);
  // Names the key and the value of kind `type` that get_ found; the caller reads it as absent.
  void ReportWrongType(std::string_view key, int type, const char* wanted);
  // Bound without a copy: every use binds again before it steps.
  static void BindKey(sqlite3_stmt* statement, std::string_view key);
  // Positions get_ on the key's row; false when the key is absent.
  bool Find(std::string_view key);

  // Opens the transaction; writes that a failure rolled back are written into it again.
  void Begin();
  // Into the open transaction, or a new one when an error ended it.
  void Write(const UnsavedWrites::Write& write);
  void Put(const UnsavedWrites::Write& write);

  // Writes the whole store, as this connection sees it, into a new file at its path and goes
  // on there; false, with one line in error, when it cannot: it goes on in a copy in memory,
  // and the next Save tries again.
  bool Recreate(std::string& error);
  // Brings the store back to its path when it is not there; a fault when it cannot.
  void Settle();
  // Whether the lock is still ours (taken again if its file went); a fault when it is not.
  bool LockHeld();

  StorePlace place_;
  UnsavedWrites unsaved_;
  std::unique_ptr<sqlite3, DatabaseDeleter> db_;  // declared before the statements: closed after them
  Statement get_, set_, delete_, dump_, begin_, commit_;
  DataFolderLock* lock_ = nullptr;
  bool failing_ = false;  // a fault was logged and has not cleared
  // In a fault, why the store is not at its path ("" when it is), and whether the kept file holds
  // everything the last save committed.
  std::string displaced_;
  bool kept_ = false;
  // Of the open transaction: whether some write went through, and whether one failed.
  bool written_ = false, write_failed_ = false;
  unsigned long long written_saves_ = 0;
};

}  // namespace engine
