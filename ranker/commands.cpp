#include "ranker/commands.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/system/failure.h"
#include "common/system/utf8_path.h"
#include "common/text/text.h"
#include "ranker/process.h"

namespace cst {

namespace {

namespace fs = std::filesystem;

std::string start_place(const fs::path& interpreter, std::string_view command) {
  return "starting " + utf8_of(interpreter) + " for " + std::string(command);
}

// The file name at the end of a COMSPEC, after the last "\" or "/".
std::string_view file_name_of(std::string_view comspec) {
  const std::size_t separator = comspec.find_last_of("\\/");
  return separator == std::string_view::npos ? comspec : comspec.substr(separator + 1);
}

// Windows' own interpreter, whose SORT orders by the locale and keeps no order among
// equal lines, so that users with equal points would lose their user-file order.
bool names_cmd_exe(std::string_view comspec) { return upper_case(file_name_of(comspec)) == "CMD.EXE"; }

bool is_missing(const fs::path& program) {
  std::error_code error;
  return fs::status(program, error).type() == fs::file_type::not_found;
}

// The first of the stand-in's places that holds one.
fs::path stand_in(const fs::path& self) {
  std::string looked_in;
  for (const fs::path& place : stand_in_places(self.parent_path())) {
    if (!is_missing(place)) return place;
    looked_in += (looked_in.empty() ? "" : " and ") + utf8_of(place.parent_path());
  }
  fail(message::file_not_found,
       "finding dosshell: looked in " + looked_in + "; set COMSPEC to the command interpreter");
}

// The text up to the first line end.
std::string first_line(std::string text) {
  text.resize(std::min(text.find_first_of("\r\n"), text.size()));
  return text;
}

}  // namespace

fs::path command_interpreter(const char* comspec, const std::optional<fs::path>& self) {
  if (comspec && !names_cmd_exe(comspec)) return comspec;
  if (!self) {
    fail(message::path_not_found,
         "finding dosshell: the location of morcst cannot be read from /proc/self/exe; "
         "set COMSPEC to the command interpreter");
  }
  return stand_in(*self);
}

fs::path command_interpreter() { return command_interpreter(std::getenv("COMSPEC"), this_program()); }

void check_interpreter(std::string_view command) {
  const fs::path interpreter = command_interpreter();
  if (is_missing(interpreter)) fail(message::file_not_found, start_place(interpreter, command));
  if (!is_runnable(interpreter)) fail(message::illegal_function_call, start_place(interpreter, command));
}

CommandResult run_command(std::string_view command, const fs::path& directory) {
  // The interpreter's name is taken from here, not from where it runs.
  const fs::path interpreter = directory.empty() ? command_interpreter() : fs::absolute(command_interpreter());
  CommandResult result = run_interpreter(interpreter, command, directory, start_place(interpreter, command));
  result.complaint = first_line(std::move(result.complaint));
  return result;
}

}  // namespace cst
