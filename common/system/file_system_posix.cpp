/*
 * Answers the FileSystem calls with the matching POSIX or Linux system calls and leaves their way
 * of reporting as it is: -1 with errno set. Opening, reading and writing go through retried(), so
 * a signal that interrupts one of them does not reach the caller as a failure. Status by path and
 * by descriptor both end in reported(), which turns the system's struct into a FileStatus. Nothing
 * is kept here between calls: positions and locks live in the kernel, behind the descriptor.
 */
#include "common/system/system_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#ifdef __linux__
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>

namespace cst {

namespace {

// Calls `call` again while a signal interrupts it.
template <typename Call>
auto retried(Call call) {
  while (true) {
    const auto result = call();
    // The result is tested before errno, which a successful call may leave at an old value. A
    // result of 0, the end of the file for a read, is returned as well.
    if (result >= 0 || errno != EINTR) return result;
  }
}

FileType type_of(mode_t mode) {
  if (S_ISREG(mode)) return FileType::regular;
  if (S_ISDIR(mode)) return FileType::directory;
  if (S_ISLNK(mode)) return FileType::symbolic_link;
  return FileType::other;
}

FileStatus status_of(const struct stat& status) {
  return {.type = type_of(status.st_mode),
          .owner = status.st_uid,
          .group = status.st_gid,
          .permissions = status.st_mode & 07777,
          .size = static_cast<std::uint64_t>(status.st_size),
          .device = status.st_dev,
          .inode = status.st_ino,
          .links = status.st_nlink,
          .modified = status.st_mtim,
          .changed = status.st_ctim};
}

// Fills `into` from the stat call's `result`.
int reported(int result, const struct stat& status, FileStatus& into) {
  // After a failed call the struct says nothing about the file, so `into` keeps what it held.
  if (result == 0) into = status_of(status);
  return result;
}

}  // namespace

int SystemFileSystem::open(const char* path, int flags, Inheritance inheritance) {
  const int all_flags = inheritance == Inheritance::by_children ? flags : flags | O_CLOEXEC;
  return retried([&] { return ::open(path, all_flags, 0666); });
}

int SystemFileSystem::open_without_links(const char* path, int flags) {
#ifdef SYS_openat2
  // openat2 refuses a nonzero mode with EINVAL unless a file may be created, so 0666 goes only
  // with O_CREAT. A kernel that lacks the call answers ENOSYS, the same as the branch below.
  open_how how{.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC),
               .mode = (flags & O_CREAT) != 0 ? 0666u : 0u,
               .resolve = RESOLVE_NO_SYMLINKS};
  return retried([&] { return static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path, &how, sizeof how)); });
#else
  static_cast<void>(path);
  static_cast<void>(flags);
  errno = ENOSYS;
  return -1;
#endif
}

// Not retried after EINTR: Linux has let go of the number by then, and a second close could hit a
// descriptor that another thread has just opened.
int SystemFileSystem::close(int fd) { return ::close(fd); }

ssize_t SystemFileSystem::read_at(int fd, void* into, std::size_t size, std::uint64_t offset) {
  return retried([&] { return ::pread(fd, into, size, static_cast<off_t>(offset)); });
}

ssize_t SystemFileSystem::read(int fd, void* into, std::size_t size) {
  return retried([&] { return ::read(fd, into, size); });
}

ssize_t SystemFileSystem::write_at(int fd, const void* bytes, std::size_t size, std::uint64_t offset) {
  return retried([&] { return ::pwrite(fd, bytes, size, static_cast<off_t>(offset)); });
}

int SystemFileSystem::sync(int fd) { return ::fsync(fd); }

int SystemFileSystem::truncate(int fd, std::uint64_t length) {
  return ::ftruncate(fd, static_cast<off_t>(length));
}

int SystemFileSystem::status(const char* path, FileStatus& into, Links links) {
  struct stat status {};
  return reported(links == Links::followed ? ::stat(path, &status) : ::lstat(path, &status), status, into);
}

int SystemFileSystem::status(int fd, FileStatus& into) {
  struct stat status {};
  return reported(::fstat(fd, &status), status, into);
}

int SystemFileSystem::read_link(int fd, std::string& target) {
  char buffer[PATH_MAX];
  // The empty path stands for the link behind `fd`. readlinkat adds no NUL and cuts a long target
  // without an error, hence the test for a full buffer and the assignment by length.
  const ssize_t length = ::readlinkat(fd, "", buffer, sizeof buffer);
  if (length < 0) return -1;
  if (static_cast<std::size_t>(length) == sizeof buffer) {  // cut off: no path is that long
    errno = ENAMETOOLONG;
    return -1;
  }
  target.assign(buffer, static_cast<std::size_t>(length));
  return 0;
}

// By the effective user, the one whose rights the writes will have.
int SystemFileSystem::check_writable(const char* path) { return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS); }

int SystemFileSystem::change_owner(int fd, std::uint32_t owner, std::uint32_t group) {
  return ::fchown(fd, owner, group);
}

int SystemFileSystem::change_permissions(int fd, std::uint32_t permissions) { return ::fchmod(fd, permissions); }

int SystemFileSystem::rename(const char* from, const char* to) { return ::rename(from, to); }

int SystemFileSystem::remove(const char* path) { return ::unlink(path); }

int SystemFileSystem::list(const char* directory, const std::function<bool(std::string_view name)>& entry) {
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory), ::closedir);
  if (!listing) return -1;
  errno = 0;
  while (const dirent* found = ::readdir(listing.get())) {
    if (!entry(found->d_name)) return 0;
    // readdir gives null both at the end and on an error, and only errno tells them apart. It is
    // cleared again here because `entry` may have left a value of its own.
    errno = 0;
  }
  const int error = errno;  // readdir's, kept from closedir
  listing.reset();
  errno = error;
  return error == 0 ? 0 : -1;
}

int SystemFileSystem::lock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB); }

}  // namespace cst
