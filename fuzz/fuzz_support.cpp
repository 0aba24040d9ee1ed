/*
 * Prepares the process once, before the first input, while artifact paths can still be resolved
 * from the starting directory; then gives targets an emptied working directory and cuts their
 * input into views or lines. The views from text_of and parts_of point into the caller's bytes and
 * are valid only as long as those are.
 */
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "testing/file_test_support.h"

namespace cst::fuzz {

namespace {

const std::filesystem::path& private_directory() {
  static const test::TempDir directory;
  return directory.path();
}

// libFuzzer writes a crashing input at the moment of the crash, when the current
// directory is the private one. An artifact path that is relative, or none, is made
// absolute, from the directory the run started in.
void keep_artifacts_outside(int& argc, char**& argv) {
  // Static, because argv points into both vectors after the function returns.
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  arguments.assign(argv, argv + argc);
  const std::string start = std::filesystem::current_path().string() + "/";
  bool prefix_given = false;
  for (std::string& argument : arguments) {
    for (const std::string_view flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
      if (!argument.starts_with(flag)) continue;
      prefix_given |= flag == "-artifact_prefix=";
      // An empty value also differs from "/": started in /work, a bare -artifact_prefix= becomes
      // -artifact_prefix=/work/, and a value of out/ becomes /work/out/.
      if (argument.compare(flag.size(), 1, "/") != 0) argument.insert(flag.size(), start);
    }
  }
  if (!prefix_given) arguments.insert(arguments.begin() + 1, "-artifact_prefix=" + start);
  pointers.clear();
  // Collected last, since inserting text or an argument can move the characters these point to.
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  argc = static_cast<int>(arguments.size());
  argv = pointers.data();
}

}  // namespace

InPrivateDirectory::InPrivateDirectory() : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(private_directory());
  // The change of directory must come first: "." is what gets emptied.
  for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
}

InPrivateDirectory::~InPrivateDirectory() { std::filesystem::current_path(previous_); }

void require(bool holds, std::string_view expectation) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(expectation.size()),
               expectation.data());
  std::abort();
}

std::string_view text_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

std::vector<std::string_view> parts_of(std::string_view input, std::size_t count,
                                       std::string_view separator) {
  std::vector<std::string_view> parts;
  // Stops one short of `count` to leave room for the rest: with a count of 2 and the separator
  // "|", "a|b|c" gives "a" and "b|c"; a count of 0 or 1 gives the input whole.
  while (parts.size() + 1 < count) {
    const std::size_t end = input.find(separator);
    if (end == std::string_view::npos) break;
    parts.push_back(input.substr(0, end));
    input.remove_prefix(end + separator.size());
  }
  parts.push_back(input);
  return parts;
}

std::vector<std::string> expected_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  bool in_line = false;
  for (std::size_t i = 0; i < text.size() && text[i] != '\x1a'; ++i) {
    const char byte = text[i];
    if (byte == '\r' || byte == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      in_line = false;
      if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    if (byte != '\0') line += byte;
    // Set for a dropped NUL too, so a text of one NUL is one empty line, while "a\n" has no second
    // line.
    in_line = true;
  }
  if (in_line) lines.push_back(std::move(line));
  return lines;
}

}  // namespace cst::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  cst::fuzz::keep_artifacts_outside(*argc, *argv);
  return 0;
}
