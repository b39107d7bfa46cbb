#pragma once
// Keeps a second game process off a data folder that one is already using, so
// that two processes never write the same store.
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  // Creates the folder if needed and locks it without waiting; null, with one
  // line naming the folder in error, when another process holds it.
  static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string& error);
  // The lock this process holds on the folder (as Acquire was given it), or null.
  static DataFolderLock* HeldOn(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Whether the lock file we hold is still the one at its path. A deleted lock file (or data
  // folder) lets another game lock a new file of that name, so the holder takes it again.
  bool InPlace() const;
  // Makes the folder and the lock file again and locks it without waiting, in place of the one
  // that went; false, with one line in error, when another process has it.
  bool Retake(std::string& error);
  const std::string& path() const { return path_; }

 private:
  DataFolderLock(std::string folder, std::string path, int fd)
      : folder_(std::move(folder)), path_(std::move(path)), fd_(fd) {}
  // A locked descriptor of the lock file in fd; false, with one line in error, when there is none.
  static bool Lock(const std::string& folder, const std::string& path, int& fd, std::string& error);
  std::string folder_, path_;
  int fd_;
};

}  // namespace engine
