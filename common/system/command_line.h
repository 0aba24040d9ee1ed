#pragma once
// The command line of every program: --help and --version are answered alike
// everywhere, and an argument a program does not know is refused with its usage
// and exit code 2 before anything is read or written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cst {

// The version of all the programs, set once in the build.
inline constexpr std::string_view version = CST_VERSION;

// What a program says of itself.
struct ProgramUsage {
  std::string_view name;      // "morcst"
  std::string_view synopsis;  // "usage: morcst [-C DIR]\n", one line per form
  std::string_view summary;   // one line, what the program does
  std::string_view options;   // the option list that --help shows, one line per option
};

class Arguments {
 public:
  // The arguments of main(). On Windows they are read again, as UTF-8, from the wide
  // command line: main() gets them in the ANSI code page.
  Arguments(int argc, char** argv, const ProgramUsage& usage);
  // The arguments as UTF-8 texts, the program's name first.
  Arguments(std::vector<std::string> values, const ProgramUsage& usage);
  // current() views the texts held here.
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;

  // Moves to the next argument; false when none is left. "--help" and "--version"
  // end the program here, after printing to standard output (exit code 0, or 1 with a
  // line on standard error when it cannot be written). "--" is passed over and ends the
  // options: every argument after it is an operand, "--help" and "-" included.
  bool next();
  // The current argument as it stands.
  std::string_view current() const { return current_; }
  // The current argument and all after it; nothing before the first next().
  std::vector<std::string_view> rest() const;
  // The current argument is exactly this flag.
  bool is(std::string_view flag) const { return !options_ended_ && current_ == flag; }
  // The current argument is the option `name` with a value: "-C DIR" or "-CDIR" for a
  // one-letter option, "--output FILE" or "--output=FILE" for a long one. A missing
  // value is refused.
  std::optional<std::string> value_of(std::string_view name);
  // The current argument is an operand (not an option; "-" alone is one).
  bool is_operand() const;
  // Refuses the current argument: a line naming it and the usage on standard error,
  // exit code 2. After the last argument (or with none given) the usage alone.
  [[noreturn]] void refuse() const;
  // Refuses a command line that lacks a required operand ("FILE"): a line naming it
  // and the usage on standard error, exit code 2.
  [[noreturn]] void refuse_missing(std::string_view operand) const;
  // Refuses the command line for `reason` ("--output goes only with --dry-run"): a line
  // saying it, its control bytes escaped, and the usage on standard error, exit code 2.
  [[noreturn]] void refuse_with(const std::string& reason) const;

 private:
  [[noreturn]] void refuse_with_usage() const;

  std::vector<std::string> values_;
  std::size_t index_ = 0;
  std::string_view current_;
  bool options_ended_ = false;  // by "--"
  const ProgramUsage& usage_;
};

// Makes `directory` the current one, as "-C DIR" asks, before anything else is done. A
// failure goes to standard error with its standard message ("morcst: Path not found in
// changing to DIR", "...: not a directory" for a file) and gives false.
bool enter_directory(const std::string& directory, const ProgramUsage& usage);

}  // namespace cst
