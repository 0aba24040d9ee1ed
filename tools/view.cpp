#include "tools/view.h"

#include <cstdint>
#include <optional>

#include "console/cp437.h"
#include "console/sgr.h"

namespace cst {

namespace {

constexpr std::string_view reset_colours = "\x1b[0m";

std::optional<int> hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

struct Attribute {
  int foreground;
  int background;
};

// The colour code that starts at `text`, if one does.
std::optional<Attribute> colour_code_at(std::string_view text) {
  if (text.size() < 4 || !text.starts_with("@X")) return std::nullopt;
  auto background = hex_digit(text[2]);
  auto foreground = hex_digit(text[3]);
  if (!background || !foreground) return std::nullopt;
  bool blinking = *background >= 8;
  return Attribute{*foreground + (blinking ? 16 : 0), *background % 8};
}

}  // namespace

std::string shown_text(std::string_view screen, bool with_colours) {
  std::string shown;
  shown.reserve(screen.size() * 2);
  while (!screen.empty()) {
    if (auto attribute = colour_code_at(screen)) {
      if (with_colours) shown += sgr_sequence(attribute->foreground, attribute->background);
      screen.remove_prefix(4);
    } else if (screen.starts_with("\r\n")) {
      shown += '\n';
      screen.remove_prefix(2);
    } else {
      shown += cp437_glyph(static_cast<std::uint8_t>(screen.front()));
      screen.remove_prefix(1);
    }
  }
  if (with_colours) shown += reset_colours;
  return shown;
}

}  // namespace cst
