#pragma once
// The screen as one standalone HTML5 page: UTF-8, every character the Unicode form of
// its code page 437 glyph inside one <pre>, the VGA colours on black, blinking as a
// CSS animation; no script and nothing loaded from elsewhere. Every character that
// HTML gives a meaning (< > & and both quotes) is escaped. The page scales its font
// to the width of the window, so a phone shows whole lines.
//
// The page's title is the board's name, found in the screen's first lines; the page
// is held back until the finder has decided, which it does within a few kilobytes.

#include <optional>
#include <string>

#include "tools/board_name.h"
#include "tools/renderer.h"

namespace cst {

class HtmlRenderer : public Renderer {
 public:
  explicit HtmlRenderer(std::string& out) : out_(out) {}

  void text(std::string_view characters, Colour colour) override;
  void line_end() override;
  void finish() override;

 private:
  // The text that follows the page's head: held until the head can be written.
  std::string& body();
  void write_head_once_decided();

  std::string& out_;
  std::string held_;
  bool head_written_ = false;
  std::optional<Colour> open_span_;
  BoardNameFinder board_name_;
};

}  // namespace cst
