/*
 * Copies a text byte by byte, spelling control bytes in octal.
 */
#include "common/system/message_text.h"

namespace cst {

std::string escape_control_bytes(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char byte : text) {
    if (!is_control_byte(byte)) {
      escaped += byte;
      continue;
    }
    const auto code = static_cast<unsigned char>(byte);
    // Two, three and three bits make the digits: ESC, 27, gives 0, 3, 3.
    escaped += {'\\', static_cast<char>('0' + (code >> 6)), static_cast<char>('0' + ((code >> 3) & 7)),
                static_cast<char>('0' + (code & 7))};
  }
  return escaped;
}

}  // namespace cst
