#include "shell/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "common/dos_path.h"
#include "common/failure.h"

namespace cst {

namespace {

constexpr std::size_t output_piece = 1 << 20;

void open_onto(int target, const std::string& dos_name, int flags, const std::string& place) {
  std::string path = host_path(dos_name, place).string();
  int fd = open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) fail_with_errno(errno, path, place);
  if (dup2(fd, target) < 0) fail_with_errno(errno, path, place);
  close(fd);
}

}  // namespace

void redirect(const CommandLine& command) {
  if (command.input) open_onto(standard_input, *command.input, O_RDONLY, "opening " + *command.input);
  if (command.output)
    open_onto(standard_output, *command.output, O_WRONLY | O_CREAT | O_TRUNC,
              "creating " + *command.output);
}

std::string read_all(int fd, const std::string& place) {
  std::string text;
  struct stat status {};
  std::size_t expected = fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
                             ? static_cast<std::size_t>(status.st_size)
                             : 0;
  // One byte more than a regular file holds, so its end is seen without growing.
  text.resize(std::max<std::size_t>(expected + 1, 1 << 16));
  std::size_t size = 0;
  for (;;) {
    if (size == text.size()) text.resize(text.size() * 2);
    ssize_t got = read(fd, text.data() + size, text.size() - size);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(message_for_errno(errno), place);
    }
    size += static_cast<std::size_t>(got);
  }
  text.resize(size);
  return text;
}

void write_all(int fd, std::string_view text, const std::string& place) {
  while (!text.empty()) {
    ssize_t put = write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      fail(message_for_errno(errno), place);
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

OutputBuffer::OutputBuffer(int fd, std::string place) : fd_(fd), place_(std::move(place)) {
  buffer_.reserve(output_piece);
}

void OutputBuffer::append(std::string_view text) {
  if (buffer_.size() + text.size() > output_piece) flush();
  buffer_ += text;
}

void OutputBuffer::flush() {
  write_all(fd_, buffer_, place_);
  buffer_.clear();
}

}  // namespace cst
