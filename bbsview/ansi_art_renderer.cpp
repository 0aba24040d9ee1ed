/*
 * Appends the art run by run, with a colour sequence where a run's colour differs from the last
 * one written. The name finder is fed the same runs. Byte and line counts grow on the way for the
 * SAUCE record, so finish comes last.
 */
#include "bbsview/ansi_art_renderer.h"

#include "bbsview/sauce.h"
#include "console/sgr.h"

namespace cst {

namespace {

constexpr std::string_view reset_colours = "\x1b[0m";
constexpr std::string_view line_end_bytes = "\r\n";
constexpr char end_of_file = '\x1a';

}  // namespace

void AnsiArtRenderer::put(std::string_view bytes) {
  out_ += bytes;
  file_size_ += bytes.size();
}

void AnsiArtRenderer::text(std::string_view characters, Colour colour) {
  board_name_.text(characters);
  if (colour != shown_) {
    put(sgr_sequence(blinking_foreground(colour), colour.background, BrightForm::bold));
    shown_ = colour;
  }
  const std::size_t start = out_.size();
  for (char character : characters) out_.push_back(art_byte(character));
  file_size_ += out_.size() - start;
  line_open_ = true;
}

void AnsiArtRenderer::line_end() {
  board_name_.line_end();
  put(line_end_bytes);
  ++lines_;
  line_open_ = false;
}

void AnsiArtRenderer::finish() {
  board_name_.finish();
  // A last line without its line end counts too.
  if (line_open_) ++lines_;
  if (shown_) put(reset_colours);
  // Bypasses put, so that file_size_ takes in the reset but not Ctrl-Z or the record.
  out_ += end_of_file;
  out_ += sauce_record({board_name_.name().value_or(""), date_, file_size_, lines_});
}

}  // namespace cst
