/*
 * Each byte is looked up in a table of 256 glyphs, and a colour sequence goes out only when a
 * run's colour differs from the last one shown, which carries over line ends.
 */
#include "bbsview/terminal_renderer.h"

#include <cstdint>

#include "console/cp437.h"
#include "console/sgr.h"

namespace cst {

namespace {

constexpr std::string_view reset_colours = "\x1b[0m";

}  // namespace

TerminalRenderer::TerminalRenderer(std::string& out, TerminalColours colours, GlyphSet glyph_set)
    : out_(out), colours_(colours) {
  // The table holds views, so the glyph texts must outlive the renderer.
  for (std::size_t code = 0; code < glyphs_.size(); ++code)
    glyphs_[code] = cp437_text(static_cast<std::uint8_t>(code), glyph_set);
}

void TerminalRenderer::text(std::string_view characters, Colour colour) {
  // Nothing is shown at first, so even a first run in the default colour writes its sequence.
  if (colours_ != TerminalColours::none && colour != shown_) {
    const int foreground = blinking_foreground(colour);
    out_ += colours_ == TerminalColours::vga ? sgr_vga_sequence(foreground, colour.background)
                                             : sgr_sequence(foreground, colour.background);
    shown_ = colour;
  }
  for (char character : characters) out_ += glyphs_[static_cast<std::uint8_t>(character)];
}

void TerminalRenderer::line_end() { out_ += '\n'; }

void TerminalRenderer::finish() {
  if (colours_ != TerminalColours::none) out_ += reset_colours;
}

}  // namespace cst
