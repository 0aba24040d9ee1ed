/*
 * Checks the box cell by cell on a real Screen, without a terminal. Most tests draw over a page of
 * dots, where a shaded cell is a dot in other colours and a covered cell is no dot at all. The
 * cases go from the title box through the four frame styles to sizes with no interior and a style
 * without pieces, where the result depends on where the cursor stops.
 */
#include "editor/shadow_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen.h"

namespace cst {
namespace {

// Page 0 full of dots in light grey on blue, so that the box, the shadow and what they
// leave alone can all be told apart.
Screen dotted_blue_screen() {
  Screen screen;
  screen.set_colour(7, 1);
  screen.clear();
  // Row 25 gets no dots; the full comparison below also ends at row 24.
  for (int row = 1; row <= 24; ++row) {
    screen.locate(row, 1);
    screen.print(std::string(80, '.'));
  }
  return screen;
}

// Frame characters lie above 0x7F and may be negative as a plain char, so they are converted to
// the unsigned byte that a cell holds.
Cell cell_of(char character, int foreground, int background) {
  return {static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(foreground),
          static_cast<std::uint8_t>(background)};
}

TEST(ShadowBox, TitleBoxDrawsFrameAndShadowOnPageOneOnly) {
  Screen screen = dotted_blue_screen();
  // A copy taken before the call, to show that page 0 comes through unchanged.
  const Screen before = screen;
  shadow_box(screen, {7, 26, 11, 24}, 2, {0, 7});

  // The frame of rows 7-17, columns 26-49, the shadow at column 50 and on row 18.
  auto expected = [](int row, int column) {
    const bool top = row == 7, bottom = row == 17, left = column == 26, right = column == 49;
    if (row >= 7 && row <= 17 && column >= 26 && column <= 49) {
      if (top || bottom) {
        const char corner = top ? (left ? '\xC9' : '\xBB') : (left ? '\xC8' : '\xBC');
        return cell_of(left || right ? corner : '\xCD', 0, 7);
      }
      return cell_of(left || right ? '\xBA' : ' ', 0, 7);
    }
    // Both strips start one cell in from the box's corner: the side strip at row 8, not 7, and the
    // bottom strip at column 27, not 26. They meet at row 18, column 50.
    const bool shadow = (column == 50 && row >= 8 && row <= 17) ||
                        (row == 18 && column >= 27 && column <= 50);
    return shadow ? cell_of('.', 7, 0) : cell_of('.', 7, 1);
  };
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(screen.cell(1, row, column), expected(row, column)) << row << ", " << column;
      ASSERT_EQ(screen.cell(0, row, column), before.cell(0, row, column)) << row << ", " << column;
    }
  }
  EXPECT_EQ(screen.active_page(), 1);
  EXPECT_EQ(screen.visible_page(), 1);
  EXPECT_EQ(screen.foreground(), 0);
  EXPECT_EQ(screen.background(), 7);
  // The last shadow cell is printed on row 18 with a line end, which moves the cursor to column 1
  // of row 19.
  EXPECT_EQ(screen.cursor_row(), 19);
  EXPECT_EQ(screen.cursor_column(), 1);
}

// A blank has no visible foreground, so shading it leaves just the black background. Column 26 of
// row 18 lies left of the strip and keeps its blue.
TEST(ShadowBox, ShadowOverBlanksShowsAsBlackStrip) {
  Screen screen;
  screen.set_colour(7, 1);
  screen.clear();
  shadow_box(screen, {7, 26, 11, 24}, 2, {0, 7});
  EXPECT_EQ(screen.cell(1, 12, 50), cell_of(' ', 7, 0));
  EXPECT_EQ(screen.cell(1, 18, 40), cell_of(' ', 7, 0));
  EXPECT_EQ(screen.cell(1, 18, 26), cell_of(' ', 7, 1));
}

