#include "ranker/commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "common/failure.h"
#include "ranker/process.h"
#include "ranker/test_board.h"

namespace cst {
namespace {

using test::ScopedEnvironment;

TEST(CommandInterpreter, IsComspecOrTheStandInBesideThisProgramAndNeverOneInTheCurrentDirectory) {
  const std::filesystem::path stand_in = std::filesystem::path("/opt/bin") / stand_in_file_name;
  EXPECT_EQ(command_interpreter("/somewhere/command", std::nullopt), "/somewhere/command");
  EXPECT_EQ(command_interpreter("", "/opt/bin/morcst"), "");
  EXPECT_EQ(command_interpreter(nullptr, "/opt/bin/morcst"), stand_in);
  try {
    command_interpreter(nullptr, std::nullopt);
    ADD_FAILURE() << "an interpreter without knowing where this program is";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), "Path not found");
    EXPECT_NE(failure.place().find("set COMSPEC"), std::string::npos) << failure.place();
  }
}

// Its SORT orders by the locale and not stably; any other interpreter is taken as named.
TEST(CommandInterpreter, PassesOverWindowsOwnCmdExeForTheStandIn) {
  const std::filesystem::path stand_in = std::filesystem::path("/opt/bin") / stand_in_file_name;
  for (const char* comspec : {"C:\\WINDOWS\\system32\\cmd.exe", "C:\\Windows\\System32\\CMD.EXE", "cmd.exe",
                              "/mnt/c/Windows/System32/Cmd.Exe"})
    EXPECT_EQ(command_interpreter(comspec, "/opt/bin/morcst"), stand_in) << comspec;
  for (const char* comspec : {"C:\\4DOS\\4NT.EXE", "C:\\TOOLS\\mycmd.exe", "C:\\cmd.exe\\shell.exe", "cmd"})
    EXPECT_EQ(command_interpreter(comspec, "/opt/bin/morcst"), comspec);
}

TEST(RunCommand, PassesSlashCAndTheCommandAsOneArgumentAndGivesTheExitCodeAndComplaint) {
  CST_POSIX_ONLY();  // commands_windows_test.cpp passes a command line instead
  test::BoardDirectory board;
  test::write_bytes("interpreter",
                   "#!/bin/sh\n"
                   "printf '%s|' \"$#\" \"$1\" \"$2\" \"$CST_PROBE\" > arguments\n"
                   "echo noise; echo more noise >&2\n"
                   "exit 3\n");
  std::filesystem::permissions("interpreter", std::filesystem::perms::owner_all);
  const ScopedEnvironment comspec("COMSPEC", (board.path() / "interpreter").string());
  const ScopedEnvironment probe("CST_PROBE", "passed on");
  const CommandResult result = run_command(sort_command);
  EXPECT_EQ(test::read_bytes("arguments"), "2|/C|SORT /R /+26 <RANK.DAT >RANK2.DAT|passed on|");
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(result.complaint, "more noise");
}

constexpr char start_unseen_under_qemu[] = "qemu-user starts a program by fork and exec: a start that fails is "
                                           "not seen; only the check before a run was tried";

// The check before a run fails alike, so that the run fails before it changes anything.
void expect_neither_starts(const std::string& comspec) {
  const ScopedEnvironment setting("COMSPEC", comspec);
  std::vector<std::function<void()>> attempts = {[] { check_interpreter(delete_rank_command); }};
  if (!test::running_under_qemu_user()) attempts.push_back([] { run_command(delete_rank_command); });
  for (const auto& attempt : attempts) {
    try {
      attempt();
      ADD_FAILURE() << comspec << " started";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), "Illegal function call") << comspec;
      EXPECT_EQ(failure.place(), "starting " + comspec + " for DEL RANK.DAT");
    }
  }
}

TEST(RunCommand, AnInterpreterThatCannotStartIsIllegalFunctionCallAndSoIsItsCheck) {
  test::BoardDirectory board;
  test::write_bytes("not-a-program", "plain text");
  for (const std::string comspec : {"/nonexistent/interpreter", "not-a-program", "."}) expect_neither_starts(comspec);
  if (test::running_under_qemu_user()) GTEST_SKIP() << start_unseen_under_qemu;
}

TEST(RunCommand, AnEmptyComspecIsIllegalFunctionCall) {
  CST_POSIX_ONLY();  // an empty environment variable is none on Windows
  test::BoardDirectory board;
  expect_neither_starts("");
  if (test::running_under_qemu_user()) GTEST_SKIP() << start_unseen_under_qemu;
}

}  // namespace
}  // namespace cst
