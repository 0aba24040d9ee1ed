/*
 * Steps through a program's arguments and ends the process itself for help, version and misuse. A
 * caller loops on next(), asks value_of() or is_operand() about the current argument, and calls
 * refuse() for one it does not know. The position is shared: value_of() can move it on by one, and
 * rest() starts from wherever it stands.
 */
#include "common/command_line.h"

#ifdef _WIN32
#include <windows.h>
#include <direct.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "common/utf8_path.h"

#include "common/failure.h"

namespace cst {

namespace {

std::vector<std::string> utf8_arguments(int argc, char** argv) {
#ifdef _WIN32
  // The wide command line keeps characters that argv may lose in the ANSI code page. If it cannot
  // be split, argv is used after all.
  int count = 0;
  if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
    std::vector<std::string> arguments;
    for (int at = 0; at < count; ++at) arguments.push_back(utf8_of(std::filesystem::path(wide[at])));
    ::LocalFree(wide);
    return arguments;
  }
#endif
  return std::vector<std::string>(argv, argv + argc);
}

void print(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

[[noreturn]] void show_help(const ProgramUsage& usage) {
  print(stdout, usage.synopsis);
  print(stdout, usage.summary);
  print(stdout, "\n\noptions:\n");
  print(stdout, usage.options);
  print(stdout, "  --help       show this help and exit\n  --version    show the version and exit\n");
  // Output is buffered, so a full disk may only show at the flush; the exit status then becomes 1.
  std::exit(std::fflush(stdout) == 0 ? 0 : 1);
}

[[noreturn]] void show_version(const ProgramUsage& usage) {
  print(stdout, std::string(usage.name) + " " + std::string(version) + "\n");
  std::exit(std::fflush(stdout) == 0 ? 0 : 1);
}

}  // namespace

Arguments::Arguments(int argc, char** argv, const ProgramUsage& usage)
    : Arguments(utf8_arguments(argc, argv), usage) {}

Arguments::Arguments(std::vector<std::string> values, const ProgramUsage& usage)
    : values_(std::move(values)), usage_(usage) {}

bool Arguments::next() {
  if (++index_ >= values_.size()) return false;
  current_ = values_[index_];
  if (current_ == "--help") show_help(usage_);
  if (current_ == "--version") show_version(usage_);
  return true;
}

// For "-o", "-ofile" gives "file". For "--out", "--out=file" gives "file" and "--out=" an empty
// value, but "--output" gives nothing, since it is another option's name.
std::optional<std::string> Arguments::value_of(std::string_view name) {
  if (!current_.starts_with(name)) return std::nullopt;
  const std::string_view rest = current_.substr(name.size());
  const bool long_option = name.starts_with("--");
  if (!rest.empty()) {
    if (!long_option) return std::string(rest);
    if (rest.front() == '=') return std::string(rest.substr(1));
    return std::nullopt;
  }
  if (index_ + 1 >= values_.size()) refuse();
  // Taking the value here means next() never looks at it, so "--help" after an option that needs a
  // value is that value.
  current_ = values_[++index_];
  return std::string(current_);
}

// Includes the current argument. Empty before the first next() and once next() has returned false.
std::vector<std::string_view> Arguments::rest() const {
  if (index_ == 0 || index_ >= values_.size()) return {};
  return {values_.begin() + static_cast<std::ptrdiff_t>(index_), values_.end()};
}

// A lone "-" counts as an operand, and so does an empty argument.
bool Arguments::is_operand() const { return current_ == "-" || !current_.starts_with('-'); }

void Arguments::refuse() const {
  refuse_with("unknown or incomplete argument '" + std::string(current_) + "'");
}

void Arguments::refuse_missing(std::string_view operand) const {
  refuse_with("missing " + std::string(operand));
}

void Arguments::refuse_with(const std::string& reason) const {
  print(stderr, std::string(usage_.name) + ": " + reason + "\n");
  print(stderr, usage_.synopsis);
  print(stderr, "Try '" + std::string(usage_.name) + " --help' for more.\n");
  std::exit(2);
}

bool enter_directory(const std::string& directory, const ProgramUsage& usage) {
#ifdef _WIN32
  if (::_wchdir(path_from_utf8(directory, "changing to " + directory).c_str()) == 0) return true;
#else
  if (::chdir(directory.c_str()) == 0) return true;
#endif
  // A directory that is not there is a path, never a file, that was not found.
  const std::string_view message = errno == ENOENT ? message::path_not_found : message_for_errno(errno);
  // The Failure is built only for its text and is not thrown; the caller decides what follows from
  // false.
  print(stderr, std::string(usage.name) + ": " + Failure(message, "changing to " + directory).what() + "\n");
  return false;
}

}  // namespace cst
