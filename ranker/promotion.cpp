#include "ranker/promotion.h"

#include <string>

#include "common/line_reader.h"
#include "common/text.h"
#include "ranker/config.h"
#include "ranker/scan.h"
#include "ranker/user_records.h"

namespace cst {

namespace {

// Characters 1 to 25 of the first rank line, without the blanks at their end; nothing
// when nobody was ranked.
std::optional<std::string> top_name() {
  LineReader sorted(sorted_rank_file_name);
  if (sorted.at_end()) return std::nullopt;
  const std::string first_line = sorted.read_line();
  return std::string(trim_trailing_blanks(std::string_view(first_line).substr(0, rank_name_width)));
}

}  // namespace

bool promotion_configured(const Config& config) {
  return levels_updated(config) && config.top_user_level != "0";
}

void promote_top_user(RunState& state) {
  const auto top = top_name();
  if (!top) return;
  const double level = level_value(state.config.top_user_level);
  RecordFile users(users_dos_name(state.config));
  state.record_count = record_count(users);
  std::string shown;
  for (state.record_number = 1; state.record_number <= state.record_count; ++state.record_number) {
    users.read_record(state.record_number, state.record);
    const auto name = user_name(state.record);
    if (!name) continue;
    // Each name as its rank line would show it, without the blanks the top name lost.
    assign_shown_name(shown, *name);
    if (trim_trailing_blanks(shown) == *top) {
      store_level(users, state.record_number, state.record, level,
                  "promoting user record " + std::to_string(state.record_number));
    }
  }
}

}  // namespace cst
