#pragma once
// How a caller sees a display screen: the board's "@X" colour codes as terminal
// colours, code page 437 bytes as their glyphs.

#include <string>
#include <string_view>

namespace cst {

// The terminal text of a display-screen file. "@X" and two hexadecimal digits
// (background, foreground; either case) become the colour, or nothing when
// `with_colours` is false; a background 8-F is 0-7 with the foreground blinking, as
// in a PC text attribute. CR LF becomes a newline; every other byte, control bytes
// such as ESC, BEL and a lone CR or LF included, becomes its visible glyph. With
// colours the text ends with a reset.
std::string shown_text(std::string_view screen, bool with_colours);

}  // namespace cst
