// colorcst in a real terminal: tmux runs it in an 80 x 25 pane, the test types keys and
// reads the pane back with its colours.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "e2e/support.h"
#include "e2e/tmux_session.h"
#include "testing/scheme_files.h"

namespace cst::e2e {
namespace {

using enum Slot;

// The ANSI colour that shows each DOS colour 0-15.
const int ansi_of_dos[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

class Colorcst : public ::testing::Test {
 protected:
  void SetUp() override {
    CST_POSIX_ONLY();  // tmux
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed (apt-get install tmux)";
    write_bytes(scheme_source_ / "COLORCST.DAT", test::counting_scheme());
  }

  // Whether the editor finds the test's COLORCST.DAT, or none.
  enum class Scheme { given, none };

  // Runs the editor in a pane under a shell that notes the terminal mode before and
  // after and the exit status; mode.after appears only when complete. The shell's own
  // trap lets Ctrl-C reach the editor alone.
  void start(int columns = 80, int rows = 25, Scheme scheme = Scheme::given) {
    const std::string copy_scheme =
        scheme == Scheme::given ? "cp " + (scheme_source_ / "COLORCST.DAT").string() + " .; " : "";
    session = std::make_unique<TmuxSession>(
        "trap : INT; " + copy_scheme + "stty -g > mode.before; " +
            built_program("colorcst").string() +
            " 2> err; echo \"exit $?\" > status; stty -g > mode.now; mv mode.now mode.after",
        columns, rows);
  }

  void start_editing() {
    start();
    ASSERT_TRUE(session->wait_for_text("Press any key to begin")) << session->text();
    session->send_keys({"x"});
    ASSERT_TRUE(session->wait_for_text("move cursor forward")) << session->text();
  }

  const TerminalCell& cell(int row, int column) const { return pane[row - 1][column - 1]; }
  enum class Blink { off, on };
  void expect_cell(int row, int column, const std::string& character, int foreground,
                   int background, Blink blink = Blink::off) const {
    SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
    EXPECT_EQ(cell(row, column).character, character);
    EXPECT_EQ(cell(row, column).foreground, ansi_of_dos[foreground]);
    EXPECT_EQ(cell(row, column).background, ansi_of_dos[background]);
    EXPECT_EQ(cell(row, column).blink, blink == Blink::on);
  }

  // The shell after the editor has written its status and the mode it found.
  std::string status_after_end() const {
    const auto& directory = session->directory();
    EXPECT_TRUE(TmuxSession::wait_for([&] {
      return std::filesystem::exists(directory / "mode.after");
    })) << session->text();
    EXPECT_EQ(read_bytes(directory / "mode.after"), read_bytes(directory / "mode.before"));
    return read_bytes(directory / "status");
  }
  std::string saved_scheme() const { return read_bytes(session->directory() / "COLORCST.DAT"); }

  TempDir scheme_source_;
  std::unique_ptr<TmuxSession> session;
  TerminalRows pane;
};

TEST_F(Colorcst, EditsAndSavesTheScheme) {
  start();
  ASSERT_TRUE(session->wait_for_text("Press any key to begin")) << session->text();
  pane = session->capture();
  expect_cell(7, 26, "╔", 0, 7);
  expect_cell(9, 35, "M", 4, 7);
  expect_cell(12, 50, " ", 7, 0);
  expect_cell(3, 3, " ", 7, 1);
  expect_cell(20, 27, "P", 15, 1);

  session->send_keys({"x"});
  ASSERT_TRUE(session->wait_for_text("move cursor forward")) << session->text();
  pane = session->capture();
  expect_cell(2, 18, "→", 15, 0, Blink::on);
  expect_cell(2, 19, "S", 1, 0);
  expect_cell(2, 32, "←", 15, 0, Blink::on);
  expect_cell(4, 1, "┌", 9, 0);
  expect_cell(7, 49, "E", 2, 0);
  expect_cell(18, 8, "[", 14, 0);

  session->send_keys({"r", "+"});
  ASSERT_TRUE(TmuxSession::wait_for([&] {
    return session->capture()[1][32].foreground == ansi_of_dos[3];
  })) << session->text();
  session->send_keys({"S"});
  ASSERT_TRUE(session->wait_for_text("Are you ready to save <Y/N>?")) << session->text();
  session->send_keys({"y", "Enter"});
  ASSERT_TRUE(session->wait_for_text("COLORCST.DAT has now been saved.")) << session->text();

  EXPECT_EQ(status_after_end(), "exit 0\n");
  EXPECT_EQ(saved_scheme(), test::counting_scheme({{banner_presents, "3"}}));
}

// Keys that are no command, escape sequences and stray bytes included, leave the screen
// as it was: after them, a "+" changes the board name's colour and nothing else.
TEST_F(Colorcst, OtherKeysChangeNothing) {
  start_editing();
  const TerminalRows before = session->capture();
  session->send_keys({"Up", "Down", "Left", "Right", "PageUp", "Home", "F1", "F10", "Delete",
                      "BSpace", "Enter", "Tab", "Escape", "C-z", "C-\\", "x", "?", "7", "é"});
  session->send_text("\x1b[1;5A\x1b[200~123\x1b[201~\x1bO\x1b[999;999H\x1b[M");
  session->send_keys({"+"});
  ASSERT_TRUE(TmuxSession::wait_for([&] {
    return session->capture()[1][18].foreground == ansi_of_dos[2];
  })) << session->text();
  pane = session->capture();
  for (int column = 19; column <= 31; ++column)
    expect_cell(2, column, before[1][column - 1].character, 2, 0);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (row == 2 && column >= 19 && column <= 31) continue;
      ASSERT_EQ(cell(row, column), before[row - 1][column - 1]) << row << ", " << column;
    }
  }
}

TEST_F(Colorcst, CtrlCLeavesWithoutSaving) {
  start_editing();
  session->send_keys({"+"});
  ASSERT_TRUE(TmuxSession::wait_for([&] {
    return session->capture()[1][18].foreground == ansi_of_dos[2];
  })) << session->text();
  session->send_keys({"C-c"});
  EXPECT_EQ(status_after_end(), "exit 130\n");
  EXPECT_EQ(saved_scheme(), test::counting_scheme());
}

// The report goes to standard error (a file here), the prompt stays on the terminal.
TEST_F(Colorcst, FailureIsReportedOnStandardErrorAfterTheTerminalIsRestored) {
  write_bytes(scheme_source_ / "COLORCST.DAT", test::counting_scheme_without_last_slot());
  start();
  ASSERT_TRUE(session->wait_for_text("Press any key to begin")) << session->text();
  session->send_keys({"x"});
  ASSERT_TRUE(session->wait_for_text("Hit any key to return to system")) << session->text();
  EXPECT_EQ(session->text().find("Input past end of file"), std::string::npos) << session->text();
  session->send_keys({"x"});
  EXPECT_EQ(status_after_end(), "exit 1\n");
  EXPECT_EQ(read_bytes(session->directory() / "err"),
            "\nInput past end of file in colorcst reading COLORCST.DAT\n");
}

TEST_F(Colorcst, RefusesATooSmallWindow) {
  start(79, 25);
  EXPECT_EQ(status_after_end(), "exit 1\n");
  EXPECT_EQ(
      read_bytes(session->directory() / "err"),
      "colorcst needs a terminal of at least 80 columns and 24 rows; this one has 79 x 25.\n");
  EXPECT_EQ(saved_scheme(), test::counting_scheme());
}

// A new board has no COLORCST.DAT yet: the editor shows the sample board's colours, and
// the save writes the file.
TEST_F(Colorcst, StartsWithoutASchemeFromTheSampleBoardsAndTheSaveCreatesIt) {
  start(80, 25, Scheme::none);
  ASSERT_TRUE(session->wait_for_text("Press any key to begin")) << session->text();
  session->send_keys({"x"});
  ASSERT_TRUE(session->wait_for_text("move cursor forward")) << session->text();
  pane = session->capture();
  expect_cell(2, 19, "S", 14, 0);
  expect_cell(4, 1, "┌", 11, 0);
  EXPECT_FALSE(std::filesystem::exists(session->directory() / "COLORCST.DAT"));
  session->send_keys({"S"});
  ASSERT_TRUE(session->wait_for_text("Are you ready to save <Y/N>?")) << session->text();
  session->send_keys({"y", "Enter"});
  ASSERT_TRUE(session->wait_for_text("COLORCST.DAT has now been saved.")) << session->text();
  EXPECT_EQ(status_after_end(), "exit 0\n");
  EXPECT_EQ(saved_scheme(), read_bytes(CST_SOURCE_DIR "/examples/board/COLORCST.DAT"));
}

// Arguments are answered before the editor looks for a terminal or the scheme.
TEST(ColorcstArguments, AnswersHelpAndVersionAndRefusesOtherArguments) {
  const struct {
    std::string argument;
    int exit_code;
    std::string out_start, err_start;
  } cases[] = {
      {"--help", 0, "usage: colorcst [-C DIR]\n", ""},
      {"--version", 0, "colorcst " CST_VERSION "\n", ""},
      {"COLORCST.DAT", 2, "", "colorcst: unknown or incomplete argument 'COLORCST.DAT'\nusage: colorcst [-C DIR]\n"},
      {"-", 2, "", "colorcst: unknown or incomplete argument '-'\nusage: colorcst [-C DIR]\n"},
      {"-C", 2, "", "colorcst: unknown or incomplete argument '-C'\n"},
      {"-C/no/such/dir", 1, "", "colorcst: Path not found in changing to /no/such/dir\n"},
  };
  TempDir board;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    RunOptions options;
    options.arguments = {c.argument};
    options.directory = board.path();
    expect_answer(run(built_program("colorcst"), options), c.exit_code, c.out_start, c.err_start);
    EXPECT_TRUE(std::filesystem::is_empty(board.path()));
  }
}

}  // namespace
}  // namespace cst::e2e
