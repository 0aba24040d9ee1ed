#include "bbsview/html_renderer.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "console/cp437.h"
#include "console/vga_palette.h"

namespace cst {

namespace {

constexpr int backgrounds = 8;
constexpr std::string_view untitled = "Display screen";

// 80 columns of a monospaced font at 2vw take about 96% of the window's width. The <pre>
// is a stacking context of its own, so that the backgrounds' layer lies beneath all of
// its text and above the page.
constexpr std::string_view page_style =
    "html, body { margin: 0; background: #000000; }\n"
    "pre { margin: 0; padding: 1vw; color: #AAAAAA; white-space: pre; overflow-wrap: normal;\n"
    "  font-family: \"DejaVu Sans Mono\", \"Liberation Mono\", Menlo, Consolas, monospace;\n"
    "  font-size: min(16px, 2vw); position: relative; z-index: 0; }\n"
    ".k { animation: blink 1s step-end infinite; }\n"
    "@keyframes blink { 50% { color: transparent; } }\n"
    "@media (prefers-reduced-motion: reduce) { .k { animation: none; } }\n";

// #RRGGBB
std::string css_colour(std::uint32_t rgb) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%06X", static_cast<unsigned>(rgb));
  return text.data();
}

// A background (black is the page's own) is painted on the layer beneath all text, not
// with its span: in small fonts an underscore reaches below its line, and the next
// line's background would cover it. A span never holds a line end, so its box is one
// line's.
std::string colour_classes() {
  std::string classes;
  for (std::size_t colour = 0; colour < vga_palette.size(); ++colour) {
    const std::string number = std::to_string(colour);
    classes += ".f" + number + " { color: " + css_colour(vga_palette[colour]) + "; }\n";
    if (colour == 0 || colour >= backgrounds) continue;
    classes += ".b" + number + " { position: relative; }\n";
    classes += ".b" + number + "::before { content: \"\"; position: absolute; inset: 0; z-index: -1; background: " +
               css_colour(vga_palette[colour]) + "; }\n";
  }
  return classes;
}

// The glyph of a code page 437 byte as HTML text.
std::string_view html_glyph(std::uint8_t code) {
  switch (code) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return cp437_glyph(code);
  }
}

void append_html(std::string& out, std::string_view characters) {
  static const auto glyphs = [] {
    std::array<std::string_view, 256> table;
    for (std::size_t code = 0; code < table.size(); ++code) table[code] = html_glyph(static_cast<std::uint8_t>(code));
    return table;
  }();
  for (char character : characters) out += glyphs[static_cast<std::uint8_t>(character)];
}

std::string span_start(Colour colour) {
  return "<span class=\"f" + std::to_string(colour.foreground) +
         (colour.background != 0 ? " b" + std::to_string(colour.background) : "") + (colour.blinking ? " k" : "") +
         "\">";
}

}  // namespace

std::string& HtmlRenderer::body() { return head_written_ ? out_ : held_; }

void HtmlRenderer::write_head_once_decided() {
  if (head_written_ || !board_name_.decided()) return;
  out_ += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  append_html(out_, board_name_.name().value_or(std::string(untitled)));
  out_ += "</title>\n<style>\n";
  out_ += page_style;
  out_ += colour_classes();
  out_ += "</style>\n</head>\n<body>\n<pre>";
  out_ += held_;
  held_ = std::string();
  head_written_ = true;
}

void HtmlRenderer::text(std::string_view characters, Colour colour) {
  board_name_.text(characters);
  std::string& out = body();
  if (colour != open_span_) {
    close_span(out);
    out += span_start(colour);
    open_span_ = colour;
  }
  append_html(out, characters);
  write_head_once_decided();
}

void HtmlRenderer::line_end() {
  board_name_.line_end();
  std::string& out = body();
  close_span(out);
  out += '\n';
  write_head_once_decided();
}

void HtmlRenderer::finish() {
  board_name_.finish();
  write_head_once_decided();
  close_span(out_);
  out_ += "</pre>\n</body>\n</html>\n";
}

void HtmlRenderer::close_span(std::string& out) {
  if (open_span_) out += "</span>";
  open_span_.reset();
}

}  // namespace cst
