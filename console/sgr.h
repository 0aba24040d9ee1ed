#pragma once
// DOS text colours as ANSI SGR sequences. DOS and ANSI number the colours differently
// (DOS 1 is blue, ANSI 1 is red); this is the one place that maps them.

#include <string>

namespace cst {

// How a bright foreground (8-15) is asked for: the high-intensity colours 90-97 that
// terminals show as they are, or bold (1) with the base colour 30-37, the form that
// ANSI art and the terminals of the boards' days know.
enum class BrightForm { high_intensity, bold };

// The complete SGR sequence that shows a DOS colour pair: foreground 0-31 (16-31
// blinking), background 0-15 (8-15 act as 0-7). Foreground 0-7 become 30-37, 8-15
// 90-97 (or 1 and 30-37), backgrounds 40-47, blinking 5. Starts with a reset (0).
std::string sgr_sequence(int foreground, int background, BrightForm bright = BrightForm::high_intensity);

// The same pair in the VGA palette's own colours (console/vga_palette.h) as 24-bit
// colours, 38;2;r;g;b and 48;2;r;g;b, for terminals that show them; blinking is 5.
std::string sgr_vga_sequence(int foreground, int background);

}  // namespace cst
