#include "ranker/rank_line.h"

#include <algorithm>

#include "common/system/message_text.h"

namespace cst {

namespace {

// The columns from `column` on, at most `width` of them, that the line holds.
std::string_view columns(std::string_view line, std::size_t column,
                         std::size_t width = std::string_view::npos) {
  return line.substr(std::min(column - 1, line.size()), width);
}

// A control byte shows as a blank.
char shown_byte(char byte) { return is_control_byte(byte) ? ' ' : byte; }

}  // namespace

bool shows_as(std::string_view name, std::string_view trimmed) {
  const std::string_view shown = name.substr(0, rank_name_width);
  if (shown.size() < trimmed.size()) return false;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown_byte(shown[i]) != (i < trimmed.size() ? trimmed[i] : ' ')) return false;
  }
  return true;
}

// Each piece copied into its place in one pass: the scan makes a line for every ranked user.
void make_rank_line(std::string& line, std::string_view name, std::string_view points_text,
                    std::string_view title) {
  const std::string_view shown = name.substr(0, rank_name_width);
  line.resize(rank_name_width + points_text.size() + 1 + title.size());
  char* out = std::ranges::transform(shown, line.data(), shown_byte).out;
  out = std::fill_n(out, rank_name_width - shown.size(), ' ');
  out = std::ranges::copy(points_text, out).out;
  *out++ = ' ';
  std::ranges::copy(title, out);
}

RankLineFields read_rank_line(std::string_view line) {
  return {.name = columns(line, 1, rank_name_width),
          .points = columns(line, rank_points_column, rank_points_width),
          .separator_and_title = columns(line, rank_title_column - 1)};
}

}  // namespace cst
