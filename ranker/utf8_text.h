#pragma once
// Text that a sysop's editor wrote in UTF-8, which the board shows byte by byte in code
// page 437 ("Café" as "Caf├⌐").

#include <string_view>

namespace cst {

// Whether the text is UTF-8 throughout (no byte outside a well-formed sequence, no
// overlong form, surrogate or code point beyond U+10FFFF) and holds at least one
// sequence of two bytes or more. Code page 437 text that mixes its letters and frames
// is seldom well-formed UTF-8 as a whole, so it is not taken for UTF-8.
bool is_utf8_text(std::string_view text);

}  // namespace cst
