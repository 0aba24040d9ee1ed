#pragma once
// The colour codes of the display screen, written by the ranking program and read by
// the viewer.
//
// "@X" and two hexadecimal digits (background, foreground; the digits in either case)
// set the colour of the text after it; a background 8-F is 0-7 with the foreground
// blinking, as in a PC text attribute. The ranking program writes only foregrounds on
// black, "@X00" to "@X0F". The reader also ends a line at CR LF, at a lone CR or at a
// lone LF. Every other byte is a character, shown as its code page 437 glyph: what looks
// like a code but is none ("@x01", "@X0G"), NUL, ESC and the other control bytes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cst {

inline constexpr std::string_view colour_code_start = "@X";
inline constexpr std::string_view hex_digits = "0123456789ABCDEF";
inline constexpr std::size_t colour_code_length = colour_code_start.size() + 2;

// The code of each foreground on black, "@X00" to "@X0F".
inline constexpr std::array<std::string_view, hex_digits.size()> foreground_codes = {
    "@X00", "@X01", "@X02", "@X03", "@X04", "@X05", "@X06", "@X07",
    "@X08", "@X09", "@X0A", "@X0B", "@X0C", "@X0D", "@X0E", "@X0F"};
static_assert(std::ranges::all_of(foreground_codes, [](std::string_view code) {
  return code.size() == colour_code_length && code.starts_with(colour_code_start);
}));

// A scheme entry "1".."15" becomes its foreground code "@X01".."@X0F"; any other text
// is returned as it is.
std::string colour_code(std::string_view entry);

// A PC text colour: foreground 0-15 on background 0-7, the foreground blinking or not.
// A screen starts in light grey on black.
struct Colour {
  int foreground = 7;
  int background = 0;
  bool blinking = false;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// What the reader hands the screen to: every output of the viewer is one.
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

// Reads a display screen as it arrives, piece by piece, into runs for a renderer.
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
