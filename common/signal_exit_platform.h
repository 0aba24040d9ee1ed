#pragma once
// What signal_exit.cpp needs of the system (signal_exit_posix.cpp, signal_exit_windows.cpp).

#include <filesystem>

namespace cst {

// Removes the file of this native name, as a signal handler may.
void remove_file_in_handler(const std::filesystem::path::value_type* name) noexcept;

}  // namespace cst
