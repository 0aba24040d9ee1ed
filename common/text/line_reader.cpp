#include "common/text/line_reader.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "common/system/failure.h"
#include "common/system/file_system.h"
#include "common/text/dos_path.h"
#include "common/text/line_splitter.h"

namespace cst {

// The buffer holds the data of the last read up to a Ctrl-Z, which ends the data where it
// stands; the splitter cuts it into lines.
struct LineReader::State {
  FileSystem* files = nullptr;  // the one that opened `fd`
  int fd = -1;
  std::string place;  // "reading <DOS name>"
  static constexpr std::size_t capacity = 64 * 1024;
  std::array<char, capacity> buffer;
  LineSplitter splitter;
  bool drained = true;  // no data follows the buffer's
  // A file that takes pread is read at `offset`, and a short read is the end of its data;
  // a pipe or terminal refuses pread and is read until read() gives nothing.
  bool positioned = false;
  std::uint64_t offset = 0;

  void start(int descriptor) {
    files = &file_system();
    fd = descriptor;
    splitter = {};
    drained = descriptor < 0;
    positioned = true;
    offset = 0;
  }

  void close() {
    if (fd >= 0) files->close(fd);
    start(-1);
  }

  // True when a byte is waiting in the buffer, refilling it first when it is used up.
  bool byte_waiting() {
    while (splitter.piece_used_up() && !drained) refill();
    return !splitter.piece_used_up();
  }

  void refill() {
    const std::size_t count = read_some();
    offset += count;
    const std::string_view data = before_end_mark({buffer.data(), count});
    drained = data.size() < count || count == 0 || (positioned && count < capacity);
    splitter.start_piece(data);
  }

  std::size_t read_some() {
    while (true) {
      const ssize_t count = positioned ? files->read_at(fd, buffer.data(), capacity, offset)
                                       : files->read(fd, buffer.data(), capacity);
      if (count >= 0) return static_cast<std::size_t>(count);
      if (!positioned || errno != ESPIPE) fail_with_errno(errno, "", place);
      positioned = false;
    }
  }
};

LineReader::LineReader() : state_(std::make_unique<State>()) {}

LineReader::LineReader(std::string_view dos_name) : LineReader() { open(dos_name); }

LineReader::~LineReader() { close(); }

const std::string& LineReader::named(std::string_view dos_name) {
  close();
  return state_->place.assign("reading ").append(dos_name);
}

void LineReader::open(std::string_view dos_name) {
  state_->start(open_dos_file(dos_name, O_RDONLY, named(dos_name)));
}

bool LineReader::open_if_present(std::string_view dos_name) {
  state_->start(open_dos_file_if_present(dos_name, O_RDONLY, named(dos_name)));
  return state_->fd >= 0;
}

void LineReader::close() { state_->close(); }

FileStamp LineReader::stamp() const {
  FileStamp stamp;
  if (!read_stamp(state_->fd, stamp)) stamp = {};
  return stamp;
}

bool LineReader::at_end() { return !state_->byte_waiting(); }

std::string LineReader::read_line() {
  std::string line;
  read_line(line);
  return line;
}

void LineReader::read_line(std::string& line) {
  if (!next_line(line)) fail(message::input_past_end, state_->place);
}

bool LineReader::next_line(std::string& line) {
  line.clear();
  State& s = *state_;
  if (!s.byte_waiting()) return false;
  // The line goes on over NULs and from buffer to buffer, to its line end or the end of the data.
  do {
    const LineSplitter::Stretch stretch = s.splitter.next_stretch();
    line.append(stretch.bytes);
    if (stretch.stop == LineSplitter::Stop::line_end) return true;
  } while (s.byte_waiting());
  return true;
}

std::uint64_t LineReader::count_lines() {
  State& s = *state_;
  std::uint64_t ends = 0;
  while (s.byte_waiting()) ends += s.splitter.count_line_ends();
  return ends + static_cast<std::uint64_t>(s.splitter.in_line());
}

}  // namespace cst
