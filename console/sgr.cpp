/*
 * Builds the escape sequence for a DOS colour pair, either from ANSI colour numbers or from the
 * palette's 24-bit values. Both functions take the blink bit and the colour out of the foreground
 * with masks, ignore the background's bit 3, and begin with a reset so that no earlier attribute
 * carries over.
 */
#include "console/sgr.h"

#include <array>
#include <cstdint>

#include "console/vga_palette.h"

namespace cst {

namespace {

// The ANSI colour number of each DOS colour 0-7: DOS counts blue, green, red as bits
// 0, 1, 2; ANSI counts red, green, blue.
constexpr std::array<int, 8> ansi_colour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int blink_bit = 16;
constexpr int bright_bit = 8;
constexpr int colour_bits = 15;
constexpr int background_bits = 7;

// "r;g;b" of a 0xRRGGBB colour.
std::string rgb_parameters(std::uint32_t rgb) {
  return std::to_string(rgb >> 16) + ';' + std::to_string((rgb >> 8) & 0xFF) + ';' + std::to_string(rgb & 0xFF);
}

}  // namespace

std::string sgr_sequence(int foreground, int background, BrightForm bright) {
  std::string sequence = "\x1b[0";
  const bool high_intensity = (foreground & bright_bit) && bright == BrightForm::high_intensity;
  if ((foreground & bright_bit) && !high_intensity) sequence += ";1";
  if (foreground & blink_bit) sequence += ";5";
  int first_foreground = high_intensity ? 90 : 30;
  // Foreground 9 is the bright bit plus 1, and DOS 1 is ANSI 4: that gives 94, or 34 after the
  // bold parameter.
  sequence += ';' + std::to_string(first_foreground + ansi_colour[foreground & 7]);
  sequence += ';' + std::to_string(40 + ansi_colour[background & 7]);
  sequence += 'm';
  return sequence;
}

std::string sgr_vga_sequence(int foreground, int background) {
  std::string sequence = "\x1b[0";
  if (foreground & blink_bit) sequence += ";5";
  sequence += ";38;2;" + rgb_parameters(vga_palette[foreground & colour_bits]);
  sequence += ";48;2;" + rgb_parameters(vga_palette[background & background_bits]);
  return sequence + 'm';
}

}  // namespace cst
