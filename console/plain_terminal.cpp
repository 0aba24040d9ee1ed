#include "console/plain_terminal.h"

#include <unistd.h>

#include "console/cp437.h"

namespace cst {

namespace {

constexpr std::uint8_t blank = ' ';

// The last column of `row` that is not a blank; 0 for a blank row.
int text_end(const Screen& screen, int row) {
  for (int column = Screen::columns; column >= 1; --column)
    if (screen.visible_cell(row, column).character != blank) return column;
  return 0;
}

}  // namespace

std::string screen_text(const Screen& screen, bool utf8) {
  int last_row = 0;
  for (int row = 1; row <= Screen::rows; ++row)
    if (text_end(screen, row) > 0) last_row = row;
  std::string text;
  for (int row = 1; row <= last_row; ++row) {
    for (int column = 1, end = text_end(screen, row); column <= end; ++column)
      text += cp437_text(screen.visible_cell(row, column).character, utf8);
    text += '\n';
  }
  return text;
}

std::string plain_text(std::string_view text, bool utf8) {
  std::string plain;
  for (char byte : text) {
    auto code = static_cast<std::uint8_t>(byte);
    if (code < blank) {
      plain += byte;
    } else {
      plain += cp437_text(code, utf8);
    }
  }
  return plain;
}

PlainTerminal::PlainTerminal(int in_fd, int out_fd, bool utf8)
    : out_fd_(out_fd),
      utf8_(utf8),
      interactive_(isatty(in_fd) && isatty(out_fd)),
      input_(in_fd, terminal_restore::wake_fd()) {}

void PlainTerminal::finish(const Screen& screen) {
  if (finished_) return;
  finished_ = true;
  write_all(out_fd_, screen_text(screen, utf8_));
}

void PlainTerminal::write_plain(std::string_view text) { write_all(out_fd_, plain_text(text, utf8_)); }

void PlainTerminal::write_error(std::string_view text) { write_all(STDERR_FILENO, plain_text(text, utf8_)); }

}  // namespace cst
