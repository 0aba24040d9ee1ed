#include "common/system/utf8_path.h"

#include "common/system/failure.h"

namespace cst {

// A path made from char8_t text converts from UTF-8 where the system's names are wide
// and takes the bytes as they are where they are not.
std::filesystem::path path_from_utf8(std::string_view name, const std::string& place) {
  try {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
  } catch (const std::filesystem::filesystem_error&) {
    fail(message::bad_file_name, place);
  }
}

std::string utf8_of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace cst
