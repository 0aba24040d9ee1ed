/*
 * Checks the screen model through its public calls: what lands in which cell, where the cursor
 * stops, and what scrolling, clearing and page switches leave alone. Table cases each get a new
 * screen, so none depends on another. The helpers read a row as text, compare blank rows with
 * their colour, and flatten a whole screen into numbers so that its state before and after a call
 * can be compared.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/system/failure.h"

namespace cst {
namespace {

using namespace std::string_literals;

// The characters of one row of the written page, trailing blanks dropped.
std::string row_text(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= Screen::columns; ++column) text += char(screen.character_at(row, column));
  // For a blank row find_last_not_of() returns npos, and npos + 1 wraps to 0, which gives the
  // empty text.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Compares whole cells, because row_text() cannot tell blanks of different colours apart.
// ASSERT_EQ leaves this helper at the first wrong cell, but the calling test goes on.
void expect_row_blank_in(const Screen& screen, int page, int row, int foreground, int background) {
  for (int column = 1; column <= Screen::columns; ++column) {
    const Cell expected{' ', std::uint8_t(foreground), std::uint8_t(background)};
    ASSERT_EQ(screen.cell(page, row, column), expected) << "row " << row << " column " << column;
  }
}

// Every observable part of a screen, for checking that a failed call changed nothing.
std::vector<int> snapshot(const Screen& screen) {
  // Seven numbers for the cursor, colours and pages, then three for each of the 4000 cells. Both
  // pages are read by number, so a change on the page that is not shown counts as well.
  std::vector<int> state{screen.cursor_row(), screen.cursor_column(), screen.wrap_pending(),
                         screen.foreground(), screen.background(),   screen.active_page(),
                         screen.visible_page()};
  for (int page = 0; page < Screen::pages; ++page) {
    for (int row = 1; row <= Screen::rows; ++row) {
      for (int column = 1; column <= Screen::columns; ++column) {
        const Cell& cell = screen.cell(page, row, column);
        state.insert(state.end(), {cell.character, cell.foreground, cell.background});
      }
    }
  }
  return state;
}

// A cell keeps the colour it was printed in: the later set_colour(20) must not touch 'a' and 'b'.
// Column 8, where the cursor stops, still holds the default cell.
TEST(Screen, PrintsAtTheCursorInTheCurrentColour) {
  Screen screen;
  screen.set_colour(14, 1);
  screen.locate(3, 5);
  screen.print("ab");
  screen.set_colour(20);
  screen.print("c");
  EXPECT_EQ(screen.cell(0, 3, 5), (Cell{'a', 14, 1}));
  EXPECT_EQ(screen.cell(0, 3, 6), (Cell{'b', 14, 1}));
  EXPECT_EQ(screen.cell(0, 3, 7), (Cell{'c', 20, 1}));  // the foreground alone changes
  EXPECT_EQ(screen.cell(0, 3, 8), Cell{});
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_column(), 8);
}

TEST(Screen, EveryBytePrintsAsItsGlyph) {
  Screen screen;
  // The s suffix takes the literal's full length; as a C string it would end at the leading NUL
  // and nothing would be printed.
  const std::string bytes = "\0\a\b\t\n\r\x1a\x1b\x7f\xff"s;
  screen.print(bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    EXPECT_EQ(screen.character_at(1, int(i) + 1), std::uint8_t(bytes[i])) << i;
  }
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), int(bytes.size()) + 1);
}

// The first position is where the leading 'A' must land, the end position where the cursor must
// stop.
struct WrapCase {
  int column;          // where the cursor stands on row 10
  std::size_t length;  // of the printed text
  int first_row, first_column;
  int end_row, end_column;
  bool pending;
};

// All cases start on row 10, far enough up that none scrolls. In the last one 85 characters at
// column 2 move to row 11, fill its 80 columns and put 5 on row 12, so the cursor stops in column
// 6.
TEST(Screen, TextThatDoesNotFitStartsOnTheNextRowUnlessInColumnOne) {
  const WrapCase cases[] = {
      {75, 6, 10, 75, 10, 80, true},   // exactly to column 80: the wrap waits
      {75, 7, 11, 1, 11, 8, false},    // one too many: the whole text moves down
      {80, 1, 10, 80, 10, 80, true},
      {80, 2, 11, 1, 11, 3, false},
      {1, 80, 10, 1, 10, 80, true},
      {1, 85, 10, 1, 11, 6, false},    // longer than a row: wraps character by character
      {2, 85, 11, 1, 12, 6, false},    // moves down first, then wraps
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.column) + ", length " + std::to_string(c.length));
    Screen screen;
    screen.locate(10, c.column);
    std::string text(c.length, 'x');
    // A single 'A' in front of the x's marks where the text began.
    text.front() = 'A';
    screen.print(text);
    EXPECT_EQ(screen.character_at(c.first_row, c.first_column), 'A');
    EXPECT_EQ(screen.cursor_row(), c.end_row);
    EXPECT_EQ(screen.cursor_column(), c.end_column);
    EXPECT_EQ(screen.wrap_pending(), c.pending);
    if (c.first_row == 11) {
      EXPECT_EQ(row_text(screen, 10), "");  // nothing left behind
    }
  }
}

TEST(Screen, WrapAtColumn80WaitsForTheNextCharacter) {
  const std::string full_row(80, '=');
  Screen screen;

  screen.locate(5, 1);
  screen.print_line(full_row);  // ends the line once, no empty row in between
  EXPECT_EQ(screen.cursor_row(), 6);
  EXPECT_EQ(screen.cursor_column(), 1);

  // The first print fills row 6 and leaves the wrap pending; the second carries it out, so 'x'
  // opens row 7.
  screen.print(full_row);
  screen.print("x");
  EXPECT_EQ(screen.character_at(7, 1), 'x');

  screen.locate(9, 1);
  screen.print(full_row);
  screen.locate(12, 10);  // cancels the pending wrap
  screen.print("y");
  EXPECT_EQ(row_text(screen, 10), "");
  // Had the wrap survived locate(), 'y' would have gone to column 1 of row 13.
  EXPECT_EQ(screen.character_at(12, 10), 'y');
}

TEST(Screen, PrintingTheEmptyTextChangesNothing) {
  Screen screen;
  screen.locate(4, 1);
  screen.print(std::string(80, '='));
  // Taken while a wrap is pending, the state in which an empty print could do harm by carrying the
  // wrap out or by forgetting it.
  const std::vector<int> before = snapshot(screen);
  screen.print("");
  EXPECT_EQ(snapshot(screen), before);  // the wrap stays pending, no row is skipped
  screen.print("x");
  EXPECT_EQ(screen.character_at(5, 1), 'x');
}

// The rows are the texts expected after line_end has run on a screen whose rows 1, 2, 24 and 25
// hold their own names.
struct ScrollCase {
  const char* name;
  std::function<void(Screen&)> line_end;
  std::string row_23, row_24, row_25;
};

// Reaches the scroll by four routes, each of which must scroll exactly once. In the third, the
// 81st character forces the wrap: the full row rises to row 23 and "z" opens row 24. In the
// fourth, seven characters do not fit in the six columns left on row 25, so they move to row 24.
TEST(Screen, LineEndOnRows24And25ScrollsRowsOneTo24) {
  const std::string full_row(80, '=');
  const ScrollCase cases[] = {
      {"line end on row 24", [](Screen& s) { s.locate(24, 7); s.print_line("z"); }, "row 24z", "", "row 25"},
      {"line end on row 25", [](Screen& s) { s.locate(25, 7); s.print_line("z"); }, "row 24", "", "row 25z"},
      {"character wrap from row 24",
       [&](Screen& s) { s.locate(24, 1); s.print(full_row + "z"); }, full_row, "z", "row 25"},
      {"text moved down from row 25",
       [](Screen& s) { s.locate(25, 75); s.print("zzzzzzz"); }, "row 24", "zzzzzzz", "row 25"},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    // Rows 1 and 2 tell one scroll from none or two: afterwards row 1 must read "row 2".
    for (int row : {1, 2, 24, 25}) {
      screen.locate(row, 1);
      screen.print("row " + std::to_string(row));
    }
    // Set after the rows are written, so that the newly blanked row differs from cells in the
    // default 7 on 0.
    screen.set_colour(3, 2);
    c.line_end(screen);
    EXPECT_EQ(row_text(screen, 1), "row 2");
    EXPECT_EQ(row_text(screen, 23), c.row_23);
    EXPECT_EQ(row_text(screen, 24), c.row_24);
    EXPECT_EQ(row_text(screen, 25), c.row_25);
    EXPECT_EQ(screen.cursor_row(), 24);
    // Only the cases that finish with a line end leave row 24 blank; the other two have text there
    // and the cursor behind it.
    if (c.row_24.empty()) {
      EXPECT_EQ(screen.cursor_column(), 1);
      expect_row_blank_in(screen, 0, 24, 3, 2);  // the new row takes the current colour
    }
  }
}

TEST(Screen, ClearBlanksRowsOneTo24InTheCurrentColourAndKeepsRow25) {
  Screen screen;
  screen.locate(25, 1);
  screen.print("status");
  screen.locate(12, 1);
  screen.print(std::string(80, '='));  // leaves a wrap pending
  screen.set_colour(2, 4);
  screen.clear();
  for (int row = 1; row <= 24; ++row) expect_row_blank_in(screen, 0, row, 2, 4);
  EXPECT_EQ(row_text(screen, 25), "status");
  // Row 25 keeps its colour too, although 2 on 4 was set before clear().
  EXPECT_EQ(screen.cell(0, 25, 1), (Cell{'s', 7, 0}));
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
  // If clear() left the wrap pending, this 'x' would go to row 2.
  screen.print("x");
  EXPECT_EQ(screen.character_at(1, 1), 'x');
}

// Page 1 begins as a copy of page 0, then each page is drawn on in turn while the other is checked
// for changes.
TEST(Screen, PagesKeepTheirOwnContents) {
  Screen screen;
  screen.set_colour(7, 1);
  screen.clear();
  screen.locate(25, 1);
  screen.print("bottom");
  screen.copy_page(0, 1);
  screen.select_pages(1, 1);
  EXPECT_EQ(row_text(screen, 25), "bottom");
  EXPECT_EQ(screen.cell(1, 10, 10), (Cell{' ', 7, 1}));

  screen.locate(10, 10);
  screen.print("box");
  EXPECT_EQ(screen.character_at(10, 10), 'b');  // read-back from the written page
  EXPECT_EQ(screen.visible_cell(10, 10).character, 'b');
  EXPECT_EQ(screen.cell(0, 10, 10).character, ' ');

  // Writing to page 0 while page 1 is shown.
  screen.select_pages(0, 1);
  // Scrolling and clearing rewrite whole rows, so both are tried on page 0 while the box on page 1
  // must stay.
  screen.locate(24, 1);
  screen.print_line("scrolls");
  screen.clear();
  EXPECT_EQ(screen.visible_cell(10, 10).character, 'b');
  EXPECT_EQ(screen.character_at(10, 10), ' ');
  EXPECT_EQ(screen.active_page(), 0);
  EXPECT_EQ(screen.visible_page(), 1);
}

// The place is the text expected in the Failure beside its message; it also names the case in the
// trace.
struct RangeCase {
  std::function<void(Screen&)> call;
  std::string place;
};

TEST(Screen, OutOfRangeIsIllegalFunctionCallAndChangesNothing) {
  const RangeCase cases[] = {
      {[](Screen& s) { s.set_colour(32); }, "setting colour 32"},
      {[](Screen& s) { s.set_colour(-1); }, "setting colour -1"},
      {[](Screen& s) { s.set_colour(32, 0); }, "setting colour 32 on 0"},
      {[](Screen& s) { s.set_colour(1, 16); }, "setting colour 1 on 16"},  // a valid foreground is not taken
      {[](Screen& s) { s.set_colour(1, -1); }, "setting colour 1 on -1"},
      {[](Screen& s) { s.locate(26, 1); }, "moving the cursor to 26, 1"},
      {[](Screen& s) { s.locate(0, 1); }, "moving the cursor to 0, 1"},
      {[](Screen& s) { s.locate(1, 81); }, "moving the cursor to 1, 81"},
      {[](Screen& s) { s.locate(1, 0); }, "moving the cursor to 1, 0"},
      {[](Screen& s) { s.character_at(1, 81); }, "reading the screen at 1, 81 of page 0"},
      {[](Screen& s) { s.cell(2, 1, 1); }, "reading the screen at 1, 1 of page 2"},
      {[](Screen& s) { s.copy_page(0, 2); }, "copying display page 0 to 2"},
      {[](Screen& s) { s.copy_page(-1, 1); }, "copying display page -1 to 1"},
      {[](Screen& s) { s.select_pages(1, 2); }, "selecting display pages 1, 2"},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.place);
    Screen screen;
    // Colours, cursor row and pending wrap all differ from a new screen's, so a failed call that
    // reset one of them would show in the snapshot.
    screen.set_colour(5, 3);
    screen.locate(6, 1);
    screen.print(std::string(80, '='));
    const std::vector<int> before = snapshot(screen);
    try {
      c.call(screen);
      // Reached only if the call returned normally; the failure is recorded and the remaining
      // cases still run.
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), message::illegal_function_call);
      EXPECT_EQ(failure.place(), c.place);
    }
    EXPECT_EQ(snapshot(screen), before);
  }
}

// Counterpart of the test above: the lowest and highest colours and positions must pass, since a
// Failure thrown here would fail the test.
TEST(Screen, RangeLimitsThemselvesAreAccepted) {
  Screen screen;
  screen.set_colour(31, 15);
  screen.set_colour(0, 0);
  screen.locate(25, 80);
  screen.locate(1, 1);
  EXPECT_EQ(screen.character_at(25, 80), ' ');
}

}  // namespace
}  // namespace cst
