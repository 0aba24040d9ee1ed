#pragma once
// What signal_exit.cpp needs of the system (signal_exit_posix.cpp, signal_exit_windows.cpp),
// each as a signal handler may call it.

#include <cstdint>
#include <filesystem>

namespace cst {

// Removes the file of this native name.
void remove_file_in_handler(const std::filesystem::path::value_type* name) noexcept;

// Removes the files in the directory of this native name, then the directory.
void remove_directory_in_handler(const std::filesystem::path::value_type* name) noexcept;

// Ends the child process (`number` is the signal being handled) and waits for its end.
void end_child_in_handler(std::int64_t id, int number) noexcept;

}  // namespace cst
