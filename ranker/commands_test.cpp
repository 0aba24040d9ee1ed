#include "ranker/commands.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <vector>

#include "common/system/failure.h"
#include "ranker/process.h"
#include "ranker/rank_line.h"
#include "ranker/test_board.h"

namespace cst {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnvironment;

// An installation's tree: PREFIX/bin for the programs and, on Linux,
// PREFIX/libexec/callerstandings for the stand-in; each made only for its owner to change.
struct InstalledTree {
  test::TempDir prefix;
  fs::path programs = prefix / "bin";
  fs::path morcst = programs / "morcst";
  fs::path libexec = prefix / "libexec";
  fs::path installed_directory = libexec / "callerstandings";
  fs::path installed = installed_directory / stand_in_file_name;
  fs::path beside = programs / stand_in_file_name;

  InstalledTree() {
    fs::create_directories(programs);
    fs::permissions(programs, fs::perms(0755));
  }
  void put_installed() {
    fs::create_directories(installed_directory);
    fs::permissions(libexec, fs::perms(0755));
    fs::permissions(installed_directory, fs::perms(0755));
    put(installed);
  }
  static void put(const fs::path& stand_in) {
    test::write_bytes(stand_in, "#!/bin/sh\n");
    fs::permissions(stand_in, fs::perms(0755));
  }
};

// The failure of command_interpreter(comspec, self), or what it gave.
std::string failure_of(const char* comspec, const std::optional<fs::path>& self) {
  try {
    return "no failure but " + command_interpreter(comspec, self).string();
  } catch (const Failure& failure) {
    return failure.what();
  }
}

TEST(CommandInterpreter, IsComspecOrTheStandInInstalledWithThisProgramAndNeverOneInTheCurrentDirectory) {
  InstalledTree tree;
  test::InDirectory board(tree.prefix.path());
  InstalledTree::put(tree.prefix.path() / stand_in_file_name);
  EXPECT_EQ(command_interpreter("/somewhere/command", std::nullopt), "/somewhere/command");
  EXPECT_EQ(command_interpreter("", tree.morcst), "");
  EXPECT_EQ(failure_of(nullptr, std::nullopt).find("Path not found in finding dosshell: "), 0u);
  EXPECT_NE(failure_of(nullptr, std::nullopt).find("set COMSPEC"), std::string::npos);

  // A copy of morcst without its stand-in says where it looked.
#ifdef _WIN32
  const std::string looked_in = tree.programs.string();
#else
  const std::string looked_in = tree.installed_directory.string() + " and " + tree.programs.string();
#endif
  EXPECT_EQ(failure_of(nullptr, tree.morcst),
            "File not found in finding dosshell: looked in " + looked_in + "; set COMSPEC to the command interpreter");
  InstalledTree::put(tree.beside);
  EXPECT_EQ(command_interpreter(nullptr, tree.morcst), tree.beside);
}

// The installed place comes first on Linux; on Windows a folder above the program is
// anyone's to make, so only the one beside it counts.
TEST(CommandInterpreter, IsTheInstalledStandInBeforeTheOneBesideThisProgram) {
  InstalledTree tree;
  tree.put_installed();
#ifdef _WIN32
  EXPECT_EQ(failure_of(nullptr, tree.morcst).find("File not found"), 0u);
  InstalledTree::put(tree.beside);
  EXPECT_EQ(command_interpreter(nullptr, tree.morcst), tree.beside);
#else
  EXPECT_EQ(command_interpreter(nullptr, tree.morcst), tree.installed);
  InstalledTree::put(tree.beside);
  EXPECT_EQ(command_interpreter(nullptr, tree.morcst), tree.installed);
#endif
}

// A neighbour may make /tmp/libexec/callerstandings/dosshell for a morcst in /tmp/x: an
// installed stand-in counts only where nobody but root and the owner of morcst's
// directory may change it or a directory on its way.
std::string refusal(const fs::path& part, const InstalledTree& tree) {
  return "Permission denied in finding dosshell: " + part.string() +
         " is a symbolic link or others than root and the owner of " + tree.programs.string() +
         " may change it; set COMSPEC to the command interpreter";
}

TEST(CommandInterpreter, RefusesAnInstalledStandInThatOthersMayChange) {
  CST_POSIX_ONLY();
  const struct {
    std::string what;
    fs::path InstalledTree::*part;
    fs::perms mode;
  } cases[] = {
      {"a libexec directory that everyone may write", &InstalledTree::libexec, fs::perms(0777)},
      {"a directory of its own that its group may write", &InstalledTree::installed_directory, fs::perms(0775)},
      {"a stand-in that others may write", &InstalledTree::installed, fs::perms(0757)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InstalledTree tree;
    tree.put_installed();
    InstalledTree::put(tree.beside);
    fs::permissions(tree.*c.part, c.mode);
    EXPECT_EQ(failure_of(nullptr, tree.morcst), refusal(tree.*c.part, tree));
  }
  InstalledTree tree;
  tree.put_installed();
  fs::remove(tree.installed);
  InstalledTree::put(tree.beside);
  fs::create_symlink(tree.beside, tree.installed);
  EXPECT_EQ(failure_of(nullptr, tree.morcst), refusal(tree.installed, tree)) << "a symbolic link in its place";
}

// Of another user than root and the owner of morcst's directory, who may be root too.
TEST(CommandInterpreter, RefusesAnInstalledStandInOfAnotherUser) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
  InstalledTree tree;
  tree.put_installed();
  const fs::path parts[] = {tree.installed, tree.installed_directory, tree.libexec};
  for (const fs::path& part : parts) {
    ASSERT_EQ(::lchown(part.c_str(), test::nobody, test::nobody), 0);
    EXPECT_EQ(failure_of(nullptr, tree.morcst), refusal(part, tree));
    ASSERT_EQ(::lchown(part.c_str(), 0, 0), 0);
  }
  // A tree that is all the owner's of morcst's directory, who is not root.
  for (const fs::path& part : parts) ASSERT_EQ(::lchown(part.c_str(), test::nobody, test::nobody), 0);
  ASSERT_EQ(::lchown(tree.programs.c_str(), test::nobody, test::nobody), 0);
  EXPECT_EQ(command_interpreter(nullptr, tree.morcst), tree.installed);
  // Root's tree, for a morcst whose directory is another user's.
  for (const fs::path& part : parts) ASSERT_EQ(::lchown(part.c_str(), 0, 0), 0);
  EXPECT_EQ(command_interpreter(nullptr, tree.morcst), tree.installed);
#endif
}

// Its SORT orders by the locale and not stably; any other interpreter is taken as named.
TEST(CommandInterpreter, PassesOverWindowsOwnCmdExeForTheStandIn) {
  InstalledTree tree;
  InstalledTree::put(tree.beside);
  for (const char* comspec : {"C:\\WINDOWS\\system32\\cmd.exe", "C:\\Windows\\System32\\CMD.EXE", "cmd.exe",
                              "/mnt/c/Windows/System32/Cmd.Exe"})
    EXPECT_EQ(command_interpreter(comspec, tree.morcst), tree.beside) << comspec;
  for (const char* comspec : {"C:\\4DOS\\4NT.EXE", "C:\\TOOLS\\mycmd.exe", "C:\\cmd.exe\\shell.exe", "cmd"})
    EXPECT_EQ(command_interpreter(comspec, tree.morcst), comspec);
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
void expect_neither_starts(const std::string& comspec, std::string_view message) {
  const ScopedEnvironment setting("COMSPEC", comspec);
  std::vector<std::function<void()>> attempts = {[] { check_interpreter(delete_rank_command); }};
  if (!test::running_under_qemu_user()) attempts.push_back([] { run_command(delete_rank_command); });
  for (const auto& attempt : attempts) {
    try {
      attempt();
      ADD_FAILURE() << comspec << " started";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), message) << comspec;
      EXPECT_EQ(failure.place(), "starting " + comspec + " for DEL RANK.DAT");
    }
  }
}

TEST(RunCommand, AnInterpreterThatIsNotThereIsFileNotFoundOneThatCannotStartIllegalFunctionCallAndSoIsItsCheck) {
  test::BoardDirectory board;
  test::write_bytes("not-a-program", "plain text");
  for (const std::string comspec : {"/nonexistent/interpreter", "missing"})
    expect_neither_starts(comspec, message::file_not_found);
  for (const std::string comspec : {"not-a-program", "."})
    expect_neither_starts(comspec, message::illegal_function_call);
  if (test::running_under_qemu_user()) GTEST_SKIP() << start_unseen_under_qemu;
}

TEST(RunCommand, AnEmptyComspecNamesNoFile) {
  CST_POSIX_ONLY();  // an empty environment variable is none on Windows
  test::BoardDirectory board;
  expect_neither_starts("", message::file_not_found);
  if (test::running_under_qemu_user()) GTEST_SKIP() << start_unseen_under_qemu;
}

}  // namespace
}  // namespace cst
