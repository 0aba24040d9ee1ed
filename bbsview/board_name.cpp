#include "bbsview/board_name.h"

#include <algorithm>
#include <iterator>

#include "common/board/screen_layout.h"
#include "common/text/text.h"

namespace cst {

namespace {

using layout::banner_line;

// The banner's text after the board's name, as the reader hands it on: its colour
// codes gone.
std::string banner_text_after_name() {
  const auto name = std::ranges::find(layout::banner_pieces, layout::Piece(layout::Field::bbs_name));
  std::string text;
  for (auto piece = name + 1; piece != std::end(layout::banner_pieces); ++piece)
    layout::append_fixed_text(text, *piece);
  return text;
}

// A page header starts with a line of the sysop's text and the banner; a start longer
// than this is taken for no page header.
constexpr std::size_t most_bytes_before_the_name = 4096;

}  // namespace

void BoardNameFinder::text(std::string_view characters) {
  if (decided_) return;
  bytes_seen_ += characters.size();
  if (bytes_seen_ > most_bytes_before_the_name) {
    decided_ = true;
    return;
  }
  if (line_ == banner_line) banner_ += characters;
}

void BoardNameFinder::line_end() {
  if (decided_) return;
  if (line_++ == banner_line) decide();
}

void BoardNameFinder::finish() {
  if (decided_) return;
  if (line_ == banner_line) decide();
  decided_ = true;
}

void BoardNameFinder::decide() {
  decided_ = true;
  static const std::string after_name = banner_text_after_name();
  std::string_view banner = banner_;
  if (!banner.ends_with(after_name)) return;
  banner.remove_suffix(after_name.size());
  const std::string_view name = trim_blanks(banner);
  if (!name.empty()) name_ = std::string(name);
}

}  // namespace cst
