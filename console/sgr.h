#pragma once
// DOS text colours as ANSI SGR sequences. DOS and ANSI number the colours differently
// (DOS 1 is blue, ANSI 1 is red); this is the one place that maps them.

#include <string>

namespace cst {

// The complete SGR sequence that shows a DOS colour pair: foreground 0-31 (16-31
// blinking), background 0-15 (8-15 act as 0-7). Foreground 0-7 become 30-37, 8-15
// become 90-97, backgrounds 40-47, blinking 5; never bold. Starts with a reset (0).
std::string sgr_sequence(int foreground, int background);

}  // namespace cst
