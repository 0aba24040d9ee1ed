// A command interpreter for the Windows tests of starting one, where the Linux tests
// use a shell script: it writes the command line it was given after its own name, and
// the variable CST_PROBE, to the file "arguments" in the current directory, writes a
// line to standard output and one to standard error, and ends with exit code 3.
// Variables change what it does:
//   CST_PROBE_WRITE=NAME|TEXT  it writes TEXT to the file NAME as well
//   CST_PROBE_COMPLAINT=TEXT   its line on standard error is TEXT (none when empty)
//   CST_PROBE_EXIT=N           it ends with exit code N

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/system/utf8_path.h"

namespace {

// The command line after the program's own name (quoted or up to a blank) and the
// blanks after it.
std::wstring_view command_tail(std::wstring_view line) {
  std::size_t at = 0;
  if (!line.empty() && line.front() == L'"') {
    at = line.find(L'"', 1);
    at = at == std::wstring_view::npos ? line.size() : at + 1;
  } else {
    at = std::min(line.find_first_of(L" \t"), line.size());
  }
  line.remove_prefix(at);
  return line.substr(std::min(line.find_first_not_of(L" \t"), line.size()));
}

void write_file(const std::string& name, const std::string& text) {
  if (std::FILE* file = std::fopen(name.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
}

std::string variable(const char* name, const std::string& otherwise) {
  const char* value = std::getenv(name);
  return value ? value : otherwise;
}

}  // namespace

int main() {
  const std::string arguments = cst::utf8_of(std::filesystem::path(command_tail(::GetCommandLineW())));
  write_file("arguments", arguments + "|" + variable("CST_PROBE", "") + "|");
  const std::string extra_file = variable("CST_PROBE_WRITE", "");
  if (const std::size_t bar = extra_file.find('|'); bar != std::string::npos) {
    write_file(extra_file.substr(0, bar), extra_file.substr(bar + 1));
  }
  std::fputs("noise\n", stdout);
  const std::string complaint = variable("CST_PROBE_COMPLAINT", "more noise");
  if (!complaint.empty()) std::fprintf(stderr, "%s\n", complaint.c_str());
  return std::atoi(variable("CST_PROBE_EXIT", "3").c_str());
}
