#pragma once
// What every output of bbsview is made from: the display screen as runs of code page
// 437 characters that share one colour, and line ends. The colour-code reader makes
// the runs; each output format is a renderer of them that appends to a text the
// program writes out piece by piece.

#include <string_view>

namespace cst {

// A PC text colour: foreground 0-15 on background 0-7, the foreground blinking or not.
// A screen starts in light grey on black.
struct Colour {
  int foreground = 7;
  int background = 0;
  bool blinking = false;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// The foreground as the screen layer and the SGR helper number it: 16-31 blink.
constexpr int blinking_foreground(Colour colour) { return colour.foreground + (colour.blinking ? 16 : 0); }

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Characters shown in `colour`; code page 437 bytes, none of them a line end. Runs
  // that follow one another may share a colour.
  virtual void text(std::string_view characters, Colour colour) = 0;
  virtual void line_end() = 0;
  // After the last run and line end.
  virtual void finish() = 0;
};

}  // namespace cst
