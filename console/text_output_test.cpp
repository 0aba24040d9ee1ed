/*
 * Compares the text made from a screen and from plain bytes with exact strings, in both glyph
 * sets.
 */
#include "console/text_output.h"

#include <gtest/gtest.h>

namespace cst {
namespace {

void print_at(Screen& screen, int row, int column, std::string_view text) {
  screen.locate(row, column);
  screen.print(text);
}

TEST(ScreenText, RowsUpToTheLastNonBlankOneWithoutTrailingBlanks) {
  Screen screen;
  print_at(screen, 1, 1, "MorCallerStandings v2.0   ");
  print_at(screen, 4, 3, "Reading");
  screen.set_colour(15, 1);
  print_at(screen, 6, 1, "   ");  // coloured blanks are still blank text
  EXPECT_EQ(screen_text(screen, GlyphSet::utf8), "MorCallerStandings v2.0\n\n\n  Reading\n");
}

TEST(ScreenText, BlankScreenGivesNothing) { EXPECT_EQ(screen_text(Screen{}, GlyphSet::utf8), ""); }

TEST(ScreenText, ReachesRow25AndColumn80) {
  Screen screen;
  // One character fits in column 80 and only leaves a wrap pending, so nothing scrolls and 24
  // blank rows come before it.
  print_at(screen, 25, 80, "z");
  std::string text = screen_text(screen, GlyphSet::utf8);
  EXPECT_EQ(text, std::string(24, '\n') + std::string(79, ' ') + "z\n");
}

TEST(ScreenText, GlyphsInUtf8OrStandIns) {
  Screen screen;
  // 0x1A and 0x01 are below the blank, yet a screen cell shows them as glyphs; plain_text would
  // pass them through unchanged.
  print_at(screen, 1, 1, "\xc9\xcd\xbb \x1a\x01\x82");
  EXPECT_EQ(screen_text(screen, GlyphSet::utf8), "╔═╗ →☺é\n");
  EXPECT_EQ(screen_text(screen, GlyphSet::ascii), "+-+ >..\n");
}

TEST(ScreenText, ShowsTheVisiblePage) {
  Screen screen;
  screen.copy_page(0, 1);
  // Page 1 is written while page 0 stays shown, so the text appears only after the second
  // select_pages.
  screen.select_pages(1, 0);
  print_at(screen, 1, 1, "hidden");
  EXPECT_EQ(screen_text(screen, GlyphSet::utf8), "");
  screen.select_pages(1, 1);
  EXPECT_EQ(screen_text(screen, GlyphSet::utf8), "hidden\n");
}

TEST(PlainText, KeepsLineBreaksAndShowsOtherBytesAsGlyphs) {
  EXPECT_EQ(plain_text("\nFile not found in morcst reading \x84.CFG\n", GlyphSet::utf8),
            "\nFile not found in morcst reading ä.CFG\n");
  EXPECT_EQ(plain_text("\x84\n", GlyphSet::ascii), ".\n");
}

}  // namespace
}  // namespace cst
