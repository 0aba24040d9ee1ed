#include "ranker/scan.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "common/system/failure.h"
#include "common/text/dos_path.h"
#include "common/text/text_file_writer.h"
#include "ranker/exclusion.h"
#include "ranker/points.h"
#include "ranker/progress.h"
#include "ranker/rank_line.h"
#include "ranker/record_findings.h"
#include "ranker/title_lookup.h"
#include "ranker/user_file.h"

namespace cst {

namespace {

constexpr std::string_view record_place_prefix = "scanning user record ";

// What the scan holds across records; each user is decided from its own record.
struct Scan {
  const Config& config;
  RunKind& kind;
  UserFile users;
  TextFileWriter ranks;
  ExclusionList exclusions;
  RecordNumberRow progress{};
  std::string line{};
  std::string place{record_place_prefix};
  std::uint64_t records_with_findings = 0;
};

// The sysop hears once that the list has been left out, and why.
ExclusionList::OnUnreadable warn_on(Console& console) {
  return [&console](const Failure& failure) {
    warn_sysop(console, std::string(failure.what()) + "; " + exclusion_file_name + " counts as empty");
  };
}

// One line for all the records that --check names.
void warn_of_records(Console& console, const std::string& users_dir, std::uint64_t count) {
  if (count == 0) return;
  warn_sysop(console, users_dir + user_file_name + ": " + std::to_string(count) +
                          (count == 1 ? " record has findings" : " records have findings") +
                          "; morcst --check lists them");
}

// The place of a failure at record n, made in the scan's buffer, which holds the prefix
// already: it is made for every titled user, so that it allocates nothing.
const std::string& record_place(Scan& scan, std::uint64_t n) {
  std::string& place = scan.place;
  place.resize(record_place_prefix.size() + std::numeric_limits<std::uint64_t>::digits10 + 1);
  const auto end = std::to_chars(place.data() + record_place_prefix.size(), place.data() + place.size(), n).ptr;
  place.resize(static_cast<std::size_t>(end - place.data()));
  return place;
}

// The user's rank line, written to RANK.DAT when the user is ranked.
void rank_user(Scan& scan, std::uint64_t n, const UserFields& user) {
  const Config& config = scan.config;
  if (!is_ranked(user, config, scan.exclusions)) return;

  const float user_points = points(user.counters, config.weights);
  const auto text = points_text(user_points);
  if (!text) fail(message::overflow, record_place(scan, n));

  const TitleRow* row = title_row_for(user_points, config.titles);
  if (row && config.update_levels) scan.kind.store_level(scan.users, n, user, row->level, record_place(scan, n));
  make_rank_line(scan.line, user.name, *text, row ? row->title : config.default_title);
  scan.ranks.write_line(scan.line);
}

}  // namespace

bool is_ranked(const UserFields& user, const Config& config, ExclusionList& exclusions) {
  return user.level < config.exclusion_level && !exclusions.excludes(user.name);
}

void scan_users(RunState& state, Console& console, RunKind& kind) {
  Scan scan{.config = state.config,
            .kind = kind,
            .users = open_user_file(state.config),
            // RANK.DAT is removed at the end of the run: it need not reach the disk.
            .ranks = TextFileWriter(state.files.rank, TextFileWriter::Durability::scratch),
            .exclusions = ExclusionList(warn_on(console))};
  try {
    scan.users.for_each_record([&](std::uint64_t n, const std::optional<UserFields>& user) {
      scan.progress.show(console, n);
      if (!name_findings(user).empty()) ++scan.records_with_findings;
      if (user) rank_user(scan, n, *user);
    });
  } catch (const Failure&) {
    // The levels are written behind the scan: one whose write failed came first.
    scan.users.finish_writes();
    throw;
  }
  scan.users.finish_writes();
  scan.ranks.commit();
  state.own_rank_file.emplace(host_path(state.files.rank, "writing " + state.files.rank));
  state.rank_line_count = scan.ranks.line_count();
  warn_of_records(console, state.config.users_dir, scan.records_with_findings);
}

}  // namespace cst
