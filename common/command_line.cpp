#include "common/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/failure.h"

namespace cst {

namespace {

void print(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

[[noreturn]] void show_help(const ProgramUsage& usage) {
  print(stdout, usage.synopsis);
  print(stdout, usage.summary);
  print(stdout, "\n\noptions:\n");
  print(stdout, usage.options);
  print(stdout, "  --help       show this help and exit\n  --version    show the version and exit\n");
  std::exit(std::fflush(stdout) == 0 ? 0 : 1);
}

[[noreturn]] void show_version(const ProgramUsage& usage) {
  print(stdout, std::string(usage.name) + " " + std::string(version) + "\n");
  std::exit(std::fflush(stdout) == 0 ? 0 : 1);
}

}  // namespace

Arguments::Arguments(int argc, char** argv, const ProgramUsage& usage)
    : count_(argc), values_(argv), usage_(usage) {}

bool Arguments::next() {
  if (++index_ >= count_) return false;
  current_ = values_[index_];
  if (current_ == "--help") show_help(usage_);
  if (current_ == "--version") show_version(usage_);
  return true;
}

std::optional<std::string> Arguments::value_of(std::string_view name) {
  if (!current_.starts_with(name)) return std::nullopt;
  const std::string_view rest = current_.substr(name.size());
  const bool long_option = name.starts_with("--");
  if (!rest.empty()) {
    if (!long_option) return std::string(rest);
    if (rest.front() == '=') return std::string(rest.substr(1));
    return std::nullopt;
  }
  if (index_ + 1 >= count_) refuse();
  current_ = values_[++index_];
  return std::string(current_);
}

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
  if (::chdir(directory.c_str()) == 0) return true;
  // A directory that is not there is a path, never a file, that was not found.
  const std::string_view message = errno == ENOENT ? message::path_not_found : message_for_errno(errno);
  print(stderr, std::string(usage.name) + ": " + Failure(message, "changing to " + directory).what() + "\n");
  return false;
}

}  // namespace cst
