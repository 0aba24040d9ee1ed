/*
 * Compares complete sequences for chosen pairs, covering plain, bright and blinking foregrounds,
 * both bright forms, and backgrounds above 7.
 */
#include "console/sgr.h"

#include <gtest/gtest.h>

namespace cst {
namespace {

TEST(SgrSequence, MapsDosColoursToAnsi) {
  // Pairs such as 1 on 4 and 4 on 1 would expose a missing colour mapping, as DOS 1 is ANSI 4 and
  // DOS 4 is ANSI 1. Rows that give no bright form get high intensity from the member's default.
  const struct {
    int foreground, background;
    const char* sequence;
    BrightForm bright = BrightForm::high_intensity;
  } cases[] = {
      {7, 0, "\x1b[0;37;40m"},     {1, 4, "\x1b[0;34;41m"},   {4, 1, "\x1b[0;31;44m"},
      {3, 6, "\x1b[0;36;43m"},     {6, 3, "\x1b[0;33;46m"},   {8, 7, "\x1b[0;90;47m"},
      {9, 2, "\x1b[0;94;42m"},     {14, 5, "\x1b[0;93;45m"},  {15, 12, "\x1b[0;97;41m"},
      {31, 1, "\x1b[0;5;97;44m"},  {16, 15, "\x1b[0;5;30;47m"}, {20, 8, "\x1b[0;5;31;40m"},
      // bright as bold and the base colour
      {7, 0, "\x1b[0;37;40m", BrightForm::bold},     {9, 2, "\x1b[0;1;34;42m", BrightForm::bold},
      {15, 12, "\x1b[0;1;37;41m", BrightForm::bold}, {16, 7, "\x1b[0;5;30;47m", BrightForm::bold},
      {30, 1, "\x1b[0;1;5;33;44m", BrightForm::bold},
  };
  for (const auto& test : cases)
    EXPECT_EQ(sgr_sequence(test.foreground, test.background, test.bright), test.sequence)
        << test.foreground << " on " << test.background;
}

TEST(SgrSequence, GivesTheVgaColoursAsTwentyFourBitColours) {
  // In 16 on 7 only the blink bit is set, so the foreground is palette entry 0, black, with
  // parameter 5 in front.
  const struct {
    int foreground, background;
    const char* sequence;
  } cases[] = {
      {11, 0, "\x1b[0;38;2;85;255;255;48;2;0;0;0m"},       // light cyan is 55FFFF
      {6, 1, "\x1b[0;38;2;170;85;0;48;2;0;0;170m"},        // brown is AA5500
      {31, 12, "\x1b[0;5;38;2;255;255;255;48;2;170;0;0m"},  // blinking; a background 8-15 is 0-7
      {16, 7, "\x1b[0;5;38;2;0;0;0;48;2;170;170;170m"},
  };
  for (const auto& test : cases)
    EXPECT_EQ(sgr_vga_sequence(test.foreground, test.background), test.sequence)
        << test.foreground << " on " << test.background;
}

}  // namespace
}  // namespace cst
