/*
 * Turns "@X" coded screen text into rows of coloured cells and supplies the texts to try it on.
 * One input is a real RANKING.BBS, made by running morcst on a copy of the sample board; the other
 * two are built in memory to cover the byte values and the colour codes. The parser keeps one
 * current colour, which carries on across line ends until the next code.
 */
#include "e2e/screen_cells.h"

#include <stdexcept>

namespace cst::e2e {

namespace {

// The value of a hexadecimal digit in either case, -1 for any other byte.
int hex_value(char c) {
  const auto at = std::string_view("0123456789ABCDEFabcdef").find(c);
  if (at == std::string_view::npos) return -1;
  // Lower-case digits start at index 16, so "a" gives 16 - 6 = 10, as "A" does.
  return static_cast<int>(at < 16 ? at : at - 6);
}

}  // namespace

ScreenRows screen_cells(std::string_view screen) {
  ScreenRows rows(1);
  ScreenCell colour{' ', 7, 0, false};
  for (std::size_t at = 0; at < screen.size(); ++at) {
    const std::string_view rest = screen.substr(at);
    // An incomplete or malformed code falls through and is shown as ordinary characters.
    if (rest.starts_with("@X") && rest.size() >= 4 && hex_value(rest[2]) >= 0 && hex_value(rest[3]) >= 0) {
      const int background = hex_value(rest[2]);
      // "@X9E" gives foreground 14 on background 1, blinking.
      colour = {' ', hex_value(rest[3]), background % 8, background >= 8};
      // The loop's own step passes the fourth character.
      at += 3;
    } else if (rest.front() == '\r' || rest.front() == '\n') {
      if (rest.starts_with("\r\n")) ++at;
      rows.emplace_back();
    } else {
      ScreenCell cell = colour;
      cell.character = static_cast<std::uint8_t>(rest.front());
      rows.back().push_back(cell);
    }
  }
  // A final line end has opened a row that holds nothing; empty input thus gives no rows.
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

std::string ranked_sample_board(const TempDir& board) {
  std::filesystem::copy(std::filesystem::path(CST_SOURCE_DIR) / "examples" / "board", board.path(),
                        std::filesystem::copy_options::recursive);
  RunOptions options;
  options.directory = board.path();
  options.unset_environment = {"COMSPEC"};
  const RunResult result = run(built_program("morcst"), options);
  if (result.exit_code != 0) throw std::runtime_error("morcst failed: " + result.err);
  return read_bytes(board / "RANKING.BBS");
}

std::string every_character() {
  std::string lines;
  for (int code = 0; code < 256; ++code) {
    // Without CR and LF the first row has 30 cells.
    if (code != '\r' && code != '\n') lines += static_cast<char>(code);
    if (code % 32 == 31) lines += "\r\n";
  }
  return lines;
}

std::string every_colour_code() {
  const std::string_view digits = "0123456789ABCDEF";
  std::string lines;
  for (char background : digits) {
    // The digit after the block is text, so each code colours two cells.
    for (char foreground : digits) lines += std::string("@X") + background + foreground + "\xdb" + foreground;
    lines += "\r\n";
  }
  return lines + "@X1e<b>&amp;\"'@X8a\xb3";
}

}  // namespace cst::e2e
