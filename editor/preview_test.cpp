/*
 * Draws the preview and legend on an in-memory Screen and compares the cells with a hand-written
 * picture, so a shift of one column or a wrong colour on a blank shows up. The first test checks
 * the whole screen; the later ones vary one slot's value or print elements again with
 * redraw_element. They share a scheme whose neighbouring elements differ in colour, and a helper
 * that gives each case a newly drawn screen.
 */
#include "editor/preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/system/failure.h"
#include "console/screen.h"
#include "editor/stepping.h"

namespace cst {
namespace {

using enum Slot;

// Every slot in a colour of its own: 1-15, then 1 and 2.
BySlot<float> counting_colours() {
  BySlot<float> colours;
  for (const Slot slot : all_slots) {
    // There are 17 slots, so row_points, number 16, gets 1 and row_title, number 17, gets 2. No
    // slot gets 0, which would be black on black.
    const int number = slot_number(slot);
    colours[slot] = static_cast<float>(number <= 15 ? number : number - 15);
  }
  return colours;
}

Screen fresh_preview(const BySlot<float>& colours) {
  Screen screen;
  // draw_preview prints from wherever the cursor stands and never locates its first row, so the
  // clear has to come first. The legend places its own rows.
  screen.clear();
  draw_preview(screen, colours);
  draw_legend(screen);
  return screen;
}

std::string frame_line(char left, char junction, char right) {
  const std::string dashes = "\xC4";
  auto run = [&](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += dashes;
    return text;
  };
  // The widths add up to 76 columns, with corners or junctions in columns 1, 10, 38, 47 and 76,
  // the same columns as the bars of rows 5 and 7.
  return left + run(8) + junction + run(27) + junction + run(8) + junction + run(28) + right;
}

// Cells of one colour in a row, on black. The blanks after a text belong to its span because they
// are printed in its colour; the blanks that open row 3 have colour 3, still in effect from the
// end of row 2.
struct Span {
  int row;
  int column;
  std::string text;
  int foreground;
};

const std::string bar = "\xB3";

// The preview of the counting scheme and the legend: everything else is blank 7 on 0.
const std::vector<Span> expected_spans = {
    {2, 1, std::string(18, ' '), 7},
    {2, 19, "Sandhillgrove ", 1},
    {2, 33, "presents ", 2},
    {2, 42, "CALLERSTANDINGS", 3},
    {3, 1, std::string(20, ' '), 3},
    {3, 21, "last ", 4},
    {3, 26, "update ", 5},
    {3, 33, "12-13-1993 ", 6},
    {3, 44, "at ", 7},
    {3, 47, "00:06:37", 8},
    {4, 1, frame_line('\xDA', '\xC2', '\xBF'), 9},
    {5, 1, bar + "  ", 9},
    {5, 4, "Rank  ", 10},
    {5, 10, bar + " ", 9},
    {5, 12, "Name" + std::string(22, ' '), 11},
    {5, 38, bar + " ", 9},
    {5, 40, "Points ", 12},
    {5, 47, bar + " ", 9},
    {5, 49, "Rank Title" + std::string(17, ' '), 13},
    {5, 76, bar, 9},
    {6, 1, frame_line('\xC3', '\xC5', '\xB4'), 9},
    {7, 1, bar + "     ", 9},
    {7, 7, "1  ", 14},
    {7, 10, bar + " ", 9},
    {7, 12, "Brindlewhistle" + std::string(12, ' '), 15},
    {7, 38, bar + "    ", 9},
    {7, 43, "658 ", 1},
    {7, 47, bar + " ", 9},
    {7, 49, "Emerald" + std::string(20, ' '), 2},
    {7, 76, bar, 9},
    {8, 1, frame_line('\xC0', '\xC1', '\xD9'), 9},
    {18, 1, "       [D] ", 14},
    {18, 12, "move cursor down", 15},
    {18, 33, "[+] ", 14},
    {18, 37, "move forward in color set", 15},
    {19, 1, "       [U] ", 14},
    {19, 12, "move cursor up", 15},
    {19, 33, "[-] ", 14},
    {19, 37, "move backward in color set", 15},
    {20, 1, "       [L] ", 14},
    {20, 12, "move cursor backward", 15},
    {20, 33, "[S] ", 14},
    {20, 37, "save .DAT file and exit", 15},
    {21, 1, "       [R] ", 14},
    {21, 12, "move cursor forward", 15},
};

TEST(Preview, DrawsEveryCellOfPreviewAndLegend) {
  const Screen screen = fresh_preview(counting_colours());
  // Row 0 and column 0 stay unused, so the indices are the screen's own, counted from 1.
  Cell expected[26][81];  // blank 7 on 0 unless a span says otherwise
  for (const Span& span : expected_spans) {
    for (std::size_t i = 0; i < span.text.size(); ++i) {
      expected[span.row][span.column + static_cast<int>(i)] = {
          static_cast<std::uint8_t>(span.text[i]), static_cast<std::uint8_t>(span.foreground), 0};
    }
  }
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(screen.cell(0, row, column), expected[row][column]) << row << ", " << column;
  EXPECT_EQ(screen.foreground(), 15);
  EXPECT_EQ(screen.background(), 0);
}

// Black, blinking and fractional values: the colour is the value rounded, halves to
// the even neighbour.
TEST(Preview, ShowsEachValueRoundedWithoutRangeLimitsOfColourNumbers) {
  struct Case {
    float value;
    int shown;
  };
  // 8.5 giving 8 rather than 9 tells halves-to-even from rounding up, and -0.5 is accepted because
  // it rounds to 0.
  for (const Case c : {Case{0, 0}, Case{20, 20}, Case{31, 31}, Case{7.5f, 8}, Case{8.5f, 8},
                       Case{-0.5f, 0}, Case{31.4f, 31}}) {
    BySlot<float> colours = counting_colours();
    colours[head_name] = c.value;
    const Screen screen = fresh_preview(colours);
    EXPECT_EQ(screen.cell(0, 5, 12).foreground, c.shown) << c.value;
    EXPECT_EQ(screen.cell(0, 5, 12).character, 'N') << c.value;
  }
}

TEST(Preview, ColourOutsideZeroToThirtyOneIsIllegalFunctionCall) {
  // The range applies to the rounded value: 31.5 goes to the even 32 and -0.6 to -1, so both fail.
  // The two huge values don't fit in an int at all.
  for (const float value : {32.f, 31.5f, -1.f, -0.6f, 1e30f, -1e30f}) {
    BySlot<float> colours = counting_colours();
    colours[row_title] = value;
    try {
      fresh_preview(colours);
      ADD_FAILURE() << value << " was drawn";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), "Illegal function call") << value;
    }
  }
}

