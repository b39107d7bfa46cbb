#include "engine/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/fail.h"
#include "engine/core/quoted.h"

namespace engine {
namespace {

// A process holds one data folder: the game's.
DataFolderLock* held = nullptr;

}  // namespace

bool DataFolderLock::Lock(const std::string& folder, const std::string& path, int& fd, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Fail(error, "cannot create data folder " + Escaped(folder, PATH_BYTES) + ": " + ec.message());
  fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot open " + Escaped(path, PATH_BYTES) + ": " + std::strerror(errno));
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int cause = errno;
    close(fd);
    fd = -1;
    return Fail(error, cause == EWOULDBLOCK
                           ? "another pucco is already running on data folder " + Escaped(folder, PATH_BYTES)
                           : "cannot lock data folder " + Escaped(folder, PATH_BYTES) + ": " + std::strerror(cause));
  }
  return true;
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string& error) {
  // The lock file stays behind on release: removing it would let two processes
  // lock two different files of the same name.
  const std::string path = (std::filesystem::path(folder) / "pucco.lock").string();
  int fd = -1;
  if (!Lock(folder, path, fd, error)) return nullptr;
  std::unique_ptr<DataFolderLock> lock(new DataFolderLock(folder, path, fd));
  held = lock.get();
  return lock;
}

DataFolderLock* DataFolderLock::HeldOn(const std::string& folder) {
  return held && held->folder_ == folder ? held : nullptr;
}

bool DataFolderLock::InPlace() const {
  struct stat mine {}, there {};
  return fstat(fd_, &mine) == 0 && stat(path_.c_str(), &there) == 0 && mine.st_dev == there.st_dev &&
         mine.st_ino == there.st_ino;
}

bool DataFolderLock::Retake(std::string& error) {
  int fd = -1;
  if (!Lock(folder_, path_, fd, error)) return false;
  close(fd_);
  fd_ = fd;
  return true;
}

// Closing the descriptor releases the lock; so does the death of the process.
DataFolderLock::~DataFolderLock() {
  if (held == this) held = nullptr;
  close(fd_);
}

}  // namespace engine
