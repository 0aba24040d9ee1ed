/*
 * Finds and copies built programs, prepares the environment they start with and checks what they
 * answer. The differences between Windows and other systems are settled here, in file names,
 * variable names and expected texts, so that tests can use one wording for both.
 */
#include "e2e/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace cst::e2e {

std::filesystem::path built_program(const std::string& name) {
#ifdef _WIN32
  return std::filesystem::path(CST_BIN_DIR) / (name + ".exe");
#else
  return std::filesystem::path(CST_BIN_DIR) / name;
#endif
}

std::filesystem::path copy_built_program(const std::string& name, const std::filesystem::path& directory) {
  namespace fs = std::filesystem;
  const fs::path program = built_program(name);
  const fs::path copy = directory / program.filename();
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
#ifdef CST_EMULATED_SUFFIX
  // The built file finds this one beside itself, so the copy needs it under the same suffix.
  fs::copy_file(program.string() + CST_EMULATED_SUFFIX, copy.string() + CST_EMULATED_SUFFIX,
                fs::copy_options::overwrite_existing);
#endif
  return copy;
}

namespace {

// The name of a variable as the system compares it: Windows ignores its letter case.
std::string name_key(std::string name) {
#ifdef _WIN32
  // std::toupper() is undefined for negative values, hence the unsigned char.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
#endif
  return name;
}

}  // namespace

std::vector<std::string> child_environment(const std::vector<std::string>& inherited, const RunOptions& options) {
  std::map<std::string, std::string> variables;  // by name_key(), each as "NAME=value"
  for (const auto& entry : inherited) {
    // Windows keeps a hidden "=C:=C:\..." for each drive's directory: its name starts
    // with the "=".
    const auto equals = entry.find('=', 1);
    // Searching from position 1 gives "=C:=C:\dir" the name "=C:". An entry without a later "=" is
    // dropped.
    if (equals != std::string::npos) variables[name_key(entry.substr(0, equals))] = entry;
  }
  for (const auto& name : options.unset_environment) variables.erase(name_key(name));
  // Setting comes after removing, so a name in both lists ends up set. On Windows "Path" replaces
  // an inherited "PATH", as both share one key.
  for (const auto& [name, value] : options.environment) variables[name_key(name)] = name + "=" + value;
  std::vector<std::string> result;
  // The entries come out sorted by key, whatever order they were inherited in.
  for (auto& [key, entry] : variables) result.push_back(std::move(entry));
  return result;
}

std::string linux_or_windows([[maybe_unused]] const std::string& on_linux,
                             [[maybe_unused]] const std::string& on_windows) {
#ifdef _WIN32
  return on_windows;
#else
  return on_linux;
#endif
}

void expect_answer(const RunResult& result, int exit_code, const std::string& out_start,
                   const std::string& err_start) {
  EXPECT_EQ(result.exit_code, exit_code);
  for (const auto& [text, start] : {std::pair(result.out, out_start), std::pair(result.err, err_start)}) {
    // An empty start needs its own case: starts_with("") is true for every text and would let
    // unexpected output pass.
    EXPECT_TRUE(start.empty() ? text.empty() : text.starts_with(start)) << text;
  }
}

}  // namespace cst::e2e
