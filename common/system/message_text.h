#pragma once
// What a message may show of a text from outside (an argument, a path, a name from the
// board's files): its control bytes made visible, so that a terminal that reads the
// message shows them instead of acting on them.

#include <string>
#include <string_view>

namespace cst {

// Control bytes are 0-31 and 127; bytes 128-255 are code page 437 text.
inline bool is_control_byte(char byte) { return static_cast<unsigned char>(byte) < ' ' || byte == '\x7F'; }

// The text for a message: every control byte written as a backslash and three octal
// digits (ESC as \033, BEL as \007), so that a terminal shows it instead of acting on it
// and the message stays one line; every other byte stays, backslashes too. Escaping the
// result again changes nothing.
std::string escape_control_bytes(std::string_view text);

}  // namespace cst
