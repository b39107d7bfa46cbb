#include "engine/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    *error = "cannot create data folder " + folder + ": " + ec.message();
    return nullptr;
  }
  // The lock file stays behind on release: removing it would let two processes
  // lock two different files of the same name.
  const std::string path = (std::filesystem::path(folder) / "pucco.lock").string();
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int cause = errno;
    close(fd);
    *error = cause == EWOULDBLOCK ? "another pucco is already running on data folder " + folder
                                  : "cannot lock data folder " + folder + ": " + std::strerror(cause);
    return nullptr;
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

// Closing the descriptor releases the lock; so does the death of the process.
DataFolderLock::~DataFolderLock() { close(fd_); }

}  // namespace engine
