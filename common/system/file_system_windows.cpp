/*
 * Gives the FileSystem calls their POSIX shape on top of the Win32 API: descriptors wrap handles,
 * names arrive as UTF-8 and are widened, and a failed call's error code becomes an errno value
 * through one table. Reads, writes and truncation work on the handle and put its file position
 * back afterwards. The state shared between calls is the map from descriptors to lock events,
 * guarded by a mutex; lock() fills it and close() empties it. The conversion to errno reads
 * GetLastError(), so it has to come before any other system call that could overwrite the code.
 */
#include <windows.h>
#include <io.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <mutex>

#include "common/system/system_file_system.h"

namespace cst {

namespace {

// Other openers may read, write, rename or delete a file while it is open here, as they may on
// Linux.
constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD disk_quota_exceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, missing in mingw-w64

struct ErrorNumber {
  DWORD error;
  int number;
};

// Each Windows error as the errno value of the same standard message.
constexpr ErrorNumber error_numbers[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},         {ERROR_PATH_NOT_FOUND, ENOTDIR},
    {ERROR_INVALID_DRIVE, ENOTDIR},         {ERROR_BAD_NETPATH, ENOTDIR},
    {ERROR_BAD_NET_NAME, ENOTDIR},          {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_ACCESS_DENIED, EACCES},          {ERROR_WRITE_PROTECT, EACCES},
    {ERROR_SHARING_VIOLATION, EACCES},      {ERROR_LOCK_VIOLATION, EACCES},
    {ERROR_DISK_FULL, ENOSPC},              {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {disk_quota_exceeded, ENOSPC},          {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},      {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_INVALID_NAME, EILSEQ},           {ERROR_BAD_PATHNAME, EILSEQ},
    {ERROR_NO_UNICODE_TRANSLATION, EILSEQ}, {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_FILE_EXISTS, EEXIST},            {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_BROKEN_PIPE, EPIPE},             {ERROR_NO_DATA, EPIPE},
};

}  // namespace

int failed_with_last_error() {
  const DWORD error = ::GetLastError();
  // An error that the table does not list stays EIO.
  errno = EIO;
  for (const auto& entry : error_numbers) {
    if (entry.error == error) errno = entry.number;
  }
  return -1;
}

namespace {

int failed() { return failed_with_last_error(); }

int failed_with(int number) {
  errno = number;
  return -1;
}

// The wide form of a UTF-8 name; empty, with the Windows error set, when it is not UTF-8.
std::wstring wide(const char* path) {
  // The length -1 makes the count include the NUL: "abc" gives 4. An empty path gives 1 and so
  // ends as an empty text too, which is why open() and status() look at *path to tell it from a
  // failed conversion.
  const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, text.data(), length);
  text.pop_back();  // the terminating NUL
  return text;
}

// The full form of `path`, or nothing when it has none. ReplaceFileW is given full paths:
// under wine it refuses relative ones.
std::wstring full_path(const std::wstring& path) {
  const DWORD length = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return {};
  std::wstring full(length, L'\0');
  const DWORD written = ::GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  // The first call counts the NUL and a successful second one does not, so `written` is normally
  // length - 1. A value that is not smaller means the path has outgrown the buffer, for instance
  // after a change of directory in between, and the result is then empty.
  full.resize(written < length ? written : 0);
  return full;
}

std::string utf8(const wchar_t* name) {
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, name, -1, text.data(), length, nullptr, nullptr);
  text.pop_back();
  return text;
}

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

