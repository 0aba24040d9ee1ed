#pragma once
// An advisory lock on a directory (flock on the directory itself): nothing is created
// for it, and the kernel lets go of it however its holders end, kill -9 included.

#include <optional>
#include <string>

#include "common/system/file_system.h"

namespace cst {

class DirectoryLock {
 public:
  DirectoryLock() = default;
  // The exclusive lock on `directory`, taken without waiting; nothing when another
  // process holds it. Other failures carry their standard messages and `place`.
  static std::optional<DirectoryLock> try_lock(const std::string& directory, const std::string& place);

  ~DirectoryLock();
  DirectoryLock(DirectoryLock&& other) noexcept;
  DirectoryLock& operator=(DirectoryLock&& other) noexcept;

 private:
  DirectoryLock(FileSystem& files, int fd) : files_(&files), fd_(fd) {}
  FileSystem* files_ = nullptr;  // the one that opened `fd_`
  int fd_ = -1;
};

}  // namespace cst
