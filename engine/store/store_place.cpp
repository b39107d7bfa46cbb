#include "engine/store/store_place.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

namespace engine {

StorePlace::FileId StorePlace::IdOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return {};
  return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

void StorePlace::Remember() {
  file_ = IdOf(path_);
  wal_ = journal_ == StoreJournal::Wal ? IdOf(wal_path_) : FileId{};
}

// The log stays while a connection is open, so one that went missing was deleted too.
bool StorePlace::InPlace() const {
  return file_.inode != 0 && IdOf(path_) == file_ && (wal_.inode == 0 || IdOf(wal_path_) == wal_);
}

sqlite3* StorePlace::Make(sqlite3* from, std::string& error) const {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  if (IdOf(path_).inode == 0) {
    // A log or index left beside a deleted store belongs to it; a new store must not read it.
    std::filesystem::remove(wal_path_, ec);
    std::filesystem::remove(path_ + "-shm", ec);
  }
  bool damaged = false;
  sqlite3* made = OpenStoreFile(path_, journal_, damaged, error);
  if (made && CopyStore(from, made, error)) return made;
  sqlite3_close(made);
  return nullptr;
}

bool StorePlace::Keep(sqlite3* from, std::string& error) const {
  // Written whole each time, in a rollback journal: a kill in the middle leaves the last copy.
  bool damaged = false;
  sqlite3* kept = OpenStoreFile(KeptName(path_), StoreJournal::Rollback, damaged, error);
  const bool copied = kept && CopyStore(from, kept, error);
  sqlite3_close(kept);
  return copied;
}

bool StorePlace::DropKept() const {
  const std::string kept = KeptName(path_);
  std::error_code ec;
  const bool had_copy = std::filesystem::remove(kept, ec);
  std::filesystem::remove(kept + "-journal", ec);
  return had_copy;
}

}  // namespace engine
