#pragma once
// The sixteen colours of the DOS text screen by number. A foreground of 16 or more is
// the colour 16 below it, blinking.

namespace cst {

enum DosColour : int {
  black,
  blue,
  green,
  cyan,
  red,
  magenta,
  brown,
  light_grey,
  dark_grey,
  light_blue,
  light_green,
  light_cyan,
  light_red,
  light_magenta,
  yellow,
  bright_white,
};

constexpr int blinking(DosColour colour) { return colour + 16; }

// A foreground on a background, the order in which the screen takes them.
struct Colours {
  int foreground;
  int background;
};

}  // namespace cst
