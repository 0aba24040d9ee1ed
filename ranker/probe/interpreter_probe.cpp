// A command interpreter for the Windows tests of starting one, where the Linux tests
// use a shell script: it writes the command line it was given after its own name, and
// the variable CST_PROBE, to the file "arguments" in the current directory, writes a
// line to standard output and one to standard error, and ends with exit code 3.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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

std::string utf8_of(std::wstring_view text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace

int main() {
  const char* probe = std::getenv("CST_PROBE");
  const std::string record = utf8_of(command_tail(::GetCommandLineW())) + "|" + (probe ? probe : "") + "|";
  if (std::FILE* file = std::fopen("arguments", "wb")) {
    std::fwrite(record.data(), 1, record.size(), file);
    std::fclose(file);
  }
  std::fputs("noise\n", stdout);
  std::fputs("more noise\n", stderr);
  return 3;
}
