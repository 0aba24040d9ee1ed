#include "bbsview/screen_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

#include <cerrno>

#include "common/system/binary_mode.h"
#include "common/system/failure.h"
#include "common/system/utf8_path.h"

namespace cst {

namespace {

constexpr std::string_view standard_input = "-";
constexpr std::size_t piece_size = 64 * 1024;

// A descriptor to read the file `path` (UTF-8) from. On Windows the file is opened by
// the system itself, whose error codes tell a directory from a file without access.
int open_for_reading(const std::string& path, const std::string& place) {
  const std::filesystem::path host = path_from_utf8(path, place);
#ifdef _WIN32
  const HANDLE file = ::CreateFileW(host.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) fail_with_windows_error(::GetLastError(), host, place);
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(file);
    fail(message::too_many_files, place);
  }
  return fd;
#else
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail_with_errno(errno, host, place);
  return fd;
#endif
}

int opened(const std::string& path, const std::string& name) {
  if (path != standard_input) return open_for_reading(path, "opening " + name);
  use_binary_mode(STDIN_FILENO);
  return STDIN_FILENO;
}

}  // namespace

ScreenInput::ScreenInput(const std::string& path)
    : name_(path == standard_input ? "standard input" : path), fd_(opened(path, name_)), buffer_(piece_size) {}

ScreenInput::~ScreenInput() {
  if (fd_ != STDIN_FILENO) ::close(fd_);
}

std::string_view ScreenInput::read() {
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) fail(message_for_errno(errno), "reading " + name_);
  return {buffer_.data(), static_cast<std::size_t>(got)};
}

std::time_t ScreenInput::modified() const {
  struct stat status {};
  // A pipe has no time of its own (Windows gives 1970).
  return ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) ? status.st_mtime : std::time(nullptr);
}

}  // namespace cst
