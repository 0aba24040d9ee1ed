#include "tools/board_name.h"

#include "common/text.h"

namespace cst {

namespace {

constexpr int banner_line = 1;  // counted from 0
constexpr std::string_view banner_end = " presents CALLERSTANDINGS";
// The top line and the banner together stay well below this in any page header.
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
  if (!banner_.ends_with(banner_end)) return;
  const std::string_view name = trim_blanks(std::string_view(banner_).substr(0, banner_.size() - banner_end.size()));
  if (!name.empty()) name_ = std::string(name);
}

}  // namespace cst
