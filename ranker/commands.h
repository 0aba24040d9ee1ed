#pragma once
// Commands carried out by the command interpreter: the sort of the rank lines and the
// deletion of the temporary files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ranker/rank_line.h"

namespace cst {

// The rank lines by their text from the points on, largest first.
inline const std::string sort_command = "SORT /R /+" + std::to_string(rank_points_column) + " <" +
                                        rank_file_name + " >" + sorted_rank_file_name;
inline constexpr std::string_view delete_rank_command = "DEL RANK.DAT";
inline constexpr std::string_view delete_sorted_rank_command = "DEL RANK2.DAT";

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

struct CommandResult {
  int exit_code = 0;       // 128 + n when signal n ended the interpreter
  std::string complaint;  // the first line it wrote to standard error, if any
};

// Has the interpreter carry out "/C" `command` in `directory` (empty: the current one)
// and waits for it; its standard output goes to /dev/null. An interpreter that cannot be
// started is "File not found" when it is not there, "Out of memory" when the system
// lacks the memory or processes, "Illegal function call" otherwise.
CommandResult run_command(std::string_view command, const std::filesystem::path& directory = {});

}  // namespace cst
