#include "common/text/line_reader.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "common/system/failure.h"
#include "common/system/file_system.h"
#include "common/text/dos_path.h"
#include "common/text/text.h"

namespace cst {

namespace {

constexpr char carriage_return = '\r';
constexpr char line_feed = '\n';
constexpr char end_of_file_mark = 26;  // Ctrl-Z

// The line ends from `first` to `last`: each LF, and each CR that is not right before an
// LF. `*last` must be readable: a CR at the end counts as a line end on its own.
std::uint64_t line_ends(const char* first, const char* last) {
  const std::string_view text(first, static_cast<std::size_t>(last - first));
  std::uint64_t ends = count_of(text, line_feed);
  for (std::size_t at = text.find(carriage_return); at != std::string_view::npos;
       at = text.find(carriage_return, at + 1))
    ends += static_cast<unsigned>(first[at + 1] != line_feed);
  return ends;
}

}  // namespace

// The buffer holds the data from `next` to `end`, and a NUL after it. A Ctrl-Z ends the
// data where it stands, so it is cut off when the buffer is filled, and the bytes that stop
// a run of line text are the CR, the LF and the NUL: one strcspn for CR and LF finds the
// first of them, the NUL after the data included.
struct LineReader::State {
  FileSystem* files = nullptr;  // the one that opened `fd`
  int fd = -1;
  std::string place;  // "reading <DOS name>"
  static constexpr std::size_t capacity = 64 * 1024;
  std::array<char, capacity + 1> buffer;
  std::size_t next = 0;
  std::size_t end = 0;
  bool drained = true;  // no data follows the buffer's
  // A file that takes pread is read at `offset`, and a short read is the end of its data;
  // a pipe or terminal refuses pread and is read until read() gives nothing.
  bool positioned = false;
  std::uint64_t offset = 0;

  void start(int descriptor) {
    files = &file_system();
    fd = descriptor;
    next = end = 0;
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
    if (next == end) refill_while_empty();
    return next != end;
  }

  void refill_while_empty() {
    while (next == end && !drained) refill();
  }

  void refill() {
    const std::size_t count = read_some();
    offset += count;
    next = 0;
    end = find(end_of_file_mark, 0, count);
    buffer[end] = '\0';
    drained = end < count || count == 0 || (positioned && count < capacity);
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

  // The position of the first `byte` in the buffer from `from` to `to`, or `to`.
  std::size_t find(char byte, std::size_t from, std::size_t to) const {
    const void* found = std::memchr(buffer.data() + from, byte, to - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - buffer.data()) : to;
  }

  // Appends the bytes up to the next CR, LF or NUL, or to the end of the buffer; true when
  // a line end ended the line: a CR (with an LF right after it) or an LF alone, consumed.
  bool append_run(std::string& line) {
    const std::size_t stop = next + std::strcspn(buffer.data() + next, "\r\n");
    line.append(buffer.data() + next, stop - next);
    next = stop;
    if (stop == end) return false;
    const char byte = buffer[next++];
    if (byte == carriage_return && byte_waiting() && buffer[next] == line_feed) ++next;
    return byte != '\0';  // the NUL is dropped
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
  // A run ends at a NUL or with the buffer; the line goes on to a CR or the end of the data.
  while (!s.append_run(line) && s.byte_waiting()) continue;
  return true;
}

std::uint64_t LineReader::count_lines() {
  State& s = *state_;
  std::uint64_t ends = 0;
  bool line_open = false;  // bytes after the last line end (a NUL too) make one more line
  while (s.byte_waiting()) {
    ends += line_ends(s.buffer.data() + s.next, s.buffer.data() + s.end);
    const char last = s.buffer[s.end - 1];
    line_open = last != carriage_return && last != line_feed;
    s.next = s.end;
    // A CR that ended the buffer was counted; the LF of its CR LF opens the next one.
    if (last == carriage_return && s.byte_waiting() && s.buffer[s.next] == line_feed) ++s.next;
  }
  return ends + static_cast<std::uint64_t>(line_open);
}

}  // namespace cst
