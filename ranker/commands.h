#pragma once
// The command interpreter that carries out the commands (rank_line.h) and how it is started.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ranker/process.h"

namespace cst {

// The program named by COMSPEC, or the stand-in interpreter installed with this one
// (stand_in_places; never one in the current directory, where anyone who may write there
// could put one) when COMSPEC is not set or names Windows' cmd.exe, whose SORT neither
// orders by the bytes nor keeps equal lines in their order. Without this program's
// location (no /proc) that fails "Path not found", without a stand-in "File not found".
std::filesystem::path command_interpreter();
// The same for a COMSPEC (nullptr when it is not set) and this program's location.
std::filesystem::path command_interpreter(const char* comspec,
                                          const std::optional<std::filesystem::path>& self);

// Fails as run_command(command) would fail to start the interpreter ("File not found"
// when it is not there), unless it is a file that this user may run: checked before a
// run changes anything.
void check_interpreter(std::string_view command);

// Has the interpreter carry out "/C" `command` in `directory` (empty: the current one)
// and waits for it; its standard output goes to /dev/null, and the first line of its
// complaint comes back. An interpreter that cannot be
// started is "File not found" when it is not there, "Out of memory" when the system
// lacks the memory or processes, "Illegal function call" otherwise.
CommandResult run_command(std::string_view command, const std::filesystem::path& directory = {});

}  // namespace cst
