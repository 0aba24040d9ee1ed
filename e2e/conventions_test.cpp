// What all four programs do alike, as Unix programs do: text from outside shown with its
// control bytes escaped, "--" before operands that start with a dash, and a failed write
// to standard output that ends them with exit code 1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/support.h"

namespace cst::e2e {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// An argument that sets the terminal's title and rings its bell when echoed raw.
const std::string title_and_bell = "no\x1b]0;t\asuch";
const std::string title_and_bell_escaped = "no\\033]0;t\\007such";

struct Call {
  std::string program;
  std::vector<std::string> arguments;
  int exit_code;
};

RunResult call(const Call& c, const TempDir& dir) {
  RunOptions options;
  options.arguments = c.arguments;
  options.directory = dir.path();
  options.unset_environment = {"COMSPEC"};
  return run(built_program(c.program), options);
}

// The control bytes of `text` other than its line ends.
std::string control_bytes(const std::string& text) {
  std::string found;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) < 32 && c != '\n') || c == 127) found += c;
  return found;
}

// Refusals, failure reports and the places they name show what the terminal would
// otherwise act on.
TEST(Conventions, MessagesShowTheControlBytesOfOutsideTextEscaped) {
  const Call calls[] = {
      {"morcst", {title_and_bell}, 2},
      {"morcst", {"-C", title_and_bell}, 1},
      {"colorcst", {"--" + title_and_bell}, 2},
      {"colorcst", {"-C", title_and_bell}, 1},
      {"bbsview", {title_and_bell}, 1},
      {"bbsview", {"--format=" + title_and_bell, "RANKING.BBS"}, 2},
      {"dosshell", {title_and_bell}, 2},
      {"dosshell", {"/C", "DEL " + title_and_bell}, 1},
      {"dosshell", {"/C", "SORT <" + title_and_bell}, 1},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.program + " " + c.arguments.front());
    TempDir dir;
    const RunResult result = call(c, dir);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_THAT(result.err, HasSubstr(title_and_bell_escaped));
    EXPECT_EQ(control_bytes(result.err), "");
  }
}

// A name from the board's files too: here the display screen that a dry run names.
// Windows takes no control byte in a file name.
TEST(Conventions, TheDryRunNamesTheDisplayScreenWithItsControlBytesEscaped) {
  CST_POSIX_ONLY();
  TempDir board, scratch;
  fs::copy(fs::path(CST_SOURCE_DIR) / "examples/board", board.path());
  std::string config = read_bytes(board / "MORCST.CFG");
  config.replace(config.find("\r\nRANKING\r\n"), 11, "\r\nRANK\x1b[5mING\r\n");
  write_bytes(board / "MORCST.CFG", config);
  RunOptions options;
  options.arguments = {"--dry-run"};
  options.directory = board.path();
  options.unset_environment = {"COMSPEC"};
  for (const char* variable : {"TMPDIR", "TMP", "TEMP"}) options.environment[variable] = scratch.path().string();
  const RunResult result = run(built_program("morcst"), options);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_THAT(result.out, ::testing::EndsWith("\ndisplay screen: RANK\\033[5mING.BBS (not written)\n"));
}

// What stands after "--" is an operand, even where it looks like an option.
TEST(Conventions, DoubleDashEndsTheOptions) {
  TempDir dir;
  write_bytes(dir / "-name.BBS", "@X0EHello\r\n");
  write_bytes(dir / "-X.DAT", "x\r\n");
  const Call viewing{"bbsview", {"--format=text", "--", "-name.BBS"}, 0};
  RunResult result = call(viewing, dir);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "Hello\n");

  EXPECT_EQ(call({"dosshell", {"--", "/C", "DEL -X.DAT"}, 0}, dir).exit_code, 0);
  EXPECT_FALSE(fs::exists(dir / "-X.DAT"));

  const Call options_as_operands[] = {
      {"morcst", {"--", "--check"}, 2},
      {"colorcst", {"--", "--help"}, 2},
  };
  for (const Call& c : options_as_operands) {
    SCOPED_TRACE(c.program);
    result = call(c, dir);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr(c.program + ": unknown or incomplete argument '" + c.arguments.back() + "'\n"));
  }
}

// /dev/full takes nothing: every write to it fails with ENOSPC.
TEST(Conventions, AFailedWriteToStandardOutputEndsWithExitCode1AndSaysSo) {
  CST_POSIX_ONLY();
  TempDir board, scratch;
  fs::copy(fs::path(CST_SOURCE_DIR) / "examples/board", board.path());
  write_bytes(board / "RANKING.BBS", "@X0EHello\r\n");
  // The run's report starts with a line break, as every failure of a run does; the
  // sample board's damaged record is warned of before it.
  const std::string warned = "morcst: warning: USERS.DAT: 1 record has findings; morcst --check lists them\n";
  const struct {
    std::string program;
    std::vector<std::string> arguments;
    std::string err;
    int exit_code = 1;
  } cases[] = {
      {"morcst", {}, warned + "\nDisk full in morcst writing standard output\n"},
      {"morcst", {"--check"}, "morcst: Disk full in writing standard output\n", 2},
      {"morcst", {"--dry-run"}, warned + "\nDisk full in morcst writing standard output\n"},
      {"morcst", {"--help"}, "morcst: Disk full in writing standard output\n"},
      {"colorcst", {"--version"}, "colorcst: Disk full in writing standard output\n"},
      {"dosshell", {"--help"}, "dosshell: Disk full in writing standard output\n"},
      {"dosshell", {"/C", "SORT <DONTRANK.DAT"}, "Disk full in dosshell writing standard output\n"},
      {"bbsview", {"RANKING.BBS"}, "bbsview: Disk full in writing the screen\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program + " " + (c.arguments.empty() ? "" : c.arguments.front()));
    RunOptions options;
    options.arguments = {"-c", "exec \"$0\" \"$@\" > /dev/full", built_program(c.program).string()};
    options.arguments.insert(options.arguments.end(), c.arguments.begin(), c.arguments.end());
    options.directory = board.path();
    options.environment = {{"TMPDIR", scratch.path().string()}};  // the dry run's
    options.unset_environment = {"COMSPEC"};
    const RunResult result = run("/bin/sh", options);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.err, c.err);
  }
}

}  // namespace
}  // namespace cst::e2e