// The corners, edges and sides of each style on a 3 x 4 box at (2, 2).
TEST(ShadowBox, EachStyleHasItsFramePieces) {
  struct Case {
    int style;
    const char* top;
    const char* side;
    const char* bottom;
  };
  const Case cases[] = {
      {1, "\xDA\xC4\xC4\xBF", "\xB3  \xB3", "\xC0\xC4\xC4\xD9"},
      {2, "\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC"},
      {3, "\xD6\xC4\xC4\xB7", "\xBA  \xBA", "\xD3\xC4\xC4\xBD"},
      {4, "\xD5\xCD\xCD\xB8", "\xB3  \xB3", "\xD4\xCD\xCD\xBE"},
  };
  for (const Case& c : cases) {
    Screen screen = dotted_blue_screen();
    shadow_box(screen, {2, 2, 3, 4}, c.style, {0, 7});
    // Columns 2 to 5 are the full width of the box, so each string holds both corners or sides and
    // the two cells between them.
    auto row_text = [&](int row) {
      std::string text;
      for (int column = 2; column <= 5; ++column)
        text += static_cast<char>(screen.cell(1, row, column).character);
      return text;
    };
    EXPECT_EQ(row_text(2), c.top) << "style " << c.style;
    EXPECT_EQ(row_text(3), c.side) << "style " << c.style;
    EXPECT_EQ(row_text(4), c.bottom) << "style " << c.style;
  }
}

// Boxes at (2, 2) with no room inside: two columns wide, or two rows high.
TEST(ShadowBox, NarrowAndFlatBoxesTouchThemselves) {
  struct Expected {
    int row, column;
    Cell cell;
  };
  struct Case {
    int height, width;
    std::vector<Expected> cells;
  };
  // At 3 x 2 the middle width is 2 - 2 = 0, so the corners are neighbours at columns 2 and 3, and
  // the shadow lies in column 4 and on row 5 from column 3. At 2 x 4 there are no side rows: the
  // bottom row 3 follows the top row 2 and is the only one shaded at column 6, and row 4 takes the
  // strip.
  const Case cases[] = {
      {3, 2,
       {{2, 2, cell_of('\xDA', 0, 7)},
        {2, 3, cell_of('\xBF', 0, 7)},
        {3, 3, cell_of('\xB3', 0, 7)},
        {4, 3, cell_of('\xD9', 0, 7)},
        {3, 4, cell_of('.', 7, 0)},
        {5, 4, cell_of('.', 7, 0)},
        {5, 2, cell_of('.', 7, 1)}}},
      {2, 4,
       {{2, 2, cell_of('\xDA', 0, 7)},
        {3, 2, cell_of('\xC0', 0, 7)},
        {3, 6, cell_of('.', 7, 0)},
        {4, 6, cell_of('.', 7, 0)},
        {2, 6, cell_of('.', 7, 1)},
        {5, 2, cell_of('.', 7, 1)}}},
  };
  for (const Case& c : cases) {
    Screen screen = dotted_blue_screen();
    shadow_box(screen, {2, 2, c.height, c.width}, 1, {0, 7});
    for (const Expected& e : c.cells)
      EXPECT_EQ(screen.cell(1, e.row, e.column), e.cell)
          << c.height << " x " << c.width << " at " << e.row << ", " << e.column;
  }
}

// Without frame pieces each side row is only its blanks from the left column, and the
// shadow falls where the cursor stops: two columns short on the sides, on the bottom
// row's first cell.
TEST(ShadowBox, UnknownStyleDrawsBlanksAndShadesWhereTheCursorStops) {
  Screen screen = dotted_blue_screen();
  // Height 4 and width 5 from (2, 2): row 2 prints nothing, rows 3 and 4 print 5 - 2 = 3 blanks in
  // columns 2 to 4 and shade column 5. Row 5 prints nothing, so its shade lands on column 2. The
  // strip on row 6 depends on the box's size alone and still covers columns 3 to 7.
  shadow_box(screen, {2, 2, 4, 5}, 9, {0, 7});
  for (int column = 1; column <= 10; ++column) {
    const bool blank = column >= 2 && column <= 4;
    const bool side_shade = column == 5;
    const bool bottom_shadow = column >= 3 && column <= 7;
    SCOPED_TRACE(column);
    EXPECT_EQ(screen.cell(1, 2, column), cell_of('.', 7, 1));
    for (int row : {3, 4}) {
      EXPECT_EQ(screen.cell(1, row, column),
                blank ? cell_of(' ', 0, 7) : side_shade ? cell_of('.', 7, 0) : cell_of('.', 7, 1));
    }
    EXPECT_EQ(screen.cell(1, 5, column), column == 2 ? cell_of('.', 7, 0) : cell_of('.', 7, 1));
    EXPECT_EQ(screen.cell(1, 6, column), bottom_shadow ? cell_of('.', 7, 0) : cell_of('.', 7, 1));
  }
}

}  // namespace
}  // namespace cst
