#include "ranker/promotion.h"

#include <optional>
#include <string>

#include "common/text/line_reader.h"
#include "common/text/text.h"
#include "ranker/rank_line.h"
#include "ranker/user_file.h"

namespace cst {

namespace {

// The name of the first rank line, without the blanks at its end; nothing when nobody
// was ranked.
std::optional<std::string> top_name(const std::string& sorted_rank_file) {
  LineReader sorted(sorted_rank_file);
  if (sorted.at_end()) return std::nullopt;
  const std::string first_line = sorted.read_line();
  return std::string(trim_trailing_blanks(read_rank_line(first_line).name));
}

}  // namespace

bool promotion_configured(const Config& config) {
  return config.update_levels && config.top_user_level.has_value();
}

void promote_top_user(const RunState& state, RunKind& kind) {
  const Config& config = state.config;
  if (!promotion_configured(config)) return;
  const auto top = top_name(state.files.sorted_rank);
  if (!top) return;
  UserFile users = open_user_file(config);
  users.for_each_record([&](std::uint64_t n, const std::optional<UserFields>& user) {
    // Each name as its rank line would show it, without the blanks the top name lost.
    if (user && shows_as(user->name, *top)) {
      kind.store_level(users, n, *user, *config.top_user_level, "promoting user record " + std::to_string(n));
    }
  });
  users.finish_writes();
}

}  // namespace cst
