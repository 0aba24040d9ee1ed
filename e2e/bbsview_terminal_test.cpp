// bbsview's output shown by a real terminal emulator (tmux) and compared cell for cell
// with the cells the display screen's colour codes give: the terminal view, and the
// ANSI art export replayed as an art viewer shows it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "e2e/screen_cells.h"
#include "e2e/support.h"
#include "e2e/tmux_session.h"
#include "testing/cp437_chart.h"

namespace cst::e2e {
namespace {

constexpr std::size_t sauce_size = 128;

// The ANSI number of each DOS colour 0-7.
const int ansi_of_dos[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string dos_colour_text(int foreground, int background, bool blinking) {
  return std::to_string(foreground) + "/" + std::to_string(background) + (blinking ? "*" : "");
}

// Each cell as its glyph and DOS colours, so that a row compares as one text.
std::string expected_row(const std::vector<ScreenCell>& row) {
  std::string text;
  for (const ScreenCell& cell : row)
    text += std::string(test::chart_glyph(cell.character)) + dos_colour_text(cell.foreground, cell.background, cell.blinking) + " ";
  return text;
}

// The same for the terminal's cells; bold makes a base colour 0-7 bright.
std::string shown_row(const std::vector<TerminalCell>& row, std::size_t length) {
  std::string text;
  for (std::size_t at = 0; at < length && at < row.size(); ++at) {
    const TerminalCell& cell = row[at];
    int foreground = cell.foreground;
    if (cell.bold && foreground >= 0 && foreground < 8) foreground += 8;
    const int dos_foreground = foreground < 0 ? -1 : (foreground & 8) | ansi_of_dos[foreground & 7];
    const int dos_background = cell.background < 0 ? -1 : ansi_of_dos[cell.background & 7];
    text += cell.character + dos_colour_text(dos_foreground, dos_background, cell.blink) + " ";
  }
  return text;
}

void expect_cells(const TerminalRows& shown, const ScreenRows& expected) {
  ASSERT_GE(shown.size(), expected.size());
  for (std::size_t row = 0; row < expected.size(); ++row)
    EXPECT_EQ(shown_row(shown[row], expected[row].size()), expected_row(expected[row])) << "row " << row + 1;
}

class BbsviewInATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    CST_POSIX_ONLY();  // tmux
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed (apt-get install tmux)";
    screen = ranked_sample_board(board) + every_colour_code();
    write_bytes(board / "RANKING.BBS", screen);
  }

  // Runs `command` in a terminal just big enough for the screen and gives its cells once
  // the screen's last text stands. The terminal says nothing of 24-bit colour, and its
  // user does not ask for no colour, whatever this process's terminal and user say.
  TerminalRows shown_by(const std::string& command) {
    const int rows = static_cast<int>(screen_cells(screen).size()) + 2;
    TmuxSession session("cd " + board.path().string() + " && unset COLORTERM NO_COLOR && " + command + "; exec cat",
                        80, rows);
    EXPECT_TRUE(session.wait_for_text("<b>&amp;\"'\u2502")) << session.text();
    return session.capture();
  }

  TempDir board;
  std::string screen;
};

TEST_F(BbsviewInATerminal, ShowsTheScreenInColourOnATerminalByDefault) {
  expect_cells(shown_by(built_program("bbsview").string() + " RANKING.BBS"), screen_cells(screen));
}

// By itself (--color=auto) bbsview gives no colour to a terminal that says it has none,
// to a user who asks for none, or to the file of -o; --color=always still does.
TEST_F(BbsviewInATerminal, GivesNoColourWhereTheTerminalOrItsUserSaysSo) {
  const std::string bbsview = built_program("bbsview").string();
  for (const std::string& command :
       {"env TERM=dumb " + bbsview + " RANKING.BBS", "env -u TERM " + bbsview + " RANKING.BBS",
        "env NO_COLOR=1 " + bbsview + " RANKING.BBS", bbsview + " -o VIEW.TXT RANKING.BBS && cat VIEW.TXT"}) {
    SCOPED_TRACE(command);
    const TerminalRows shown = shown_by(command);
    int coloured = 0;
    for (const auto& row : shown)
      for (const TerminalCell& cell : row) coloured += cell.foreground >= 0 || cell.background >= 0 || cell.bold;
    EXPECT_EQ(coloured, 0);
  }
  expect_cells(shown_by("env NO_COLOR= " + bbsview + " RANKING.BBS"), screen_cells(screen));
  expect_cells(shown_by("env TERM=dumb NO_COLOR=1 " + bbsview + " --color=always RANKING.BBS"), screen_cells(screen));
}

TEST_F(BbsviewInATerminal, AnsiArtReplaysAsTheScreenShowsOnTheBoard) {
  // The SAUCE date is the day the screen was written.
  const std::chrono::sys_seconds written{std::chrono::seconds(755834400)};  // 1993-12-14 02:00 UTC
  std::filesystem::last_write_time(board / "RANKING.BBS", std::chrono::file_clock::from_sys(written));
  RunOptions options;
  options.arguments = {"--format=ansi", "RANKING.BBS"};
  options.directory = board.path();
  options.environment = {{"TZ", "UTC"}};
  const RunResult art = run(built_program("bbsview"), options);
  ASSERT_EQ(art.exit_code, 0) << art.err;
  ASSERT_GT(art.out.size(), sauce_size + 1);
  const std::string body = art.out.substr(0, art.out.size() - sauce_size - 1);
  EXPECT_EQ(art.out[body.size()], '\x1a');
  EXPECT_EQ(body.find('\x1a'), std::string::npos);
  const std::string sauce = art.out.substr(body.size() + 1);
  EXPECT_EQ(sauce.substr(0, 42), "SAUCE00Copper Kettle BBS" + std::string(18, ' '));
  EXPECT_EQ(sauce.substr(82, 8), "19931214");
  const std::size_t lines = screen_cells(screen).size();
  EXPECT_EQ(static_cast<unsigned char>(sauce[98]) + 256 * static_cast<unsigned char>(sauce[99]), lines);
  // An art viewer stops at the Ctrl-Z; iconv gives the terminal the glyphs of the bytes.
  write_bytes(board / "ART.ANS", body);
  expect_cells(shown_by("iconv -f CP437 -t UTF-8 ART.ANS"), screen_cells(screen));
}

}  // namespace
}  // namespace cst::e2e
