#pragma once
// What the end-to-end tests share: running a built program in a temporary board
// directory and reading and writing its files as bytes.

#ifndef _WIN32
#include <sys/types.h>
#endif

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testing/file_test_support.h"

namespace cst::e2e {

// Temporary directories, files as bytes and lines joined with CR LF, shared with the
// unit tests.
using test::crlf_lines;
using test::InDirectory;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

// What a program wrote. The C library on Windows writes text with CR LF line ends, so
// there standard error, and standard output unless it is asked for as its bytes, come
// back with LF line ends as on Linux.
struct RunResult {
  int exit_code = -1;  // 128 + n after signal n
  std::string out;
  std::string err;
};

struct RunOptions {
  std::vector<std::string> arguments;
  std::filesystem::path directory;                 // empty: the current one
  std::map<std::string, std::string> environment;  // set on top of this process's
  std::vector<std::string> unset_environment;      // on Windows in any letter case
  std::string input;  // standard input (a pipe)
  bool output_bytes = false;  // standard output as its bytes, not as text
};

// A program that start() has started, until wait_for() has its exit code: its process
// id, on Windows its process handle.
#ifdef _WIN32
using ChildProcess = void*;
#else
using ChildProcess = pid_t;
#endif

// The path of a program built into build/bin ("name.exe" on Windows).
std::filesystem::path built_program(const std::string& name);

// Copies the built program `name` into `directory` and gives the copy's path. Under
// qemu-user the program for the target comes along, which the built program's script
// runs from beside itself.
std::filesystem::path copy_built_program(const std::string& name, const std::filesystem::path& directory);

#ifndef _WIN32
// Copies the built programs `names` into `directory`/bin and gives the path of the first
// copy, the others lying beside it as installed programs do. A program run as another
// user may not reach the build tree (a checkout in a private home directory), but
// reaches a test's own temporary directory: `directory` is opened to everyone.
std::filesystem::path copy_for_another_user(const std::filesystem::path& directory,
                                            const std::vector<std::string>& names);
#endif

// The program `name` in a folder of PATH, or an empty path when none has it.
std::filesystem::path program_on_path(const std::string& name);

// Runs `program` and waits for it; standard output and error are pipes.
RunResult run(const std::filesystem::path& program, const RunOptions& options = {});

// Starts `program` without waiting for it, standard input and output on the null device
// (`options.input` is not used); wait_for() gives its exit code.
ChildProcess start(const std::filesystem::path& program, const RunOptions& options = {});
int wait_for(ChildProcess child);

// The text of this system where a program says a thing differently on Linux and on
// Windows only because the systems differ.
std::string linux_or_windows(const std::string& on_linux, const std::string& on_windows);

// Checks a program's exit code and how its standard output and error begin; an empty
// beginning stands for no output at all.
void expect_answer(const RunResult& result, int exit_code, const std::string& out_start,
                   const std::string& err_start);

// The environment of a program that run() or start() starts: `inherited` ("NAME=value"
// each, as this process has it) with the changes that `options` asks for.
std::vector<std::string> child_environment(const std::vector<std::string>& inherited, const RunOptions& options);

}  // namespace cst::e2e
