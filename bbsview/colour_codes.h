#pragma once
// Reads a display screen as it arrives, piece by piece, into runs for a renderer.
//
// "@X" and two hexadecimal digits (background, foreground; the digits in either case)
// set the colour of the text after it; a background 8-F is 0-7 with the foreground
// blinking, as in a PC text attribute. A line ends at CR LF, at a lone CR or at a lone
// LF. Every other byte is a character, shown as its code page 437 glyph: what looks
// like a code but is none ("@x01", "@X0G"), NUL, ESC and the other control bytes.

#include <string>
#include <string_view>

#include "bbsview/renderer.h"

namespace cst {

class ColourCodeReader {
 public:
  explicit ColourCodeReader(Renderer& renderer) : renderer_(renderer) {}

  // The next bytes of the screen; a code or a CR LF may be split between two pieces.
  void feed(std::string_view bytes);
  // The end of the screen: what is held back is text, and the renderer finishes.
  void finish();

 private:
  // Whether more of the screen may follow the bytes held, or the screen has ended.
  enum class Reading { more_to_come, at_end };
  void read(Reading reading);

  Renderer& renderer_;
  Colour colour_;
  // The bytes of the last piece that may start a code or a CR LF, and the next piece.
  std::string pending_;
};

}  // namespace cst
