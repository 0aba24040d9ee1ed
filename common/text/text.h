#pragma once
// Byte-text helpers. Text is 8-bit (code page 437) held in std::string; comparison is
// byte for byte and case-sensitive unless a caller upper-cases first.

#include <cstddef>
#include <string>
#include <string_view>

#include "common/system/message_text.h"

namespace cst {

// Upper-cases the letters a-z only; every other byte is kept.
inline char upper_letter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string upper_case(std::string_view text);

// Whether two names are equal once the letters a-z are upper-cased; every other byte has
// to be equal unchanged. DOS file names compare so, and so do the names of the exclusion
// list.
bool same_name_ignoring_case(std::string_view a, std::string_view b);

// Turns every control byte into a blank.
void blank_control_bytes(std::string& text);

// Removes blanks (byte 32) at both ends; TABs and other bytes stay.
std::string_view trim_blanks(std::string_view text);

// Removes blanks (byte 32) at the end only.
std::string_view trim_trailing_blanks(std::string_view text);

// The text filled with blanks on the right to `width` characters (never cut).
std::string pad_right(std::string_view text, std::size_t width);

// How many times `byte` stands in the text. It jumps from one to the next with memchr,
// which passes the bytes between many at a time: the bytes counted (line ends) are rare.
std::size_t count_of(std::string_view text, char byte);

// The text filled with blanks on the left to `width` characters (never cut).
std::string pad_left(std::string_view text, std::size_t width);

}  // namespace cst