bool is_directory(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// O_CREAT | O_EXCL becomes CREATE_NEW, which fails if the name exists; O_CREAT alone opens or
// creates, and O_TRUNC alone empties a file that must already be there.
DWORD disposition_of(int flags) {
  if ((flags & O_CREAT) != 0) {
    if ((flags & O_EXCL) != 0) return CREATE_NEW;
    return (flags & O_TRUNC) != 0 ? CREATE_ALWAYS : OPEN_ALWAYS;
  }
  return (flags & O_TRUNC) != 0 ? TRUNCATE_EXISTING : OPEN_EXISTING;
}

DWORD access_of(int flags) {
  switch (flags & (O_RDONLY | O_WRONLY | O_RDWR)) {
    case O_WRONLY: return GENERIC_WRITE;
    case O_RDWR: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
  }
}

// The offset is split into two 32-bit halves: 0x100000002 gives OffsetHigh 1 and Offset 2.
OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

// ReadFile and WriteFile at an offset, and the setting of a file's end, move the file
// position of a handle; pread, pwrite and ftruncate leave it where it was, and so does this.
template <typename Change>
auto keeping_position(HANDLE file, Change change) {
  LARGE_INTEGER kept{};
  // A handle whose position cannot be asked for has none to restore, so the change simply runs.
  if (!::SetFilePointerEx(file, LARGE_INTEGER{}, &kept, FILE_CURRENT)) return change();
  const auto result = change();
  ::SetFilePointerEx(file, kept, nullptr, FILE_BEGIN);
  return result;
}

// The system calls count in a DWORD, so a larger request is cut to INT_MAX bytes. The caller sees
// the smaller count and has to go on from there.
DWORD chunk(std::size_t size) { return static_cast<DWORD>(std::min<std::size_t>(size, INT_MAX)); }

std::uint64_t joined(DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; }

// A file time (100 ns since 1601) as a time since 1970.
timespec time_of(const FILETIME& time) {
  constexpr std::uint64_t ticks_to_1970 = 116'444'736'000'000'000;
  // 116'444'736'015'000'000 ticks leave 15'000'000 after the subtraction: 1 second and 5'000'000
  // ticks, which are 500'000'000 ns.
  const std::uint64_t since_1970 = joined(time.dwHighDateTime, time.dwLowDateTime) - ticks_to_1970;
  return {.tv_sec = static_cast<time_t>(since_1970 / 10'000'000),
          .tv_nsec = static_cast<long>(since_1970 % 10'000'000 * 100)};
}

FileStatus status_of(const BY_HANDLE_FILE_INFORMATION& file) {
  const bool directory = (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const bool read_only = (file.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  // Only the read-only attribute shapes the permissions: 0666 or 0444 for a file, 0777 or 0555 for
  // a directory. Owner and group stay 0, and the time of the last write serves for the status
  // change as well.
  return {.type = directory ? FileType::directory : FileType::regular,
          .permissions = (read_only ? 0444u : 0666u) | (directory ? 0111u : 0u),
          .size = joined(file.nFileSizeHigh, file.nFileSizeLow),
          .device = file.dwVolumeSerialNumber,
          .inode = joined(file.nFileIndexHigh, file.nFileIndexLow),
          .links = file.nNumberOfLinks,
          .modified = time_of(file.ftLastWriteTime),
          .changed = time_of(file.ftLastWriteTime)};
}

int status_of_handle(HANDLE file, FileStatus& into) {
  // A pipe or console has no file information; it succeeds with a default status, whose type is
  // `other`.
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    into = {};
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION information;
  if (!::GetFileInformationByHandle(file, &information)) return failed();
  into = status_of(information);
  return 0;
}

// The named events that stand for the locks of open descriptors.
std::mutex locks_guard;
std::map<int, HANDLE> locks;

// Does nothing for a descriptor without a lock, so close() can call it for every one.
void release_lock(int fd) {
  const std::lock_guard guard(locks_guard);
  if (const auto found = locks.find(fd); found != locks.end()) {
    ::CloseHandle(found->second);
    locks.erase(found);
  }
}

}  // namespace

ssize_t write_at_offset(int fd, const void* bytes, std::size_t size, std::uint64_t offset) {
  const HANDLE file = handle_of(fd);
  return keeping_position(file, [&]() -> ssize_t {
    OVERLAPPED position = at(offset);
    DWORD written = 0;
    if (!::WriteFile(file, bytes, chunk(size), &written, &position)) return failed();
    return written;
  });
}

int SystemFileSystem::open(const char* path, int flags, Inheritance inheritance) {
  const std::wstring name = wide(path);
  if (name.empty()) return *path == '\0' ? failed_with(ENOENT) : failed();
  const bool directory = (flags & O_DIRECTORY) != 0;
  SECURITY_ATTRIBUTES security{.nLength = sizeof security, .lpSecurityDescriptor = nullptr,
                               .bInheritHandle = inheritance == Inheritance::by_children};
  // A directory can be opened only with FILE_FLAG_BACKUP_SEMANTICS.
  const HANDLE file = ::CreateFileW(name.c_str(), directory ? GENERIC_READ : access_of(flags), share_all,
                                    &security, disposition_of(flags),
                                    directory ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // A directory opened as a file is one, not a file that may not be opened.
    if (::GetLastError() == ERROR_ACCESS_DENIED && is_directory(name)) return failed_with(EISDIR);
    return failed();
  }
  // From here the descriptor owns the handle, and _close() closes both. Only when no descriptor
  // was given does the handle have to be closed directly.
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY);
  if (fd < 0) ::CloseHandle(file);
  return fd;
}

int SystemFileSystem::open_without_links(const char* path, int flags) { return open(path, flags, Inheritance::none); }

int SystemFileSystem::close(int fd) {
  // The lock goes first: once _close() has freed the number, another thread could open and lock
  // under the same one, and its lock would be released instead.
  release_lock(fd);
  return ::_close(fd);
}

ssize_t SystemFileSystem::read_at(int fd, void* into, std::size_t size, std::uint64_t offset) {
  const HANDLE file = handle_of(fd);
  if (::GetFileType(file) != FILE_TYPE_DISK) return failed_with(ESPIPE);
  return keeping_position(file, [&]() -> ssize_t {
    OVERLAPPED position = at(offset);
    DWORD got = 0;
    // Reading at or past the end is reported as an error when an offset is given; here it becomes
    // 0 bytes, as pread has it.
    if (!::ReadFile(file, into, chunk(size), &got, &position) && ::GetLastError() != ERROR_HANDLE_EOF) {
      return failed();
    }
    return got;
  });
}

ssize_t SystemFileSystem::read(int fd, void* into, std::size_t size) {
  DWORD got = 0;
  // The writer of a pipe that has gone is its end.
  if (!::ReadFile(handle_of(fd), into, chunk(size), &got, nullptr) && ::GetLastError() != ERROR_BROKEN_PIPE) {
    return failed();
  }
  return got;
}

ssize_t SystemFileSystem::write_at(int fd, const void* bytes, std::size_t size, std::uint64_t offset) {
  return write_at_offset(fd, bytes, size, offset);
}

int SystemFileSystem::sync(int fd) { return ::FlushFileBuffers(handle_of(fd)) ? 0 : failed(); }

int SystemFileSystem::truncate(int fd, std::uint64_t length) {
  const HANDLE file = handle_of(fd);
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(length);
  return keeping_position(file, [&] {
    // The end is set at the file position, so the position must be moved first; keeping_position
    // then takes it back.
    return ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file) ? 0 : failed();
  });
}

