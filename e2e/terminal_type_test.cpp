// morcst and colorcst on a terminal whose TERM says it takes no VT sequences ("dumb"),
// or that has no TERM at all: not one control sequence reaches it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "e2e/support.h"
#include "e2e/tmux_session.h"

namespace cst::e2e {
namespace {

namespace fs = std::filesystem;

// The two ways of saying nothing about the terminal, as env(1) words them.
const std::string terminal_types[] = {"TERM=dumb", "-u TERM"};

class TerminalType : public ::testing::Test {
 protected:
  void SetUp() override {
    CST_POSIX_ONLY();  // tmux
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed (apt-get install tmux)";
  }

  // Runs `program` in a pane, its environment changed by `terminal_type`, once the board
  // is in place and the pane's output is being recorded; gives its exit status.
  std::string run_in_pane(const std::string& program, const std::string& terminal_type,
                          const fs::path& board = {}) {
    session = std::make_unique<TmuxSession>("read go; env -u COMSPEC " + terminal_type + " " +
                                                built_program(program).string() +
                                                " 2> err; echo \"exit $?\" > status.new; mv status.new status",
                                            80, 25);
    const fs::path& directory = session->directory();
    if (!board.empty()) fs::copy(board, directory);
    session->record_output(directory / "output");
    session->send_keys({"Enter"});
    EXPECT_TRUE(TmuxSession::wait_for([&] {
      return fs::exists(directory / "status") && fs::exists(directory / "output");
    })) << session->text();
    return read_bytes(directory / "status");
  }

  std::string file(const std::string& name) const { return read_bytes(session->directory() / name); }

  std::unique_ptr<TmuxSession> session;
};

// The progress comes as the plain text of its screen, at the end, as without a terminal.
TEST_F(TerminalType, MorcstWritesItsProgressAsPlainText) {
  for (const std::string& terminal_type : terminal_types) {
    SCOPED_TRACE(terminal_type);
    EXPECT_EQ(run_in_pane("morcst", terminal_type, fs::path(CST_SOURCE_DIR) / "examples/board"), "exit 0\n");
    // The sample board's damaged record is warned of, on standard error alone.
    EXPECT_EQ(file("err"), "morcst: warning: USERS.DAT: 1 record has findings; morcst --check lists them\n");
    ASSERT_TRUE(TmuxSession::wait_for([&] {
      return file("output").find("Deleting temporary files ...") != std::string::npos;
    })) << file("output");
    EXPECT_EQ(file("output").find('\x1b'), std::string::npos) << file("output");
  }
}

TEST_F(TerminalType, ColorcstRefusesToStart) {
  const struct {
    std::string terminal_type, refusal;
  } cases[] = {
      {"TERM=dumb", "colorcst needs a terminal that takes VT sequences; TERM is dumb.\n"},
      {"-u TERM", "colorcst needs a terminal that takes VT sequences; TERM is not set.\n"},
      {"TERM=", "colorcst needs a terminal that takes VT sequences; TERM is not set.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.terminal_type);
    EXPECT_EQ(run_in_pane("colorcst", c.terminal_type), "exit 1\n");
    EXPECT_EQ(file("err"), c.refusal);
    EXPECT_FALSE(fs::exists(session->directory() / "COLORCST.DAT"));
    EXPECT_EQ(file("output").find('\x1b'), std::string::npos) << file("output");
  }
}

}  // namespace
}  // namespace cst::e2e
