#pragma once
// The file layer's one way to the disk. Every open, read, write, status, rename, removal,
// directory listing and lock of the programs' files goes through the current FileSystem:
// the system's own (common/system/system_file_system.h); in tests one that fails on
// purpose (testing/faulty_file_system.h), so that a full disk or a refused file can be
// shown whoever runs the tests.
//
// The calls take plain descriptors and report as the system calls do: -1 with errno set
// (EACCES, ENOSPC, EIO, ...). A descriptor is read, written and closed through the file
// system that opened it.

#include <fcntl.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#ifndef O_DIRECTORY  // Windows' C library has none; the Windows file system takes it
#define O_DIRECTORY 0x10000000
#endif
#ifndef O_NOFOLLOW  // nor this: the Windows file system shows no links to follow
#define O_NOFOLLOW 0
#endif

namespace cst {

enum class FileType { regular, directory, symbolic_link, other };

// What the layer reads of a file's status.
struct FileStatus {
  FileType type = FileType::other;
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint32_t permissions = 0;  // the 07777 bits
  std::uint64_t size = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t links = 1;  // the names of the file (hard links)
  timespec modified{};
  timespec changed{};  // status change
};

// Whether the programs that a process starts get the descriptors it opens.
enum class Inheritance { none, by_children };

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // open(2) with O_CLOEXEC added unless inherited by children; a created file gets mode
  // 0666 less the umask. A directory opens with O_RDONLY | O_DIRECTORY.
  virtual int open(const char* path, int flags, Inheritance inheritance = Inheritance::none) = 0;
  // open(2) of a path that must hold no symbolic link: one in any of its components
  // fails with ELOOP (openat2(2) with RESOLVE_NO_SYMLINKS). ENOSYS where the system
  // cannot refuse links that way.
  virtual int open_without_links(const char* path, int flags) = 0;
  virtual int close(int fd) = 0;
  // pread(2): the bytes at `offset`; a file that has no offsets (a pipe) fails with ESPIPE.
  virtual ssize_t read_at(int fd, void* into, std::size_t size, std::uint64_t offset) = 0;
  // read(2): the next bytes of a pipe or terminal.
  virtual ssize_t read(int fd, void* into, std::size_t size) = 0;
  // pwrite(2); it may take fewer bytes than given.
  virtual ssize_t write_at(int fd, const void* bytes, std::size_t size, std::uint64_t offset) = 0;
  virtual int sync(int fd) = 0;
  virtual int truncate(int fd, std::uint64_t length) = 0;

  // stat(2), or lstat(2) when `links` is not followed.
  enum class Links { followed, not_followed };
  virtual int status(const char* path, FileStatus& status, Links links = Links::followed) = 0;
  virtual int status(int fd, FileStatus& status) = 0;
  // readlinkat(2) into `target`, of the link itself that `fd` was opened on (with
  // O_PATH | O_NOFOLLOW), so that its target and its status are of the same link.
  virtual int read_link(int fd, std::string& target) = 0;
  // Whether this user may write the file or directory (access(2) by the effective user).
  virtual int check_writable(const char* path) = 0;

  // fchown(2) and fchmod(2).
  virtual int change_owner(int fd, std::uint32_t owner, std::uint32_t group) = 0;
  virtual int change_permissions(int fd, std::uint32_t permissions) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  // unlink(2).
  virtual int remove(const char* path) = 0;

  // Gives `entry` the name of each entry of `directory` ("." and ".." included) until it
  // returns false.
  virtual int list(const char* directory, const std::function<bool(std::string_view name)>& entry) = 0;
  // flock(2) exclusive, without waiting: EWOULDBLOCK while another holds it.
  virtual int lock(int fd) = 0;
};

// The name of `directory` for the file system: "." for the current one, which is the
// parent of a bare file name and so written "".
const char* directory_name(const std::string& directory);

// The current file system: the system's own unless a ScopedFileSystem says otherwise.
FileSystem& file_system();

// Makes `replacement` the current file system for its lifetime.
class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem& replacement);
  ~ScopedFileSystem();
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

}  // namespace cst
