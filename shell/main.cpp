// dosshell: the command interpreter that the ranking program starts as "dosshell /C
// command". It knows SORT [/R] [/+n] with < and > redirection, and DEL name.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"
#include "shell/command.h"
#include "shell/del.h"
#include "shell/sort.h"
#include "shell/streams.h"

namespace {

// Runs a command the interpreter knows; false for any other.
bool run(const cst::CommandLine& command) {
  if (command.name.empty()) return true;
  if (command.name == "SORT") {
    auto switches = cst::parse_sort_switches(command.arguments);
    if (!switches) return false;
    cst::redirect(command);
    cst::run_sort(*switches);
    return true;
  }
  if (command.name == "DEL") {
    if (command.arguments.size() != 1 || command.arguments.front().starts_with('/')) return false;
    cst::redirect(command);
    cst::delete_file(command.arguments.front());
    return true;
  }
  return false;
}

// A message line on the console; nothing is left to tell if that fails.
void report(int console, std::string_view message) {
  std::string line = std::string(message) + "\r\n";
  if (write(console, line.data(), line.size()) < 0) return;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto text = cst::command_of_tail(arguments);
  if (!text) {
    std::fputs("usage: dosshell /C command\n", stderr);
    return 2;
  }
  // Messages go where standard output was before the command's redirection.
  int console = dup(cst::standard_output);
  try {
    auto command = cst::parse_command(*text);
    if (command && run(*command)) return 0;
    report(console, "Bad command or file name");
  } catch (const cst::Failure& failure) {
    report(console, failure.message());
  }
  return 1;
}
