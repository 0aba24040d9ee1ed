#pragma once
// The screen as a terminal shows it, and as plain text: each character its code page
// 437 glyph in UTF-8 (or its ASCII stand-in), each line end a newline, and with
// colours an SGR sequence wherever the colour changes and a reset at the end. No byte
// of the screen reaches the terminal as a control code.

#include <array>
#include <optional>
#include <string>

#include "bbsview/renderer.h"
#include "console/cp437.h"

namespace cst {

// The colours of the terminal view: none, the terminal's 16 colours, or the VGA
// palette's own as 24-bit colours.
enum class TerminalColours { none, sixteen, vga };

class TerminalRenderer : public Renderer {
 public:
  TerminalRenderer(std::string& out, TerminalColours colours, GlyphSet glyph_set);

  void text(std::string_view characters, Colour colour) override;
  void line_end() override;
  void finish() override;

 private:
  std::string& out_;
  TerminalColours colours_;
  std::array<std::string_view, 256> glyphs_;
  std::optional<Colour> shown_;
};

}  // namespace cst
