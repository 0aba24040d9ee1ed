#pragma once
// The system's own file system, one class with a body for each system
// (file_system_posix.cpp, file_system_windows.cpp).
//
// On Linux and the other POSIX systems each call is the system call of the same name,
// retried while a signal interrupts it.
//
// On Windows: wide paths made from the UTF-8 names, binary handles behind C library
// descriptors, and each Windows error reported as the errno value that gives the same
// standard message. What has no Windows form: owners and permission bits (a status shows
// 0666, or 0444 for a read-only file, and changing them does nothing, as replacing a file
// keeps its attributes and ACLs), and symbolic links (a status never shows one, so the
// writer replaces what the name leads to).

#include "common/system/file_system.h"

namespace cst {

class SystemFileSystem final : public FileSystem {
 public:
  int open(const char* path, int flags, Inheritance inheritance) override;
  // On Windows the same as open(): the file system shows no links.
  int open_without_links(const char* path, int flags) override;
  int close(int fd) override;
  ssize_t read_at(int fd, void* into, std::size_t size, std::uint64_t offset) override;
  ssize_t read(int fd, void* into, std::size_t size) override;
  ssize_t write_at(int fd, const void* bytes, std::size_t size, std::uint64_t offset) override;
  int sync(int fd) override;
  int truncate(int fd, std::uint64_t length) override;
  int status(const char* path, FileStatus& status, Links links) override;
  int status(int fd, FileStatus& status) override;
  int read_link(int fd, std::string& target) override;
  int check_writable(const char* path) override;
  int change_owner(int fd, std::uint32_t owner, std::uint32_t group) override;
  int change_permissions(int fd, std::uint32_t permissions) override;
  // On Windows the old file, when there is one, is replaced with ReplaceFileW, which
  // keeps its attributes and ACLs; a new name is moved there, written through to the disk.
  int rename(const char* from, const char* to) override;
  int remove(const char* path) override;
  int list(const char* directory, const std::function<bool(std::string_view name)>& entry) override;
  // On Windows a directory takes no byte-range lock, so the lock is a named event of the
  // session named after the file's volume and index: held while its handle is open, and
  // gone with a holder that is killed.
  int lock(int fd) override;
};

#ifdef _WIN32
// Sets errno to the value of the same standard message as the last Windows error; -1.
int failed_with_last_error();

// WriteFile at `offset` of the descriptor's file, which keeps its file position.
ssize_t write_at_offset(int fd, const void* bytes, std::size_t size, std::uint64_t offset);
#endif

}  // namespace cst
