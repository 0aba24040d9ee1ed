#pragma once
// Removing one file by its host path, the same on Linux and on Windows.

#include <filesystem>
#include <string>

namespace cst {

// Removes the file and never a directory. False when there is no such file (nor its
// directory); any other failure is its standard message in `place` (a directory is
// "Path/File access error").
bool remove_file_if_present(const std::filesystem::path& path, const std::string& place);

}  // namespace cst
