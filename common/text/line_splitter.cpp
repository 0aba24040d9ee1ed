/*
 * Cuts text at its Ctrl-Z and sets up each new piece for the splitter.
 */
#include "common/text/line_splitter.h"

#include <algorithm>

namespace cst {

std::string_view before_end_mark(std::string_view text) {
  return text.substr(0, std::min(text.find(end_of_text_mark), text.size()));
}

void LineSplitter::start_piece(std::string_view piece) {
  at_ = piece.data();
  end_ = at_ + piece.size();
  // An empty piece keeps last_byte_, so a CR still awaits its LF.
  if (at_ == end_) return;
  if (last_byte_ == '\r' && *at_ == '\n') ++at_;
  last_byte_ = piece.back();
  next_cr_ = next('\r', at_);
  next_lf_ = next('\n', at_);
  next_nul_ = next('\0', at_);
}

}  // namespace cst
