/*
 * Steps through a program's arguments and ends the program itself for help, version and refused
 * input. A caller loops on next(), which sets current_, and tests that argument with is(),
 * value_of() or is_operand(); value_of() may move index_ on to take a separate value. Once "--"
 * has set options_ended_, what follows counts as an operand. Answers go to standard output with
 * exit code 0 or 1, refusals to standard error with 2.
 */
#include "common/system/command_line.h"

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
#include <filesystem>
#include <string>
#include <utility>

#include "common/system/failure.h"
#include "common/system/message_text.h"
#include "common/system/utf8_path.h"
#include "common/system/write_all.h"

namespace cst {

namespace {

std::vector<std::string> utf8_arguments(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  // When the system cannot split the wide command line, the result is null and argv is used after
  // all.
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

void report(const ProgramUsage& usage, const Failure& failure) {
  print(stderr, std::string(usage.name) + ": " + failure.what() + "\n");
}

// The end after an answer on standard output: 0, or 1 once a write of it has failed.
[[noreturn]] void exit_after_answer(const ProgramUsage& usage) {
  try {
    flush_standard_output();
  } catch (const Failure& failure) {
    report(usage, failure);
    std::exit(1);
  }
  std::exit(0);
}

[[noreturn]] void show_help(const ProgramUsage& usage) {
  print(stdout, usage.synopsis);
  print(stdout, usage.summary);
  print(stdout, "\n\noptions:\n");
  print(stdout, usage.options);
  print(stdout, "  --help       show this help and exit\n  --version    show the version and exit\n");
  exit_after_answer(usage);
}

[[noreturn]] void show_version(const ProgramUsage& usage) {
  print(stdout, std::string(usage.name) + " " + std::string(version) + "\n");
  exit_after_answer(usage);
}

// Whether what stands at `path` is there but no directory, as a file named by mistake.
bool is_no_directory(const std::filesystem::path& path) {
  // A path that is not there gives false without an exception, and the caller then goes by the
  // errno it saved.
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

Arguments::Arguments(int argc, char** argv, const ProgramUsage& usage)
    : Arguments(utf8_arguments(argc, argv), usage) {}

// The usage is held by reference, so it must outlive this object.
Arguments::Arguments(std::vector<std::string> values, const ProgramUsage& usage)
    : values_(std::move(values)), usage_(usage) {}

bool Arguments::next() {
  // Index 0 is the program's name, so the step comes before the first look. At the end current_
  // keeps its old text, and index_ past the last value is what tells rest() and refuse() that
  // nothing is left.
  if (++index_ >= values_.size()) return false;
  current_ = values_[index_];
  if (options_ended_) return true;
  if (current_ == "--") {
    options_ended_ = true;
    // Only the first "--" gets here. The call returns at the options_ended_ test above, before
    // help and version are looked at.
    return next();
  }
  if (current_ == "--help") show_help(usage_);
  if (current_ == "--version") show_version(usage_);
  return true;
}

std::optional<std::string> Arguments::value_of(std::string_view name) {
  if (options_ended_ || !current_.starts_with(name)) return std::nullopt;
  // For "--out", the argument "--out=a" leaves "=a" and gives "a", "--outfile" leaves "file" and
  // gives nullopt, and "--out" alone takes the next argument. For "-C", "-Cdir" leaves "dir",
  // which is the value.
  const std::string_view rest = current_.substr(name.size());
  const bool long_option = name.starts_with("--");
  if (!rest.empty()) {
    if (!long_option) return std::string(rest);
    if (rest.front() == '=') return std::string(rest.substr(1));
    return std::nullopt;
  }
  if (index_ + 1 >= values_.size()) refuse();
  // The value is taken even if it starts with a dash. Moving index_ onto it keeps next() from
  // offering it again as an argument.
  current_ = values_[++index_];
  return std::string(current_);
}

std::vector<std::string_view> Arguments::rest() const {
  if (index_ == 0 || index_ >= values_.size()) return {};
  return {values_.begin() + static_cast<std::ptrdiff_t>(index_), values_.end()};
}

bool Arguments::is_operand() const { return options_ended_ || current_ == "-" || !current_.starts_with('-'); }

void Arguments::refuse() const {
  if (index_ >= values_.size()) refuse_with_usage();  // no argument at all
  refuse_with("unknown or incomplete argument '" + std::string(current_) + "'");
}

void Arguments::refuse_missing(std::string_view operand) const {
  refuse_with("missing " + std::string(operand));
}

void Arguments::refuse_with(const std::string& reason) const {
  print(stderr, std::string(usage_.name) + ": " + escape_control_bytes(reason) + "\n");
  refuse_with_usage();
}

void Arguments::refuse_with_usage() const {
  print(stderr, usage_.synopsis);
  print(stderr, "Try '" + std::string(usage_.name) + " --help' for more.\n");
  std::exit(2);
}

bool enter_directory(const std::string& directory, const ProgramUsage& usage) {
  const std::string place = "changing to " + directory;
  try {
#ifdef _WIN32
    const std::filesystem::path path = path_from_utf8(directory, place);
    if (::_wchdir(path.c_str()) == 0) return true;
#else
    const std::filesystem::path path = directory;
    if (::chdir(directory.c_str()) == 0) return true;
#endif
    // Saved at once, because the status call in is_no_directory() may change errno.
    const int error = errno;
    if (is_no_directory(path)) fail(message::path_not_found, place + ": not a directory");
    // A directory that is not there is a path, never a file, that was not found.
    fail(error == ENOENT ? message::path_not_found : message_for_errno(error), place);
  } catch (const Failure& failure) {
    report(usage, failure);
  }
  return false;
}

}  // namespace cst
