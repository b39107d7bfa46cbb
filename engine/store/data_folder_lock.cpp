#include "engine/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/quoted.h"

namespace engine {
namespace {

// A process holds one data folder: the game's.
DataFolderLock* held = nullptr;

}  // namespace

int DataFolderLock::Lock(const std::string& folder, const std::string& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    *error = "cannot create data folder " + Escaped(folder, PATH_BYTES) + ": " + ec.message();
    return -1;
  }
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = "cannot open " + Escaped(path, PATH_BYTES) + ": " + std::strerror(errno);
    return -1;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int cause = errno;
    close(fd);
    *error = cause == EWOULDBLOCK ? "another pucco is already running on data folder " + Escaped(folder, PATH_BYTES)
                                  : "cannot lock data folder " + Escaped(folder, PATH_BYTES) + ": " + std::strerror(cause);
    return -1;
  }
  return fd;
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  // The lock file stays behind on release: removing it would let two processes
  // lock two different files of the same name.
  const std::string path = (std::filesystem::path(folder) / "pucco.lock").string();
  const int fd = Lock(folder, path, error);
  if (fd < 0) return nullptr;
  std::unique_ptr<DataFolderLock> lock(new DataFolderLock(folder, path, fd));
  held = lock.get();
  return lock;
}

DataFolderLock* DataFolderLock::HeldOn(const std::string& folder) {
  return held && held->folder_ == folder ? held : nullptr;
}

DataFolderLock::Held DataFolderLock::Keep(std::string* what) {
  struct stat mine {}, there {};
  if (fstat(fd_, &mine) == 0 && stat(path_.c_str(), &there) == 0 && mine.st_dev == there.st_dev &&
      mine.st_ino == there.st_ino)
    return Held::YES;
  const int fd = Lock(folder_, path_, what);
  if (fd < 0) return Held::NO;
  close(fd_);
  fd_ = fd;
  *what = "the lock file " + Escaped(path_, PATH_BYTES) + " was deleted or replaced";
  return Held::AGAIN;
}

// Closing the descriptor releases the lock; so does the death of the process.
DataFolderLock::~DataFolderLock() {
  if (held == this) held = nullptr;
  close(fd_);
}

}  // namespace engine
