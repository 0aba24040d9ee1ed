#pragma once
// What the end-to-end tests share: running a built program in a temporary board
// directory and reading and writing its files as bytes.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/file_test_support.h"

namespace cst::e2e {

// Temporary directories and files as bytes, shared with the unit tests.
using test::InDirectory;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

struct RunResult {
  int exit_code = -1;  // 128 + n after signal n
  std::string out;
  std::string err;
};

struct RunOptions {
  std::vector<std::string> arguments;
  std::filesystem::path directory;                 // empty: the current one
  std::map<std::string, std::string> environment;  // set on top of this process's
  std::vector<std::string> unset_environment;
  std::string input;  // standard input (a pipe)
};

// The path of a program built into build/bin.
std::filesystem::path built_program(const std::string& name);

// The program `name` in a folder of PATH, or an empty path when none has it.
std::filesystem::path program_on_path(const std::string& name);

// Runs `program` and waits for it; standard output and error are pipes.
RunResult run(const std::filesystem::path& program, const RunOptions& options = {});

// Starts `program` without waiting for it, standard input and output on /dev/null
// (`options.input` is not used); wait_for() gives its exit code.
pid_t start(const std::filesystem::path& program, const RunOptions& options = {});
int wait_for(pid_t child);

// The lines joined with CR LF after each one.
std::string crlf_lines(const std::vector<std::string>& lines);

// Checks a program's exit code and how its standard output and error begin; an empty
// beginning stands for no output at all.
void expect_answer(const RunResult& result, int exit_code, const std::string& out_start,
                   const std::string& err_start);

}  // namespace cst::e2e
