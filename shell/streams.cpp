#include "shell/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/system/binary_mode.h"
#include "common/system/failure.h"
#include "common/system/write_all.h"
#include "common/text/dos_path.h"

namespace cst {

namespace {

constexpr std::size_t output_piece = 1 << 20;
// Windows' read() takes a count of 32 bits.
constexpr std::size_t largest_transfer = std::size_t{1} << 30;

}  // namespace

void redirect_input(const CommandLine& command) {
  if (!command.input) return;
  const std::string place = "opening " + *command.input;
  const int fd = open_dos_file(*command.input, O_RDONLY, place);
  if (dup2(fd, standard_input) < 0) fail(message_for_errno(errno), place);
  close(fd);
  use_binary_mode(standard_input);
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
    ssize_t got = read(fd, text.data() + size, static_cast<unsigned>(std::min(text.size() - size, largest_transfer)));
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

CommandOutput::CommandOutput(const std::optional<std::string>& file) {
  if (file) {
    // Like a DOS redirection, the file is not forced to the disk: RANK2.DAT lives only
    // as long as the ranking run.
    file_.emplace(*file, TextFileWriter::Durability::scratch);
  } else {
    buffer_.reserve(output_piece);
  }
}

void CommandOutput::write_line(std::string_view line) {
  if (file_) return file_->write_line(line);
  if (buffer_.size() + line.size() + 2 > output_piece) flush();
  buffer_.append(line).append("\r\n");
}

void CommandOutput::finish() {
  if (file_) return file_->commit();
  flush();
}

void CommandOutput::flush() {
  write_all_or_fail(standard_output, buffer_, standard_output_place);
  buffer_.clear();
}

}  // namespace cst
