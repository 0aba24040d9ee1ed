#pragma once
// Code page 437 as the terminal shows it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cst {

// The UTF-8 text of the glyph of a code page 437 byte, the 32 codes below 32 included
// (1 is U+263A, 26 is U+2192, 27 is U+2190) and 127 (U+2302). Code 0 is a blank.
std::string_view cp437_glyph(std::uint8_t code);

// A plain ASCII stand-in for terminals without UTF-8: the byte itself from 32 to 126,
// a blank for 0 and 255 (they show blank), "+" "-" "|" for the box-drawing codes,
// ">" "<" for 26 and 27, "." for the rest.
char cp437_ascii(std::uint8_t code);

// How the bytes are shown: as their glyphs in UTF-8, or as the ASCII stand-ins where
// the terminal takes no UTF-8.
enum class GlyphSet { utf8, ascii };

// The glyph in UTF-8 or the ASCII stand-in.
std::string_view cp437_text(std::uint8_t code, GlyphSet glyphs);

// The UTF-8 text of a code point below U+10000.
std::string utf8_text(char32_t code_point);

// The code 128-255 whose glyph is `code_point`, if there is one.
std::optional<std::uint8_t> cp437_code(char32_t code_point);

}  // namespace cst