// A link's own status would show what the writer cannot follow, so both forms show the
// file that the name leads to.
int SystemFileSystem::status(const char* path, FileStatus& into, Links) {
  const std::wstring name = wide(path);
  if (name.empty()) return *path == '\0' ? failed_with(ENOENT) : failed();
  // Only the attributes are asked for, not the contents, and FILE_FLAG_BACKUP_SEMANTICS lets the
  // name be a directory.
  const HANDLE file = ::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, share_all, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return failed();
  const int result = status_of_handle(file, into);
  const DWORD error = ::GetLastError();
  ::CloseHandle(file);
  ::SetLastError(error);
  return result;
}

int SystemFileSystem::status(int fd, FileStatus& into) { return status_of_handle(handle_of(fd), into); }

// EINVAL is also what readlink gives for a file that is not a link.
int SystemFileSystem::read_link(int, std::string&) { return failed_with(EINVAL); }

// The read-only attribute; what the ACLs refuse, the writing itself reports.
int SystemFileSystem::check_writable(const char* path) {
  const std::wstring name = wide(path);
  if (name.empty()) return failed();
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return failed();
  // The comparison holds only when the directory bit is clear: on a directory the attribute does
  // not stop files from being created in it.
  const bool read_only = (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == FILE_ATTRIBUTE_READONLY;
  return read_only ? failed_with(EACCES) : 0;
}

int SystemFileSystem::change_owner(int, std::uint32_t, std::uint32_t) { return 0; }

int SystemFileSystem::change_permissions(int, std::uint32_t) { return 0; }

int SystemFileSystem::rename(const char* from, const char* to) {
  const std::wstring source = full_path(wide(from));
  const std::wstring target = full_path(wide(to));
  if (source.empty() || target.empty()) return failed();
  // An existing target is replaced by ReplaceFileW, which carries its attributes and access rights
  // over to the new file; trouble in merging these does not fail the call.
  if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return ::ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                          nullptr)
               ? 0
               : failed();
  }
  // Copying is not allowed here, so a move to another volume fails, and with EIO, since the table
  // has no entry for that error.
  return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : failed();
}

int SystemFileSystem::remove(const char* path) {
  const std::wstring name = wide(path);
  if (name.empty()) return failed();
  return ::DeleteFileW(name.c_str()) ? 0 : failed();
}

int SystemFileSystem::list(const char* directory, const std::function<bool(std::string_view name)>& entry) {
  const std::wstring name = wide(directory);
  if (name.empty()) return failed();
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW((name + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return failed();
  bool more = true;
  // FindFirstFileW has already delivered the first entry, so each one is handed on before the next
  // is fetched. When `entry` stops the loop, `more` is still true and the listing counts as a
  // success.
  while (more && entry(utf8(found.cFileName))) {
    more = ::FindNextFileW(search, &found);
  }
  const DWORD error = more ? ERROR_SUCCESS : ::GetLastError();
  ::FindClose(search);
  if (error == ERROR_SUCCESS || error == ERROR_NO_MORE_FILES) return 0;
  ::SetLastError(error);
  return failed();
}

int SystemFileSystem::lock(int fd) {
  BY_HANDLE_FILE_INFORMATION file;
  if (!::GetFileInformationByHandle(handle_of(fd), &file)) return failed();
  wchar_t name[64];
  // The name is built from the volume and file index, so different paths to one directory meet in
  // the same lock. Volume 1a2b3c4d with index halves 2 and 5 gives
  // "Local\cst-lock-1a2b3c4d-0000000200000005", 40 characters.
  std::swprintf(name, std::size(name), L"Local\\cst-lock-%08lx-%08lx%08lx", file.dwVolumeSerialNumber,
                file.nFileIndexHigh, file.nFileIndexLow);
  // Nobody waits for the event; that it exists is the lock. The system removes it with its last
  // handle, also when the holder is killed.
  const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, name);
  if (event == nullptr) return failed();
  // For an existing name CreateEventW still succeeds and opens a handle to it. That handle must be
  // closed, or it would keep the lock alive after its holder has gone.
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(event);
    return failed_with(EWOULDBLOCK);
  }
  const std::lock_guard guard(locks_guard);
  locks[fd] = event;
  return 0;
}

}  // namespace cst
