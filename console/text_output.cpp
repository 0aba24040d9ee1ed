/*
 * Builds plain output from the visible page or from a byte text, sharing one glyph conversion, and
 * passes finished bytes on to be written.
 */
#include "console/text_output.h"

#include <cstdint>

#include "common/system/write_all.h"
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

std::string screen_text(const Screen& screen, GlyphSet glyphs) {
  int last_row = 0;
  // Blank rows do not end the search: text in rows 1 and 4 gives 4, and rows 2 and 3 become bare
  // line feeds.
  for (int row = 1; row <= Screen::rows; ++row)
    if (text_end(screen, row) > 0) last_row = row;
  std::string text;
  for (int row = 1; row <= last_row; ++row) {
    for (int column = 1, end = text_end(screen, row); column <= end; ++column)
      text += cp437_text(screen.visible_cell(row, column).character, glyphs);
    text += '\n';
  }
  return text;
}

std::string plain_text(std::string_view text, GlyphSet glyphs) {
  std::string plain;
  for (char byte : text) {
    // Unsigned first: where char is signed, 0x84 would be negative and pass for a control
    // character below.
    auto code = static_cast<std::uint8_t>(byte);
    if (code < blank) {
      plain += byte;
    } else {
      plain += cp437_text(code, glyphs);
    }
  }
  return plain;
}

void write_to_terminal(int fd, std::string_view bytes) noexcept { static_cast<void>(write_all(fd, bytes)); }

void write_to_terminal(int fd, std::string_view bytes, int& first_error) noexcept {
  const int error = write_all(fd, bytes);
  // The first failure stays: results 0, 28, 5 leave 28.
  if (first_error == 0) first_error = error;
}

}  // namespace cst
