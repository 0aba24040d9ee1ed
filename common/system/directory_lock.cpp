#include "common/system/directory_lock.h"

#include <fcntl.h>

#include <cerrno>
#include <utility>

#include "common/system/failure.h"

namespace cst {

std::optional<DirectoryLock> DirectoryLock::try_lock(const std::string& directory, const std::string& place) {
  // Without O_CLOEXEC: the programs a holder starts hold the lock too, so that one left
  // running by a killed holder keeps others out until it has ended.
  FileSystem& files = file_system();
  const int fd = files.open(directory.c_str(), O_RDONLY | O_DIRECTORY, Inheritance::by_children);
  if (fd < 0) fail_with_errno(errno, directory, place);
  if (files.lock(fd) == 0) return DirectoryLock(files, fd);
  const int error = errno;
  files.close(fd);
  if (error == EWOULDBLOCK) return std::nullopt;
  fail_with_errno(error, directory, place);
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) files_->close(fd_);
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : files_(other.files_), fd_(std::exchange(other.fd_, -1)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
  std::swap(files_, other.files_);
  std::swap(fd_, other.fd_);
  return *this;
}

}  // namespace cst
