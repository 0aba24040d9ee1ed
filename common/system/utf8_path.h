#pragma once
// File names as the programs hold them, UTF-8 text (on Linux: any bytes), and as the
// system takes them: Windows wants UTF-16, which std::filesystem::path keeps.

#include <filesystem>
#include <string>
#include <string_view>

namespace cst {

// The path named by `name`. On Windows a name that is not UTF-8 is "Bad file name" in
// `place`; on Linux the bytes are taken as they are.
std::filesystem::path path_from_utf8(std::string_view name, const std::string& place);

// The name of `path` as UTF-8 text (on Linux: its bytes).
std::string utf8_of(const std::filesystem::path& path);

}  // namespace cst
