// The stand-in's command line from the input: its bytes up to each NUL are one argument
// of the interpreter's tail, and the whole input is also taken as a command. A command
// taken apart and written again with blanks between its parts is taken apart the same.

#include <string>

#include "fuzz/fuzz_support.h"
#include "shell/command.h"
#include "shell/sort.h"

namespace cst {
namespace {

std::string written_again(const CommandLine& command) {
  std::string text = command.name;
  for (const std::string& argument : command.arguments) text += " " + argument;
  if (command.input) text += " <" + *command.input;
  if (command.output) text += " >" + *command.output;
  return text;
}

bool same(const CommandLine& a, const CommandLine& b) {
  return a.name == b.name && a.arguments == b.arguments && a.input == b.input && a.output == b.output;
}

void check_command(std::string_view text) {
  const auto command = parse_command(text);
  if (!command) return;
  for (const std::string& argument : command->arguments) {
    fuzz::require(!argument.empty() && argument.find_first_of(" \t<>") == std::string::npos,
                  "an argument is one word");
  }
  const auto again = parse_command(written_again(*command));
  fuzz::require(again && same(*again, *command), "a command written again is the same command");
  parse_sort_switches(command->arguments);
}

}  // namespace
}  // namespace cst

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = cst::fuzz::text_of(data, size);
  const auto arguments = cst::fuzz::parts_of(input, size + 1, std::string_view("", 1));
  if (const auto tail = cst::command_of_tail(arguments)) cst::check_command(*tail);
  cst::check_command(input);
  return 0;
}
