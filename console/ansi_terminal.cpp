#include "console/ansi_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "console/cp437.h"
#include "console/plain_terminal.h"
#include "console/sgr.h"

namespace cst {

namespace {

constexpr std::string_view reset_colours = "\x1b[0m";
constexpr std::string_view clear_terminal = "\x1b[2J";
constexpr std::string_view show_cursor = "\x1b[?25h";

// How long the rest of an escape sequence may take before a lone Esc counts as the key.
constexpr int escape_wait_milliseconds = 50;

std::size_t cell_index(int row, int column) {
  return static_cast<std::size_t>((row - 1) * Screen::columns + (column - 1));
}

bool shows_blank(std::uint8_t character) { return character == ' ' || character == 0 || character == 255; }

// Whether `cell` shows the same in the colours of `colours`: backgrounds 8-15 show as
// 0-7, and the foreground of a blank does not show.
bool shows_in(const Cell& cell, const Cell& colours) {
  return (cell.background & 7) == (colours.background & 7) &&
         (shows_blank(cell.character) || cell.foreground == colours.foreground);
}

bool looks_alike(const Cell& a, const Cell& b) { return a.character == b.character && shows_in(a, b); }

std::string cursor_position(int row, int column) {
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

}  // namespace

std::optional<TerminalSize> terminal_size(int fd) {
  if (!isatty(fd)) return std::nullopt;
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return TerminalSize{};
  return TerminalSize{size.ws_row, size.ws_col};
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// ---- FramePainter

int FramePainter::shown_rows() const { return std::min(size_.rows, Screen::rows); }
int FramePainter::shown_columns() const { return std::min(size_.columns, Screen::columns); }

std::string FramePainter::update(const Screen& screen) {
  Frame wanted;
  for (int row = 1; row <= Screen::rows; ++row)
    for (int column = 1; column <= Screen::columns; ++column)
      wanted.cells[cell_index(row, column)] = screen.visible_cell(row, column);
  wanted.cursor_row = screen.cursor_row();
  wanted.cursor_column = screen.cursor_column();
  return draw(wanted);
}

void FramePainter::resize(TerminalSize size) {
  size_ = size;
  whole_ = true;
}

std::string FramePainter::repaint() {
  if (!drawn_) return {};
  Frame last = shown_;
  return draw(last);
}

std::string FramePainter::draw(const Frame& wanted) {
  std::string out;
  if (whole_) {
    out += reset_colours;
    out += clear_terminal;
    colour_.reset();
    cursor_known_ = false;
  }
  for (int row = 1; row <= shown_rows(); ++row) {
    for (int column = 1; column <= shown_columns(); ++column) {
      const Cell& cell = wanted.cells[cell_index(row, column)];
      if (!whole_ && looks_alike(cell, shown_.cells[cell_index(row, column)])) continue;
      move_to(out, row, column);
      paint(out, cell);
    }
  }
  move_to(out, std::min(wanted.cursor_row, shown_rows()), std::min(wanted.cursor_column, shown_columns()));
  shown_ = wanted;
  whole_ = false;
  drawn_ = true;
  return out;
}

void FramePainter::move_to(std::string& out, int row, int column) {
  if (cursor_known_ && cursor_row_ == row) {
    if (cursor_column_ == column) return;
    if (column == 1) {
      out += '\r';
    } else {
      int distance = column - cursor_column_;
      out += "\x1b[";
      if (std::abs(distance) > 1) out += std::to_string(std::abs(distance));
      out += distance > 0 ? 'C' : 'D';
    }
  } else {
    out += cursor_position(row, column);
  }
  cursor_known_ = true;
  cursor_row_ = row;
  cursor_column_ = column;
}

void FramePainter::paint(std::string& out, const Cell& cell) {
  if (!colour_ || !shows_in(cell, *colour_)) {
    out += sgr_sequence(cell.foreground, cell.background);
    colour_ = cell;
  }
  out += cp437_text(cell.character, utf8_);
  // Past the terminal's last column the cursor waits to wrap; where it then stands
  // differs between terminals.
  if (++cursor_column_ > size_.columns) cursor_known_ = false;
}

std::string FramePainter::leave() const {
  std::string out(reset_colours);
  if (drawn_) {
    int last_used = 0;
    for (int row = 1; row <= shown_rows(); ++row)
      for (int column = 1; column <= shown_columns(); ++column)
        if (!looks_alike(shown_.cells[cell_index(row, column)], Cell{})) last_used = row;
    out += cursor_position(std::max(last_used, 1), 1);
    if (last_used > 0) out += "\r\n";
  }
  out += show_cursor;
  return out;
}

// ---- TerminalInput

TerminalInput::TerminalInput(int fd, int wake_fd) : fd_(fd), wake_fd_(wake_fd), terminal_(isatty(fd)) {}

void TerminalInput::enter_raw_mode() {
  if (!terminal_ || raw_ || tcgetattr(fd_, &saved_mode_) != 0) return;
  termios raw = saved_mode_;
  raw.c_lflag &= ~(ICANON | ECHO | IEXTEN);  // ISIG stays: Ctrl-C interrupts
  raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Ctrl-Z and Ctrl-\ are keys, as on DOS: a stopped program would leave the terminal raw.
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  terminal_restore::keep_input_mode(fd_, &saved_mode_);
  raw_ = tcsetattr(fd_, TCSANOW, &raw) == 0;
  if (!raw_) terminal_restore::keep_input_mode(fd_, nullptr);
}

void TerminalInput::leave_raw_mode() {
  if (!raw_) return;
  tcsetattr(fd_, TCSANOW, &saved_mode_);
  terminal_restore::keep_input_mode(fd_, nullptr);
  raw_ = false;
}

std::optional<std::string> TerminalInput::read_key(bool wait, const std::function<void()>& on_wake) {
  bool raw_for_this_read = !raw_;
  enter_raw_mode();
  auto key = next_key(wait, on_wake);
  if (raw_for_this_read) leave_raw_mode();
  return key;
}

std::optional<std::string> TerminalInput::next_key(bool wait, const std::function<void()>& on_wake) {
  while (true) {
    if (auto key = decoder_.next_key()) return key;
    switch (wait_for_bytes()) {
      case Wait::bytes:
        break;
      case Wait::quiet:
        if (auto key = decoder_.time_out()) return key;
        break;
      case Wait::woken:
        if (on_wake) on_wake();
        if (!wait) return std::nullopt;
        break;
      case Wait::end:
        return decoder_.time_out();
    }
  }
}

TerminalInput::Wait TerminalInput::wait_for_bytes() {
  if (at_end_) return Wait::end;
  pollfd sources[] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  int ready = poll(sources, 2, decoder_.waiting() ? escape_wait_milliseconds : -1);
  if (ready < 0 && errno == EINTR) return Wait::woken;
  if (ready == 0) return Wait::quiet;
  if (ready > 0 && (sources[1].revents & POLLIN)) {
    char drained[64];
    while (read(wake_fd_, drained, sizeof drained) > 0) {
    }
    return Wait::woken;
  }
  char bytes[256];
  ssize_t got = ready > 0 ? read(fd_, bytes, sizeof bytes) : -1;
  if (got > 0) {
    decoder_.feed({bytes, static_cast<std::size_t>(got)});
    return Wait::bytes;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return Wait::bytes;
  at_end_ = true;
  return Wait::end;
}

void TerminalInput::discard_typed_keys() {
  if (terminal_) tcflush(fd_, TCIFLUSH);
  decoder_.clear();
}

// ---- AnsiTerminal

AnsiTerminal::AnsiTerminal(int in_fd, int out_fd, bool utf8)
    : out_fd_(out_fd),
      utf8_(utf8),
      interactive_(isatty(in_fd) && isatty(out_fd)),
      painter_(terminal_size(out_fd).value_or(TerminalSize{}), utf8),
      input_(in_fd, terminal_restore::wake_fd()) {
  input_.enter_raw_mode();
  terminal_restore::keep_leave_sequence(out_fd_, painter_.leave());
}

AnsiTerminal::~AnsiTerminal() {
  if (!finished_) leave();
}

void AnsiTerminal::present(const Screen& screen) {
  if (finished_) return;
  if (terminal_restore::take_resize()) painter_.resize(terminal_size(out_fd_).value_or(TerminalSize{}));
  send(painter_.update(screen));
}

std::optional<std::string> AnsiTerminal::read_key(bool wait) {
  return input_.read_key(wait, [this] { redraw_after_resize(); });
}

void AnsiTerminal::redraw_after_resize() {
  if (finished_ || !terminal_restore::take_resize()) return;
  painter_.resize(terminal_size(out_fd_).value_or(TerminalSize{}));
  send(painter_.repaint());
}

void AnsiTerminal::finish(const Screen& screen) {
  if (finished_) return;
  present(screen);
  leave();
}

void AnsiTerminal::write_plain(std::string_view text) { write_all(out_fd_, plain_text(text, utf8_)); }

void AnsiTerminal::write_error(std::string_view text) { write_all(STDERR_FILENO, plain_text(text, utf8_)); }

void AnsiTerminal::send(const std::string& bytes) {
  write_all(out_fd_, bytes);
  terminal_restore::keep_leave_sequence(out_fd_, painter_.leave());
}

void AnsiTerminal::leave() {
  write_all(out_fd_, painter_.leave());
  input_.leave_raw_mode();
  terminal_restore::keep_leave_sequence(out_fd_, {});
  finished_ = true;
}

}  // namespace cst
