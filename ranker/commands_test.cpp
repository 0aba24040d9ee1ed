#include "ranker/commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "common/failure.h"
#include "ranker/test_board.h"

namespace cst {
namespace {

// Sets or unsets COMSPEC for one test.
class Comspec {
 public:
  explicit Comspec(const char* value) {
    if (const char* old = std::getenv("COMSPEC")) old_ = old;
    value ? setenv("COMSPEC", value, 1) : unsetenv("COMSPEC");
  }
  ~Comspec() { old_ ? setenv("COMSPEC", old_->c_str(), 1) : unsetenv("COMSPEC"); }
  Comspec(const Comspec&) = delete;
  Comspec& operator=(const Comspec&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(CommandInterpreter, IsComspecOrTheStandInBesideThisProgramAndNeverOneInTheCurrentDirectory) {
  EXPECT_EQ(command_interpreter("/somewhere/command", std::nullopt), "/somewhere/command");
  EXPECT_EQ(command_interpreter("", "/opt/bin/morcst"), "");
  EXPECT_EQ(command_interpreter(nullptr, "/opt/bin/morcst"), "/opt/bin/dosshell");
  try {
    command_interpreter(nullptr, std::nullopt);
    ADD_FAILURE() << "an interpreter without knowing where this program is";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), "Path not found");
    EXPECT_NE(failure.place().find("set COMSPEC"), std::string::npos) << failure.place();
  }
}

TEST(RunCommand, PassesSlashCAndTheCommandAsOneArgumentAndGivesTheExitCodeAndComplaint) {
  test::BoardDirectory board;
  test::write_bytes("interpreter",
                   "#!/bin/sh\n"
                   "printf '%s|' \"$#\" \"$1\" \"$2\" \"$CST_PROBE\" > arguments\n"
                   "echo noise; echo more noise >&2\n"
                   "exit 3\n");
  std::filesystem::permissions("interpreter", std::filesystem::perms::owner_all);
  Comspec comspec((board.path() / "interpreter").c_str());
  setenv("CST_PROBE", "passed on", 1);
  const CommandResult result = run_command(sort_command);
  unsetenv("CST_PROBE");
  EXPECT_EQ(test::read_bytes("arguments"), "2|/C|SORT /R /+26 <RANK.DAT >RANK2.DAT|passed on|");
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(result.complaint, "more noise");
}

// The check before a run fails alike, so that the run fails before it changes anything.
TEST(RunCommand, AnInterpreterThatCannotStartIsIllegalFunctionCallAndSoIsItsCheck) {
  test::BoardDirectory board;
  test::write_bytes("not-a-program", "plain text");
  const std::function<void()> attempts[] = {[] { run_command(delete_rank_command); },
                                            [] { check_interpreter(delete_rank_command); }};
  for (const std::string program : {"/nonexistent/interpreter", "not-a-program", "", "."}) {
    Comspec comspec(program.c_str());
    for (const auto& attempt : attempts) {
      try {
        attempt();
        ADD_FAILURE() << program << " started";
      } catch (const Failure& failure) {
        EXPECT_EQ(failure.message(), "Illegal function call") << program;
        EXPECT_EQ(failure.place(), "starting " + program + " for DEL RANK.DAT");
      }
    }
  }
}

}  // namespace
}  // namespace cst
