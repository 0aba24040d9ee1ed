#pragma once
// Text for output without a screen (plain output, the failure report, the prompt after
// it), and the writing of what goes to the terminal.

#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/screen.h"

namespace cst {

// Rows 1 to the last non-blank row of the visible page, each without its trailing
// blanks and ended by "\n", as UTF-8 glyphs or ASCII stand-ins.
std::string screen_text(const Screen& screen, GlyphSet glyphs);

// A text for plain output: control characters (line breaks) as they are, every other
// byte as its glyph (or stand-in).
std::string plain_text(std::string_view text, GlyphSet glyphs);

// Writes all of `bytes` to the terminal on `fd` (or the pipe or file in its place). A
// failure is ignored: once the terminal has gone away there is nobody left to tell.
// Async-signal-safe.
void write_to_terminal(int fd, std::string_view bytes) noexcept;
// The same, keeping in `first_error` the errno of a write that failed, unless it holds
// an earlier one.
void write_to_terminal(int fd, std::string_view bytes, int& first_error) noexcept;

}  // namespace cst
