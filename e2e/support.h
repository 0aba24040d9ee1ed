#pragma once
// What the end-to-end tests share: a temporary board directory, running a built program
// in it, and reading and writing its files as bytes.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace cst::e2e {

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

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

// Runs `program` and waits for it; standard output and error are pipes.
RunResult run(const std::filesystem::path& program, const RunOptions& options = {});

std::string read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, const std::string& bytes);

// The lines joined with CR LF after each one.
std::string crlf_lines(const std::vector<std::string>& lines);

}  // namespace cst::e2e
