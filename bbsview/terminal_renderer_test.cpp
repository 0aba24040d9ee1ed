/*
 * Renders screens with and without colours and compares the exact output, in UTF-8 and in ASCII.
 * The last test tries the byte values one by one, to show that none comes out as a control code.
 */
#include "bbsview/terminal_renderer.h"

#include <gtest/gtest.h>

#include "testing/colour_code_reading.h"
#include "console/sgr.h"

namespace cst {
namespace {

std::string coloured(std::string_view screen, TerminalColours colours = TerminalColours::sixteen) {
  return test::rendered<TerminalRenderer>(screen, colours, GlyphSet::utf8);
}
std::string plain(std::string_view screen, GlyphSet glyphs = GlyphSet::utf8) {
  return test::rendered<TerminalRenderer>(screen, TerminalColours::none, glyphs);
}

TEST(TerminalRenderer, ShowsColourCodesAsColours) {
  struct Case {
    std::string_view screen;
    std::string shown;
  };
  // Blinking adds 16 to the foreground, so "@X8C" is 12 + 16 on 0. Of several codes in a row only
  // the last one before text counts, and a colour that stays the same over a line end is not sent
  // again. A code without text leaves just the reset.
  const Case cases[] = {
      {"@X0FHi", sgr_sequence(15, 0) + "Hi"},
      {"Hi", sgr_sequence(7, 0) + "Hi"},
      {"@X8Ca", sgr_sequence(12 + 16, 0) + "a"},  // a bright background blinks instead
      {"@XF0a", sgr_sequence(16, 7) + "a"},
      {"a@X01@X02b", sgr_sequence(7, 0) + "a" + sgr_sequence(2, 0) + "b"},
      {"@X0Aa\r\n@X0Ab", sgr_sequence(10, 0) + "a\nb"},
      {"@X1e", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(coloured(c.screen), c.shown + "\x1b[0m") << c.screen;
}

TEST(TerminalRenderer, ShowsTheVgaColoursWhereAsked) {
  EXPECT_EQ(coloured("@X0Bcyan@X8Ca@X06brown", TerminalColours::vga),
            sgr_vga_sequence(11, 0) + "cyan" + sgr_vga_sequence(12 + 16, 0) + "a" + sgr_vga_sequence(6, 0) +
                "brown\x1b[0m");
}

TEST(TerminalRenderer, GivesEveryOtherByteItsGlyph) {
  struct Case {
    std::string_view screen;
    std::string_view shown;
  };
  // "@x01" is no code because of its small x, and "@X0" is cut off by the end of the screen, so
  // both are shown as text.
  const Case cases[] = {
      {"a\r\nb\rc\nd", "a\nb\nc\nd"},
      {"\x1b[2J", "\u2190[2J"},  // an ESC in a user name reaches no terminal
      {"\x07", "\u2022"},
      {"\xb3\xc4\xda", "\u2502\u2500\u250C"},
      {"\x1a", "\u2192"},
      {"@x01@X0", "@x01@X0"},
      {"@X0FTop@X8A\r\n", "Top\n"},  // no colours, no reset
  };
  for (const auto& c : cases) EXPECT_EQ(plain(c.screen), c.shown) << c.screen;
}

TEST(TerminalRenderer, UsesTheAsciiStandInsWithoutUtf8) {
  EXPECT_EQ(plain("\xda\xc4\xbf\r\n\xb3\x1b\xb3\r\n\xe1\x1a", GlyphSet::ascii), "+-+\n|<|\n.>");
}

TEST(TerminalRenderer, NeverPassesAControlByteToTheTerminal) {
  for (GlyphSet glyphs : {GlyphSet::utf8, GlyphSet::ascii}) {
    for (int byte = 0; byte < 256; ++byte) {
      // These two end a line and come out as a newline, which the check below would refuse.
      if (byte == '\r' || byte == '\n') continue;
      const std::string shown = plain(std::string(1, static_cast<char>(byte)), glyphs);
      // The bytes of a multi-byte UTF-8 glyph are 128 or more; without the cast they could be
      // negative and fail the comparison with 32.
      for (char c : shown)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 && c != 127)
            << "byte " << byte << (glyphs == GlyphSet::utf8 ? " in UTF-8" : " in ASCII");
    }
  }
}

}  // namespace
}  // namespace cst
