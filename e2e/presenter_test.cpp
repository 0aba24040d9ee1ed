// The real terminal as a user sees it: console_driver in a tmux pane, read back cell
// by cell with colours.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "e2e/support.h"
#include "e2e/tmux_session.h"

namespace cst::e2e {
namespace {

const std::string driver = built_program("console_driver").string();

// The ANSI colour that shows each DOS colour 0-15.
const int ansi_of_dos[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// Runs the driver under a plain shell that notes the terminal mode before and after and
// the driver's exit status, then stays for more commands. The shell lives through a
// Ctrl-C meant for the driver.
std::string driver_in_shell(const std::string& arguments) {
  // The trap runs an empty command instead of ignoring the signal: an ignored SIGINT would be
  // inherited by the driver, while a trapped one is reset to its default there. The mode is
  // written to mode.new and then renamed, so mode.after appears whole and last, and a test that
  // sees it can read status and mode.before at once. The fixed PS1 gives the tests a known prompt
  // to match.
  return "trap : INT; stty -g > mode.before; " + driver + " " + arguments +
         " 2> driver.err; echo \"exit $?\" > status; stty -g > mode.new; mv mode.new mode.after; "
         "PS1='$ ' exec sh -i";
}

// Row and column count from 1, and length counts cells, not bytes: one cell may add several UTF-8
// bytes to the text.
std::string row_text(const TerminalRows& rows, int row, int column, std::size_t length) {
  std::string text;
  for (std::size_t at = 0; at < length; ++at) text += rows[row - 1][column - 1 + at].character;
  return text;
}

// A run of cells in one colour pair, starting at a position counted from 1. The text is UTF-8 with
// one code point for each cell.
struct Expected {
  int row;
  int column;
  std::string text;
  int foreground;  // DOS colours
  int background;
  bool blink = false;
};

// What the driver's colour screen must look like.
std::vector<Expected> colour_screen() {
  std::vector<Expected> expected = {
      {1, 1, "Console colours", 15, 1},
      {9, 1, "Blink", 14, 1, true},
      {9, 7, "Go", 2, 0, true},
      {11, 1, "╔════╗", 7, 0},
      {12, 1, "║░▒▓█║", 7, 0},
      {13, 1, "╚════╝", 7, 0},
      {11, 10, "┌─┬┐", 11, 0},
      {12, 10, "├─┼┤", 11, 0},
      {13, 10, "└─┴┘", 11, 0},
      {16, 1, "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂", 14, 0},
      {25, 1, "Last row", 10, 0},
  };
  // Only the low three bits of a background are expected as colour, so 12 must show as 12 & 7 = 4,
  // and without blinking.
  const int backgrounds[] = {0, 1, 4, 7, 12};
  const std::string digits = "0123456789ABCDEF";
  // Each pair takes two cells and leaves a gap, hence the step of 3. Foreground 10 on the last
  // line gives "A#" at row 7, column 31, with background 4.
  for (int line = 0; line < 5; ++line)
    for (int foreground = 0; foreground < 16; ++foreground)
      expected.push_back({3 + line, 1 + foreground * 3, digits.substr(foreground, 1) + "#", foreground,
                          backgrounds[line] & 7});
  return expected;
}

// Compares just the listed runs; other cells are not looked at. A missing row ends this function
// but not the calling test, because a gtest ASSERT returns only from the function it stands in.
void expect_screen(const TerminalRows& rows, const std::vector<Expected>& expected) {
  for (const auto& want : expected) {
    ASSERT_LE(want.row, static_cast<int>(rows.size()));
    SCOPED_TRACE("row " + std::to_string(want.row) + " column " + std::to_string(want.column));
    std::u8string_view glyphs(reinterpret_cast<const char8_t*>(want.text.data()), want.text.size());
    std::size_t length = 0;
    // Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "╔════╗" has 18 bytes
    // but covers 6 cells.
    for (char8_t byte : glyphs) length += (byte & 0xC0) != 0x80;
    EXPECT_EQ(row_text(rows, want.row, want.column, length), want.text);
    for (std::size_t at = 0; at < length; ++at) {
      const TerminalCell& cell = rows[want.row - 1][want.column - 1 + at];
      EXPECT_EQ(cell.foreground, ansi_of_dos[want.foreground]);
      EXPECT_EQ(cell.background, ansi_of_dos[want.background]);
      EXPECT_EQ(cell.blink, want.blink);
      // Bright foregrounds must arrive as colours 8 to 15, such as DOS 14 as ANSI 11, and not as a
      // dark colour made bold.
      EXPECT_FALSE(cell.bold);
    }
  }
}

bool file_exists(const std::filesystem::path& file) { return std::filesystem::exists(file); }

class Presenter : public ::testing::Test {
 protected:
  void SetUp() override {
    CST_POSIX_ONLY();  // tmux
    // A skip in SetUp keeps the test body from running, so no test here starts a session without
    // tmux.
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed (apt-get install tmux)";
  }

  // Starts the colour screen and waits until it stands.
  void start_colour_screen() {
    // Assigning replaces any session from an earlier call, so a test can start the screen
    // repeatedly. The new session is built before the old one is destroyed.
    session = std::make_unique<TmuxSession>(driver_in_shell("colours driver.pid"), 80, 25);
    ASSERT_TRUE(session->wait_for_text("Last row")) << session->text();
    // The driver writes its number once the screen stands: the file may not be there
    // yet, or not whole.
    const auto pid_file = session->directory() / "driver.pid";
    // The existence check comes first, so the file is not read before it is there; the final
    // newline marks the number as complete.
    ASSERT_TRUE(TmuxSession::wait_for([&] { return file_exists(pid_file) && read_bytes(pid_file).ends_with('\n'); }));
  }

  // The driver has ended and the shell after it reads commands with echo again.
  void expect_terminal_restored(const std::string& status) {
    auto& directory = session->directory();
    ASSERT_TRUE(TmuxSession::wait_for([&] { return file_exists(directory / "mode.after"); })) << session->text();
    EXPECT_EQ(read_bytes(directory / "status"), status + "\n");
    EXPECT_EQ(read_bytes(directory / "mode.after"), read_bytes(directory / "mode.before"));
    EXPECT_TRUE(session->cursor().visible);
    // The typed line holds no 42, so that number shows that the shell ran the command, and the
    // line above it shows that echo is back on.
    session->send_text("echo $((6 * 7))");
    session->send_keys({"Enter"});
    EXPECT_TRUE(session->wait_for_text("$ echo $((6 * 7))\n42\n")) << session->text();
  }

  std::unique_ptr<TmuxSession> session;
};

TEST_F(Presenter, ShowsColoursGlyphsAndTheCursor) {
  start_colour_screen();
  expect_screen(session->capture(), colour_screen());
  TerminalCursor cursor = session->cursor();
  EXPECT_EQ(cursor.row, 20);
  EXPECT_EQ(cursor.column, 10);
  EXPECT_TRUE(cursor.visible);
}

TEST_F(Presenter, SendsALaterOneCellChange) {
  start_colour_screen();
  TerminalRows before = session->capture();
  session->send_keys({"x"});
  // These indexes count from 0, so the cell is row 20, column 40, well away from the cursor at
  // column 10.
  ASSERT_TRUE(TmuxSession::wait_for([&] { return session->capture()[19][39].character == "X"; }));
  TerminalRows after = session->capture();
  EXPECT_EQ(after[19][39].foreground, ansi_of_dos[14]);
  EXPECT_EQ(after[19][39].background, ansi_of_dos[4]);
  // With the one changed cell put back, comparing the whole screens proves that no other cell
  // changed in character or colour.
  after[19][39] = before[19][39];
  EXPECT_EQ(after, before);
  EXPECT_EQ(session->cursor().row, 20);
  EXPECT_EQ(session->cursor().column, 10);
}

TEST_F(Presenter, LeavesTheScreenAndRestoresTheTerminalAtTheEnd) {
  start_colour_screen();
  session->send_keys({"x", "y"});
  expect_terminal_restored("exit 0");
  // The screen stays, moved up by the prompt's line below its last row.
  std::string text = session->text();
  EXPECT_NE(text.find("Last row\n$ "), std::string::npos) << text;
  EXPECT_NE(text.find("Blink Go"), std::string::npos) << text;
}

TEST_F(Presenter, RestoresTheTerminalWhenInterrupted) {
#ifndef _WIN32
  const struct {
    const char* how;
    int signal;
  } interruptions[] = {{"Ctrl-C", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
  for (const auto& interruption : interruptions) {
    SCOPED_TRACE(interruption.how);
    start_colour_screen();
    // Ctrl-C goes in as a key through the terminal, while the other signals go straight to the
    // process whose number the driver wrote.
    if (interruption.signal == SIGINT) {
      session->send_keys({"C-c"});
    } else {
      int pid = std::stoi(read_bytes(session->directory() / "driver.pid"));
      ASSERT_EQ(kill(pid, interruption.signal), 0);
    }
    // 128 plus the signal number is the shell's convention for a process ended by a signal: 130
    // for SIGINT, 143 for SIGTERM, 129 for SIGHUP.
    expect_terminal_restored("exit " + std::to_string(128 + interruption.signal));
  }
#endif
}

TEST_F(Presenter, RedrawsTheVisiblePageAfterAResize) {
  start_colour_screen();
  // Shrinking pushes rows out of the pane; growing again brings back blank rows, until
  // the page is drawn again.
  session->resize(80, 20);
  // Growing back before the pane has shown 20 rows could hide the shrink, and the test would prove
  // nothing about redrawing.
  ASSERT_TRUE(TmuxSession::wait_for([&] { return session->capture().size() == 20; }));
  session->resize(80, 25);
  ASSERT_TRUE(session->wait_for_text("Last row")) << session->text();
  expect_screen(session->capture(), colour_screen());
}

TEST_F(Presenter, RefusesATooSmallTerminal) {
  // start_colour_screen can't be used here, as it waits for a screen that must never appear. The
  // end of the driver is awaited instead.
  session = std::make_unique<TmuxSession>(driver_in_shell("colours driver.pid"), 60, 20);
  ASSERT_TRUE(TmuxSession::wait_for([&] { return file_exists(session->directory() / "mode.after"); }));
  EXPECT_EQ(read_bytes(session->directory() / "status"), "exit 1\n");
  EXPECT_EQ(read_bytes(session->directory() / "driver.err"),
            "console_driver needs a terminal of at least 80 columns and 24 rows; this one has 60 x 20.\n");
  EXPECT_FALSE(file_exists(session->directory() / "driver.pid"));
}

TEST(PresenterWithoutTerminal, RefusesWithAMessage) {
  RunOptions options;
  options.arguments = {"colours", "/dev/null"};
  RunResult result = run(built_program("console_driver"), options);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "console_driver needs a terminal of at least 80 columns and 24 rows; standard output is not a "
            "terminal.\n");
}

TEST(PlainOutput, TheScreenTextWithoutControlSequences) {
  CST_POSIX_ONLY();  // the text follows the locale; on Windows a pipe always gets UTF-8
  const struct {
    const char* locale;
    const char* text;
  } locales[] = {{"C.UTF-8", "Progress → done\n\n\n  ╔═╗\n"}, {"C", "Progress > done\n\n\n  +-+\n"}};
  // In the C locale each glyph gives way to one ASCII character, so the layout keeps its width:
  // "╔═╗" becomes "+-+".
  for (const auto& locale : locales) {
    RunOptions options;
    options.arguments = {"progress"};
    options.environment = {{"LC_ALL", locale.locale}};
    RunResult result = run(built_program("console_driver"), options);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, locale.text) << locale.locale;
  }
}

TEST_F(Presenter, FallsBackToPlainOutputInATooSmallTerminalWhenAskingNothing) {
  session = std::make_unique<TmuxSession>(driver_in_shell("progress"), 60, 20);
  ASSERT_TRUE(TmuxSession::wait_for([&] { return file_exists(session->directory() / "mode.after"); }));
  EXPECT_EQ(read_bytes(session->directory() / "status"), "exit 0\n");
  // The closing "$" is the prompt of the shell that follows, so the wait ends only after the
  // driver's whole output. Comparing from the start of the pane then rules out anything printed
  // before it.
  const std::string shown = "Progress → done\n\n\n  ╔═╗\n$";
  ASSERT_TRUE(session->wait_for_text(shown));
  EXPECT_EQ(session->text().substr(0, shown.size()), shown);
}

TEST_F(Presenter, DecodesTheKeysTheTerminalSends) {
  session = std::make_unique<TmuxSession>("exec " + driver + " keys", 80, 25);
  ASSERT_TRUE(session->wait_for_text("Keys:"));
  session->send_keys({"Up", "Home", "F1", "F12", "Delete", "C-Right", "BSpace", "Enter"});
  // Escape goes alone and its result is awaited, because the same byte opens the sequences of keys
  // such as the arrows, and a key sent right behind it could be read as part of one.
  session->send_keys({"Escape"});
  ASSERT_TRUE(session->wait_for_text("1B\n")) << session->text();
  session->send_keys({"é", "a"});
  ASSERT_TRUE(session->wait_for_text("61\n")) << session->text();
  // One line for each key, in the order sent. Keys without a character give 00 and a second byte,
  // as Up gives 00 48; the others give one byte, with é as 82, its place in code page 437.
  const std::string keys = "Keys:\n00 48\n00 47\n00 3B\n00 86\n00 53\n00 4D\n08\n0D\n1B\n82\n61\n";
  EXPECT_EQ(session->text().substr(0, keys.size()), keys);
}

}  // namespace
}  // namespace cst::e2e
