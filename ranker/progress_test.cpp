/*
 * Runs the progress rows against a console on a test terminal and reads the result back from the
 * console's screen cells. The fixture supplies the terminal, a clock that moves only when a test
 * moves it, and helpers that compare text and colours. The tests cover the layout of the rows, the
 * two ways of writing the record number, and how seldom the terminal is refreshed while records go
 * by.
 */
#include "ranker/progress.h"

#include <gtest/gtest.h>

#include <chrono>

#include "testing/test_terminal.h"

namespace cst {
namespace {

constexpr int light_cyan = 11;
constexpr int bright_white = 15;

// One run of cells: its text and the colour of every cell in it.
struct Span {
  // Rows and columns count from 1, as the loops over the screen do.
  int row;
  int column;
  std::string text;
  int foreground;
};

class ProgressScreen : public ::testing::Test {
 protected:
  TestTerminal terminal;
  // The console's clock reads this member through `this`, so it must be declared before the
  // console, as the terminal must. Time stands still until a test adds to it.
  std::chrono::steady_clock::time_point now{};
  Console console{terminal, [this] { return now; }};

  void expect_cells(const std::vector<Span>& spans) {
    for (const auto& span : spans) {
      for (std::size_t i = 0; i < span.text.size(); ++i) {
        const int column = span.column + static_cast<int>(i);
        const Cell& cell = console.screen.cell(0, span.row, column);
        // The cast keeps bytes above 127 from comparing as negative numbers where char is signed.
        EXPECT_EQ(cell.character, static_cast<std::uint8_t>(span.text[i])) << span.row << "," << column;
        EXPECT_EQ(cell.foreground, span.foreground) << span.row << "," << column;
        EXPECT_EQ(cell.background, 0) << span.row << "," << column;
      }
    }
  }

  std::string row_text(int row) {
    std::string text;
    for (int column = 1; column <= Screen::columns; ++column) text += static_cast<char>(console.screen.character_at(row, column));
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the text is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(ProgressScreen, ShowsEveryPhaseOnItsRow) {
  console.screen.print_line("left over from before");
  show_banner(console);
  show_reading_config(console);
  show_reading_scheme(console);
  // A new object has shown no width yet, so it writes the whole row.
  RecordNumberRow().show(console, 1);
  show_sorting(console);
  show_creating_screen(console, "C:\\BBS\\RANKING.BBS");
  show_deleting(console);
  expect_cells({
      {1, 1, "MorCallerStandings v2.0", light_cyan},
      {4, 1, "Reading MORCST.CFG file ...", bright_white},
      {5, 1, "Reading COLORCST.DAT file ...", bright_white},
      {6, 1, "Pulling data on user number", bright_white},
      {6, 28, " 1 ", light_cyan},
      {6, 31, "...", bright_white},
      {7, 1, "Sorting data ...", bright_white},
      {8, 1, "Creating display screen ", bright_white},
      {8, 25, "C:\\BBS\\RANKING.BBS", light_cyan},
      {8, 43, " ...", bright_white},
      {9, 1, "Deleting temporary files ...", bright_white},
  });
  for (int row : {2, 3, 10, 24}) EXPECT_EQ(row_text(row), "") << row;
  EXPECT_EQ(console.screen.cursor_row(), 10);
  EXPECT_EQ(console.screen.cursor_column(), 1);
}

TEST_F(ProgressScreen, RowsFourAndFiveTakeTheColourLeftByRowTwo) {
  show_banner(console);
  // The banner is light cyan, yet the colour it leaves behind is bright white.
  EXPECT_EQ(console.screen.foreground(), bright_white);
  EXPECT_EQ(console.screen.cursor_row(), 3);
  show_reading_config(console);
  show_reading_scheme(console);
  EXPECT_EQ(console.screen.cursor_row(), 6);
}

TEST_F(ProgressScreen, EachRecordNumberCoversThePreviousOne) {
  show_banner(console);
  RecordNumberRow row;
  // From 9 to 10 the width grows and the whole row is written; from 10 to 12 it stays, so the
  // number alone is.
  for (std::uint64_t n : {9u, 10u, 12u}) row.show(console, n);
  expect_cells({{6, 1, "Pulling data on user number", bright_white},
                {6, 28, " 12 ", light_cyan},
                {6, 32, "...", bright_white}});
  EXPECT_EQ(row_text(6), "Pulling data on user number 12 ...");
  row.show(console, 1000000);
  EXPECT_EQ(row_text(6), "Pulling data on user number 1000000 ...");
}

// Writing the number alone while its width stays leaves the screen as writing the whole
// row for every record would: every cell, the cursor and the colour.
TEST_F(ProgressScreen, ANumberWrittenAloneLeavesTheScreenAsTheWholeRowWould) {
  TestTerminal whole_terminal;
  Console whole{whole_terminal};
  show_banner(console);
  show_banner(whole);
  RecordNumberRow row;
  for (std::uint64_t n : {1u, 2u, 9u, 10u, 11u, 99u, 100u, 101u, 12u, 9u, 8u}) {
    row.show(console, n);
    RecordNumberRow().show(whole, n);
    for (int r = 1; r <= Screen::rows; ++r) {
      for (int column = 1; column <= Screen::columns; ++column) {
        // ASSERT stops at the first differing cell, so one misplaced row does not report hundreds.
        ASSERT_EQ(console.screen.cell(0, r, column), whole.screen.cell(0, r, column)) << n << ": " << r << "," << column;
      }
    }
    EXPECT_EQ(console.screen.cursor_row(), whole.screen.cursor_row()) << n;
    EXPECT_EQ(console.screen.cursor_column(), whole.screen.cursor_column()) << n;
    EXPECT_EQ(console.screen.wrap_pending(), whole.screen.wrap_pending()) << n;
    EXPECT_EQ(console.screen.foreground(), whole.screen.foreground()) << n;
    EXPECT_EQ(console.screen.background(), whole.screen.background()) << n;
  }
  // Shorter rows do not erase the tail of longer ones. With 101 the dots end in column 35, with 12
  // in 34 and with 9 in 33, so two old dots remain after the new three.
  EXPECT_EQ(row_text(6), "Pulling data on user number 8 .....");
}

// Ten seconds of records a millisecond apart are shown about thirty times a second: not
// for every record, and not never.
TEST_F(ProgressScreen, RecordNumbersAreShownAThirtiethOfASecondApart) {
  show_banner(console);
  const int before = terminal.presents;
  RecordNumberRow row;
  row.show(console, 1);
  EXPECT_EQ(terminal.presents, before) << "shown again at the instant of the banner";
  for (std::uint64_t n = 2; n <= 10001; ++n) {
    now += std::chrono::milliseconds(1);
    row.show(console, n);
  }
  // Ten seconds at thirty a second make 300; the margin admits whole-millisecond steps, as 33 ms
  // gives about 303 and 34 ms about 294.
  EXPECT_NEAR(terminal.presents - before, 300, 10);
}

}  // namespace
}  // namespace cst
