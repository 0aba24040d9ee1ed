#include "ranker/rank_line.h"

#include <algorithm>

#include "common/text.h"

namespace cst {

namespace {

// The columns from `column` on, at most `width` of them, that the line holds.
std::string_view columns(std::string_view line, std::size_t column,
                         std::size_t width = std::string_view::npos) {
  return line.substr(std::min(column - 1, line.size()), width);
}

}  // namespace

void assign_shown_name(std::string& shown, std::string_view name) {
  shown.assign(name.substr(0, rank_name_width));
  blank_control_bytes(shown);
}

bool shows_as(std::string_view name, std::string_view trimmed) {
  const std::string_view shown = name.substr(0, rank_name_width);
  if (shown.size() < trimmed.size()) return false;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const char byte = is_control_byte(shown[i]) ? ' ' : shown[i];
    if (byte != (i < trimmed.size() ? trimmed[i] : ' ')) return false;
  }
  return true;
}

void make_rank_line(std::string& line, std::string_view name, std::string_view points_text,
                    std::string_view title) {
  assign_shown_name(line, name);
  line.resize(rank_name_width, ' ');
  line.append(points_text);
  line.push_back(' ');
  line.append(title);
}

RankLineFields read_rank_line(std::string_view line) {
  return {.name = columns(line, 1, rank_name_width),
          .points = columns(line, rank_points_column, rank_points_width),
          .separator_and_title = columns(line, rank_title_column - 1)};
}

}  // namespace cst
