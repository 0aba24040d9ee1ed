/*
 * Checks how shown_text turns raw screen bytes into UTF-8 terminal text, with its second argument
 * choosing whether colour codes become SGR sequences or are dropped.
 */
#include "tools/view.h"

#include <gtest/gtest.h>

#include "console/sgr.h"

namespace cst {
namespace {

TEST(ShownText, TurnsColourCodesIntoColours) {
  struct Case {
    std::string_view screen;
    std::string shown;
  };
  const Case cases[] = {
      {"@X0FHi", sgr_sequence(15, 0) + "Hi"},
      {"@X1e", sgr_sequence(14, 1)},
      {"@X8C", sgr_sequence(12 + 16, 0)},  // a bright background blinks instead
      {"@XF0", sgr_sequence(16, 7)},
      {"a@X01@X02b", "a" + sgr_sequence(1, 0) + sgr_sequence(2, 0) + "b"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown_text(c.screen, true), c.shown + "\x1b[0m") << c.screen;
}

TEST(ShownText, ShowsWhatIsNoColourCodeAsItStands) {
  // A code needs a capital X and two hex digits.
  for (std::string_view screen : {"@X0", "@X", "@XG1", "@X1G", "@x01", "@ X01", "@@X0"})
    EXPECT_EQ(shown_text(screen, false), screen) << screen;
}

TEST(ShownText, GivesEveryOtherByteItsGlyph) {
  struct Case {
    std::string_view screen;
    std::string_view shown;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"\x1b[2J", "\u2190[2J"},  // an ESC in a user name reaches no terminal
      {"\x07", "\u2022"},
      {"a\rb", "a\u266Ab"},
      {"a\nb", "a\u25D9b"},
      {"\r\r\n", "\u266A\n"},
      {"\xb3\xc4\xda", "\u2502\u2500\u250C"},
      {"\x1a", "\u2192"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown_text(c.screen, false), c.shown) << c.screen;
}

TEST(ShownText, NeverPassesAControlByteToTheTerminal) {
  for (int byte = 0; byte < 256; ++byte) {
    std::string shown = shown_text(std::string(1, static_cast<char>(byte)), false);
    for (char c : shown)
      EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 && c != 127) << "byte " << byte;
  }
}

TEST(ShownText, PlainLeavesColoursAndTheResetOut) {
  EXPECT_EQ(shown_text("@X0FTop@X8A\r\n", false), "Top\n");
}

}  // namespace
}  // namespace cst
