#include "ranker/commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

TEST(CommandInterpreter, IsComspecOrTheStandInBesideThisProgram) {
  {
    Comspec comspec("/somewhere/command");
    EXPECT_EQ(command_interpreter(), "/somewhere/command");
  }
  Comspec comspec(nullptr);
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(command_interpreter(), self.parent_path() / "dosshell");
}

TEST(RunCommand, PassesSlashCAndTheCommandAsOneArgumentWithTheEnvironment) {
  test::BoardDirectory board;
  test::write_bytes("interpreter",
                   "#!/bin/sh\n"
                   "printf '%s|' \"$#\" \"$1\" \"$2\" \"$CST_PROBE\" > arguments\n"
                   "echo noise; echo more noise >&2\n"
                   "exit 3\n");
  std::filesystem::permissions("interpreter", std::filesystem::perms::owner_all);
  Comspec comspec((board.path() / "interpreter").c_str());
  setenv("CST_PROBE", "passed on", 1);
  run_command(sort_command);
  unsetenv("CST_PROBE");
  EXPECT_EQ(test::read_bytes("arguments"), "2|/C|SORT /R /+26 <RANK.DAT >RANK2.DAT|passed on|");
}

TEST(RunCommand, AnInterpreterThatCannotStartIsIllegalFunctionCall) {
  test::BoardDirectory board;
  test::write_bytes("not-a-program", "plain text");
  for (const std::string program : {"/nonexistent/interpreter", "not-a-program", ""}) {
    Comspec comspec(program.c_str());
    try {
      run_command(delete_rank_command);
      ADD_FAILURE() << program << " started";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), "Illegal function call") << program;
      EXPECT_NE(failure.place().find("DEL RANK.DAT"), std::string::npos) << failure.place();
    }
  }
}

}  // namespace
}  // namespace cst
