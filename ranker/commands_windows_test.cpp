/*
 * Puts a probe program in the interpreter's place to check what run_command passes on and hands
 * back, then checks that this_program() finds the running test binary.
 */
#include <gtest/gtest.h>

#include "ranker/commands.h"
#include "ranker/process.h"
#include "ranker/rank_line.h"
#include "ranker/test_board.h"

namespace cst {
namespace {

using test::ScopedEnvironment;

// As cmd.exe takes it: the command line holds the command after the switch unchanged.
TEST(RunCommand, PassesSlashCAndTheCommandAsTheCommandLineAndGivesTheExitCodeAndComplaint) {
  test::BoardDirectory board;
  // Set before run_command, which reads COMSPEC anew at each call.
  const ScopedEnvironment comspec("COMSPEC", CST_BIN_DIR "/interpreter_probe.exe");
  const ScopedEnvironment probe("CST_PROBE", "passed on");
  const CommandResult result = run_command(sort_command);
  EXPECT_EQ(test::read_bytes("arguments"), "/C SORT /R /+26 <RANK.DAT >RANK2.DAT|passed on|");
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(result.complaint, "more noise");
  // Needs no EXPECT: check_interpreter reports by throwing, and an escaping Failure fails the
  // test.
  check_interpreter(sort_command);
}

TEST(ThisProgram, IsTheFileOfTheRunningProgram) {
  const auto self = this_program();
  ASSERT_TRUE(self);
  EXPECT_EQ(self->filename(), "ranker_tests.exe");
  EXPECT_TRUE(std::filesystem::is_regular_file(*self));
}

}  // namespace
}  // namespace cst
