#pragma once
// The file system of Linux and the other POSIX systems: each call is the system call of
// the same name, retried while a signal interrupts it.

#include "common/file_system.h"

namespace cst {

class PosixFileSystem final : public FileSystem {
 public:
  int open(const char* path, int flags, bool inherited) override;
  int close(int fd) override;
  ssize_t read_at(int fd, void* into, std::size_t size, std::uint64_t offset) override;
  ssize_t read(int fd, void* into, std::size_t size) override;
  ssize_t write_at(int fd, const void* bytes, std::size_t size, std::uint64_t offset) override;
  int sync(int fd) override;
  int truncate(int fd, std::uint64_t length) override;
  int status(const char* path, FileStatus& status, Links links) override;
  int status(int fd, FileStatus& status) override;
  int read_link(const char* path, std::string& target) override;
  int check_writable(const char* path) override;
  int change_owner(int fd, std::uint32_t owner, std::uint32_t group) override;
  int change_permissions(int fd, std::uint32_t permissions) override;
  int rename(const char* from, const char* to) override;
  int remove(const char* path) override;
  int list(const char* directory, const std::function<bool(std::string_view name)>& entry) override;
  int lock(int fd) override;
};

}  // namespace cst
