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
  static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string* error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
