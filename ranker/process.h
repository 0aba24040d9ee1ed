#pragma once
// Starting the command interpreter, the one process that morcst starts
// (process_posix.cpp, process_windows.cpp).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cst {

// The file name of the stand-in interpreter built with morcst: "dosshell", or
// "dosshell.exe" on Windows.
extern const std::string_view stand_in_file_name;

// What the interpreter gave back.
struct CommandResult {
  int exit_code = 0;       // 128 + n when signal n ended the interpreter
  std::string complaint;  // the start of what it wrote to standard error, if anything
};

// How much of what the interpreter writes to standard error is kept.
inline constexpr std::size_t kept_complaint_size = 512;

// The file of this program, when the system can tell.
std::optional<std::filesystem::path> this_program();

// Where the stand-in is looked for, in this order, for a program in `own_directory`: on
// Linux where an installation puts it (../libexec/callerstandings), then beside the
// program (a build tree); on Windows beside it alone. An installed stand-in that someone
// other than root and the owner of `own_directory` could change, or a directory on its
// way that they could, fails "Permission denied": anyone may make /tmp/libexec.
std::vector<std::filesystem::path> stand_in_places(const std::filesystem::path& own_directory);

// Whether `program` is a file that this user may run (on Windows: one that starts as
// every Windows program does).
bool is_runnable(const std::filesystem::path& program);

// Starts `interpreter` with "/C" and `command` (on Linux as two arguments, on Windows as
// its command line "/C command", as cmd.exe takes it) in `directory` (empty: the current
// one) and waits for it. Its standard
// output goes to the null device; the first kept_complaint_size bytes of its standard
// error come back as the complaint. An interpreter that cannot be started fails in
// `place`: "File not found" when it is not there, "Out of memory" when the system lacks
// the memory or processes, "Illegal function call" otherwise.
CommandResult run_interpreter(const std::filesystem::path& interpreter, std::string_view command,
                              const std::filesystem::path& directory, const std::string& place);

}  // namespace cst
