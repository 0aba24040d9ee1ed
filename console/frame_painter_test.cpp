#include "console/frame_painter.h"

#include <gtest/gtest.h>

namespace cst {
namespace {

constexpr TerminalSize standard{25, 80};

void print_at(Screen& screen, int row, int column, int foreground, int background, std::string_view text) {
  screen.locate(row, column);
  screen.set_colour(foreground, background);
  screen.print(text);
}

// A painter that has drawn `screen` once already.
FramePainter drawn(const Screen& screen, TerminalSize size = standard) {
  FramePainter painter(size, GlyphSet::utf8);
  painter.update(screen);
  return painter;
}

TEST(FramePainter, FirstUpdateClearsAndDrawsEveryCell) {
  Screen screen;
  print_at(screen, 25, 80, 14, 1, "\xdb");
  FramePainter painter(standard, GlyphSet::utf8);
  std::string bytes = painter.update(screen);
  EXPECT_TRUE(bytes.starts_with("\x1b[0m\x1b[2J\x1b[1;1H\x1b[0;37;40m" + std::string(80, ' ') + "\x1b[2;1H"));
  EXPECT_NE(bytes.find("\x1b[25;1H" + std::string(79, ' ') + "\x1b[0;93;44m█"), std::string::npos);
  EXPECT_EQ(painter.update(screen), "") << "nothing changed";
}

TEST(FramePainter, SendsOnlyTheCellsThatChanged) {
  Screen screen;
  FramePainter painter = drawn(screen);
  print_at(screen, 5, 10, 14, 4, "X");
  print_at(screen, 5, 20, 14, 4, "Y");
  print_at(screen, 6, 1, 14, 4, "Z");
  screen.locate(6, 3);
  // X leaves the cursor in column 11, so Y in column 20 is 9 to the right. The three letters share
  // one colour sequence, and the final move from column 2 to 3 omits its number.
  EXPECT_EQ(painter.update(screen), "\x1b[5;10H\x1b[0;93;41mX\x1b[9CY\x1b[6;1HZ\x1b[C");
}

TEST(FramePainter, MovesExplicitlyAfterTheLastColumn) {
  Screen screen;
  FramePainter painter = drawn(screen);
  print_at(screen, 3, 80, 7, 0, "a");
  print_at(screen, 4, 1, 7, 0, "b");
  screen.locate(1, 1);
  // The letters are in 7 on 0, the colours already in force after the first drawing, so no colour
  // sequence appears.
  EXPECT_EQ(painter.update(screen), "\x1b[3;80Ha\x1b[4;1Hb\x1b[1;1H");
}

TEST(FramePainter, MovesTheCursorAlongItsRowByTheShortestSequence) {
  const struct {
    int column;
    std::string_view bytes;
  } cases[] = {{1, "\r"}, {2, "\x1b[4D"}, {5, "\x1b[D"}, {6, ""}, {7, "\x1b[C"}, {9, "\x1b[3C"}};
  for (const auto& c : cases) {
    Screen screen;
    print_at(screen, 7, 4, 7, 0, "ab");
    FramePainter painter = drawn(screen);  // the cursor stands at 7,6
    screen.locate(7, c.column);
    EXPECT_EQ(painter.update(screen), c.bytes) << "to column " << c.column;
  }
}

TEST(FramePainter, IgnoresDifferencesThatDoNotShow) {
  Screen screen;
  const std::string nul_and_255{'\0', '\xff'};  // shown as blanks too
  print_at(screen, 3, 1, 7, 4, nul_and_255);
  print_at(screen, 2, 1, 7, 4, "  ab");
  FramePainter painter = drawn(screen);
  print_at(screen, 2, 1, 30, 12, "  ");  // blanks in another colour, background 12 shows as 4
  print_at(screen, 3, 1, 30, 4, nul_and_255);
  screen.locate(2, 5);
  EXPECT_EQ(painter.update(screen), "");

  print_at(screen, 2, 3, 15, 12, "ab");
  EXPECT_EQ(painter.update(screen), "\x1b[2D\x1b[0;97;41mab");
}

TEST(FramePainter, ShowsRows1To24OnA24RowTerminal) {
  Screen screen;
  print_at(screen, 25, 1, 7, 0, "hidden");
  FramePainter painter(TerminalSize{24, 80}, GlyphSet::utf8);
  std::string bytes = painter.update(screen);
  EXPECT_EQ(bytes.find("hidden"), std::string::npos);
  EXPECT_TRUE(bytes.ends_with("\x1b[24;7H")) << "the cursor stays on the terminal";
}

TEST(FramePainter, RepaintsEverythingAfterAResize) {
  Screen screen;
  print_at(screen, 3, 1, 7, 0, "kept");
  FramePainter painter(standard, GlyphSet::utf8);
  EXPECT_EQ(painter.repaint(), "") << "nothing drawn yet";
  std::string first = painter.update(screen);
  painter.resize(standard);
  EXPECT_EQ(painter.repaint(), first);
}

TEST(FramePainter, LeavesTheCursorBelowTheLastRowUsed) {
  Screen screen;
  FramePainter painter(standard, GlyphSet::utf8);
  EXPECT_EQ(painter.leave(), "\x1b[0m\x1b[?25h") << "nothing drawn: the cursor stays";
  painter.update(screen);
  EXPECT_EQ(painter.leave(), "\x1b[0m\x1b[1;1H\x1b[?25h");
  print_at(screen, 1, 1, 7, 0, "Reading");
  painter.update(screen);
  EXPECT_EQ(painter.leave(), "\x1b[0m\x1b[1;1H\r\n\x1b[?25h") << "row 1 used";
  print_at(screen, 9, 1, 7, 0, "Deleting temporary files ...");
  print_at(screen, 12, 1, 7, 1, " ");  // a blank on blue is used too
  painter.update(screen);
  EXPECT_EQ(painter.leave(), "\x1b[0m\x1b[12;1H\r\n\x1b[?25h");
}

}  // namespace
}  // namespace cst
