// dosshell: the command interpreter that the ranking program starts as "dosshell /C
// command". It knows SORT [/R] [/+n] with < and > redirection, and DEL name.

#include <cstdio>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/system/binary_mode.h"
#include "common/system/command_line.h"
#include "common/system/failure.h"
#include "common/system/signal_exit.h"
#include "shell/command.h"
#include "shell/del.h"
#include "shell/sort.h"
#include "shell/streams.h"

namespace {

constexpr cst::ProgramUsage usage = {
    .name = "dosshell",
    .synopsis = "usage: dosshell /C command\n",
    .summary = "Carries out one command for morcst: SORT [/R] [/+n] with < and > redirection, "
               "or DEL name.",
    .options = "",
};

using Action = std::function<void(cst::CommandOutput&)>;

// What a command the interpreter knows does, once its words are found right; nothing
// for any other command.
Action action_of(const cst::CommandLine& command) {
  if (command.name == "SORT") {
    auto switches = cst::parse_sort_switches(command.arguments);
    if (!switches) return {};
    return [switches = *switches](cst::CommandOutput& output) { cst::run_sort(switches, output); };
  }
  if (command.name == "DEL") {
    if (command.arguments.size() != 1 || command.arguments.front().starts_with('/')) return {};
    return [name = command.arguments.front()](cst::CommandOutput&) { cst::delete_file(name); };
  }
  return {};
}

// Runs a command the interpreter knows; false for any other. The file of a > is
// replaced only when the command has succeeded.
bool run(const cst::CommandLine& command) {
  if (command.name.empty()) return true;
  const Action action = action_of(command);
  if (!action) return false;
  cst::redirect_input(command);
  cst::CommandOutput output(command.output);
  action(output);
  output.finish();
  return true;
}

std::string report_of(const cst::Failure& failure) { return failure.message() + " in dosshell " + failure.place(); }

// The failure of the command, or nothing when it has been carried out.
std::optional<std::string> failure_of(const std::string& text) {
  try {
    auto command = cst::parse_command(text);
    if (command && run(*command)) return std::nullopt;
    return "Bad command or file name";
  } catch (const cst::Failure& failure) {
    return report_of(failure);
  } catch (const std::bad_alloc&) {
    return report_of(cst::Failure(cst::message::out_of_memory, "running " + text));
  }
}

}  // namespace

int main(int argc, char** argv) {
  cst::Arguments arguments(argc, argv, usage);
  std::optional<std::string> text;
  if (arguments.next()) text = cst::command_of_tail(arguments.rest());
  if (!text) arguments.refuse();

  cst::handle_leaving_signals(cst::leave_on_signal);
  cst::use_binary_mode(cst::standard_input);
  cst::use_binary_mode(cst::standard_output);
  const auto failure = failure_of(*text);
  if (!failure) return 0;
  std::fprintf(stderr, "%s\n", failure->c_str());
  return 1;
}
