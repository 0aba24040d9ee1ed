#pragma once
// Code page 437 written out glyph by glyph as its chart draws it, so that the tests of
// what shows a byte compare with something other than the table they test.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cst::test {

// Sixteen glyphs a row. Code 0 shows blank like an empty cell; 255 is a no-break space.
inline constexpr std::string_view cp437_chart[16] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",
    " !\"#$%&'()*+,-./",
    "0123456789:;<=>?",
    "@ABCDEFGHIJKLMNO",
    "PQRSTUVWXYZ[\\]^_",
    "`abcdefghijklmno",
    "pqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅ",
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",
    "áíóúñÑªº¿⌐¬½¼¡«»",
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧",
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",
    "αßΓπΣσµτΦΘΩδ∞φε∩",
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",
};

// The UTF-8 glyph of `code` in the chart: the code's column in its row, counted in
// characters (a UTF-8 character starts at every byte that is not 10xxxxxx).
inline std::string_view chart_glyph(std::uint8_t code) {
  const std::string_view row = cp437_chart[code / 16];
  const auto next_character = [&](std::size_t at) {
    do ++at;
    while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80);
    return at;
  };
  std::size_t start = 0;
  for (int column = 0; column < code % 16 && start < row.size(); ++column) start = next_character(start);
  return start < row.size() ? row.substr(start, next_character(start) - start) : std::string_view();
}

// The Unicode code point of `code` in the chart.
inline char32_t chart_code_point(std::uint8_t code) {
  const std::string_view glyph = chart_glyph(code);
  const auto byte = [&](std::size_t at) { return static_cast<char32_t>(static_cast<unsigned char>(glyph[at])); };
  if (glyph.size() == 1) return byte(0);
  if (glyph.size() == 2) return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
  return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
}

}  // namespace cst::test
