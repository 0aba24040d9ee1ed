#pragma once
// The screen as one standalone HTML5 page in English: UTF-8, every character the Unicode
// form of its code page 437 glyph inside one <pre>, the VGA colours on black, blinking
// as a CSS animation that stops where the reader asks for reduced motion; no script and
// nothing loaded from elsewhere. Every character that HTML gives a meaning (< > & and
// both quotes) is escaped. The page scales its font to the width of the window, so a
// phone shows whole lines, and no background covers a glyph of another line.
//
// The page's title is the board's name, found in the screen's first lines; the page
// is held back until the finder has decided, which it does within a few kilobytes.

#include <optional>
#include <string>

#include "bbsview/board_name.h"
#include "bbsview/renderer.h"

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
  void close_span(std::string& out);

  std::string& out_;
  std::string held_;
  bool head_written_ = false;
  std::optional<Colour> open_span_;
  BoardNameFinder board_name_;
};

}  // namespace cst
