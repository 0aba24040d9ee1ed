#pragma once
// What the bbsview tests compare every output with: the display screen of the sample
// board, ranked by the built morcst, and the cells a caller's screen shows for it,
// read here from its "@X" codes on their own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/support.h"

namespace cst::e2e {

struct ScreenCell {
  std::uint8_t character;  // code page 437
  int foreground;          // 0-15
  int background;          // 0-7
  bool blinking;
};
using ScreenRows = std::vector<std::vector<ScreenCell>>;

// The rows of `screen`: each "@X" and two hexadecimal digits sets the colour (a
// background 8-F is 0-7 and blinking), a line ends at CR LF, CR or LF.
ScreenRows screen_cells(std::string_view screen);

// The sample board ranked in `board` by morcst: its RANKING.BBS.
std::string ranked_sample_board(const TempDir& board);

// Every byte but the line ends, 32 to a line in the default colour.
std::string every_character();

// Lines in every colour code, the lower-case digits among them, with the characters
// that HTML gives a meaning; the last one without its line end.
std::string every_colour_code();

}  // namespace cst::e2e
