/*
 * Reads a file or standard input piece by piece through one descriptor and one buffer of 64 KiB.
 * Each read() overwrites the buffer, so a returned view must be used up before the next call; an
 * empty view means the end of the input.
 */
#include "tools/screen_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/failure.h"

namespace cst {

namespace {

constexpr std::string_view standard_input = "-";
constexpr std::size_t piece_size = 64 * 1024;

}  // namespace

ScreenInput::ScreenInput(const std::string& path)
    : fd_(path == standard_input ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC)),
      name_(path == standard_input ? "standard input" : path),
      buffer_(piece_size) {
  if (fd_ < 0) fail_with_errno(errno, path, "opening " + name_);
}

ScreenInput::~ScreenInput() {
  // Standard input was not opened here, so it stays open for the rest of the process.
  if (fd_ != STDIN_FILENO) ::close(fd_);
}

std::string_view ScreenInput::read() {
  ssize_t got;
  // A signal can interrupt a read before any byte arrives; that is no error, and the read is tried
  // again.
  do {
    got = ::read(fd_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) fail(message_for_errno(errno), "reading " + name_);
  return {buffer_.data(), static_cast<std::size_t>(got)};
}

std::time_t ScreenInput::modified() const {
  struct stat status {};
  // When fstat fails, the current time stands in, so callers always get a date.
  return ::fstat(fd_, &status) == 0 ? status.st_mtime : std::time(nullptr);
}

}  // namespace cst
