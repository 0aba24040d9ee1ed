#pragma once
// Commands carried out by the command interpreter: the sort of the rank lines and the
// deletion of the temporary files.

#include <filesystem>
#include <string_view>

namespace cst {

inline constexpr std::string_view sort_command = "SORT /R /+26 <RANK.DAT >RANK2.DAT";
inline constexpr std::string_view delete_rank_command = "DEL RANK.DAT";
inline constexpr std::string_view delete_sorted_rank_command = "DEL RANK2.DAT";

// The program named by COMSPEC, or the stand-in interpreter installed beside this one.
std::filesystem::path command_interpreter();

// Has the interpreter carry out "/C" `command` and waits for it. Its output and exit
// status are not looked at: a command that runs but fails goes unnoticed. An
// interpreter that cannot be started is "Out of memory" when the system lacks the
// memory or processes, "Illegal function call" otherwise.
void run_command(std::string_view command);

}  // namespace cst