// Printing an element again in its own colour lands exactly on its preview text, the
// frame on every frame character.
TEST(Preview, RedrawOfEachElementCoversItsOwnCells) {
  const BySlot<float> colours = counting_colours();
  const Screen preview = fresh_preview(colours);
  for (const Slot slot : all_slots) {
    // A new copy for each slot, so that one element's redraw can't cover up a stray cell left by
    // another.
    Screen screen = preview;
    redraw_element(screen, slot, colours[slot]);
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column)
        ASSERT_EQ(screen.cell(0, row, column), preview.cell(0, row, column))
            << slot_name(slot) << " at " << row << ", " << column;
  }
}

// The trailing blanks of a piece keep the colour of the first drawing.
TEST(Preview, RedrawLeavesTrailingBlanksInTheirFirstColour) {
  Screen screen = fresh_preview(counting_colours());
  redraw_element(screen, head_name, 4);
  for (int column = 12; column <= 15; ++column) EXPECT_EQ(screen.cell(0, 5, column).foreground, 4);
  // These blanks were padding up to the bar in column 38. The redraw prints just the four letters
  // of Name, so they keep 11, the slot's first colour.
  for (int column = 16; column <= 37; ++column) EXPECT_EQ(screen.cell(0, 5, column).foreground, 11);
}

}  // namespace
}  // namespace cst
