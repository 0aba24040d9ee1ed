#include "console/sgr.h"

#include <array>

namespace cst {

namespace {

// The ANSI colour number of each DOS colour 0-7: DOS counts blue, green, red as bits
// 0, 1, 2; ANSI counts red, green, blue.
constexpr std::array<int, 8> ansi_colour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int blink_bit = 16;
constexpr int bright_bit = 8;

}  // namespace

std::string sgr_sequence(int foreground, int background, BrightForm bright) {
  std::string sequence = "\x1b[0";
  const bool high_intensity = (foreground & bright_bit) && bright == BrightForm::high_intensity;
  if ((foreground & bright_bit) && !high_intensity) sequence += ";1";
  if (foreground & blink_bit) sequence += ";5";
  int first_foreground = high_intensity ? 90 : 30;
  sequence += ';' + std::to_string(first_foreground + ansi_colour[foreground & 7]);
  sequence += ';' + std::to_string(40 + ansi_colour[background & 7]);
  sequence += 'm';
  return sequence;
}

}  // namespace cst
