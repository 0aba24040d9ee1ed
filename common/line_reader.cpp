/*
 * Reads a text file line by line through a 64 KiB buffer. Opening sets the descriptor and clears
 * `drained`; from then on at_end() and read_line() get their bytes through byte_waiting(), which
 * refills the buffer when it is used up. A line ends at a CR, with or without an LF after it, at a
 * Ctrl-Z or at the end of the data.
 */
#include "common/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "common/dos_path.h"
#include "common/failure.h"

namespace cst {

namespace {

constexpr char carriage_return = '\r';
constexpr char line_feed = '\n';
constexpr char end_of_file_mark = 26;  // Ctrl-Z

bool ends_a_run(char byte) {
  return byte == carriage_return || byte == end_of_file_mark || byte == '\0';
}

}  // namespace

struct LineReader::State {
  int fd = -1;
  std::string place;  // "reading <DOS name>"
  std::array<char, 64 * 1024> buffer;
  std::size_t next = 0;
  std::size_t end = 0;
  bool drained = true;  // read() has reported the end of the data

  // True when a byte is waiting in the buffer, refilling it first when it is used up.
  bool byte_waiting() {
    // A read of 0 bytes sets `drained` with next and end both 0, so the loop stops and later calls
    // do not read again.
    while (next == end && !drained) {
      const ssize_t count = ::read(fd, buffer.data(), buffer.size());
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) fail_with_errno(errno, "", place);
      next = 0;
      end = static_cast<std::size_t>(count);
      drained = count == 0;
    }
    return next != end;
  }
};

LineReader::LineReader() : state_(std::make_unique<State>()) {}

LineReader::LineReader(std::string_view dos_name) : LineReader() { open(dos_name); }

LineReader::~LineReader() { close(); }

void LineReader::open(std::string_view dos_name) {
  close();
  state_->place.assign("reading ").append(dos_name);
  state_->fd = open_dos_file(dos_name, O_RDONLY, state_->place);
  state_->drained = false;
}

void LineReader::close() {
  if (state_->fd >= 0) ::close(state_->fd);
  state_->fd = -1;
  state_->next = state_->end = 0;
  state_->drained = true;
}

bool LineReader::at_end() {
  // The Ctrl-Z is looked at but not consumed, so asking again gives the same answer.
  return !state_->byte_waiting() || state_->buffer[state_->next] == end_of_file_mark;
}

std::string LineReader::read_line() {
  std::string line;
  read_line(line);
  return line;
}

void LineReader::read_line(std::string& line) {
  line.clear();
  if (at_end()) fail(message::input_past_end, state_->place);
  State& s = *state_;
  while (s.byte_waiting()) {
    const char* from = s.buffer.data() + s.next;
    const char* to = s.buffer.data() + s.end;
    // A lone LF does not stop the run and stays in the line.
    const char* stop = std::find_if(from, to, ends_a_run);
    line.append(from, stop);
    s.next += static_cast<std::size_t>(stop - from);
    // No stop in this buffer: the line goes on in the next one.
    if (stop == to) continue;
    if (*stop == end_of_file_mark) return;
    ++s.next;  // the CR or the dropped NUL
    if (*stop == carriage_return) {
      // This may refill the buffer, so a CR and LF split between two reads still end one line.
      if (s.byte_waiting() && s.buffer[s.next] == line_feed) ++s.next;
      return;
    }
  }
}

}  // namespace cst
