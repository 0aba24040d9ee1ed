#include "ranker/scan.h"

#include "common/failure.h"
#include "common/number.h"
#include "common/text.h"
#include "common/text_file_writer.h"
#include "ranker/config.h"
#include "ranker/exclusion.h"
#include "ranker/points.h"
#include "ranker/progress.h"
#include "ranker/title_lookup.h"
#include "ranker/user_records.h"

namespace cst {

namespace {

// What the scan holds across records; each user is decided from its own record.
struct Scan {
  RunState& state;
  RecordFile users;
  TextFileWriter ranks{rank_file_name};
  ExclusionList exclusions;
  Weights weights = weights_of(state.config);
  double exclusion_level = number_value(state.config.exclusion_level);
  bool update_levels = levels_updated(state.config);
  std::string line{};
};

// The sysop hears once that the list has been left out, and why.
ExclusionList::OnUnreadable warn_on(Console& console) {
  return [&console](const Failure& failure) {
    console.warn("morcst: warning: " + std::string(failure.what()) + "; " + exclusion_file_name +
                 " counts as empty");
  };
}

std::string record_place(std::uint64_t n) { return "scanning user record " + std::to_string(n); }

// The rank line of the record in the buffer, written to RANK.DAT when the user is ranked.
void rank_record(Scan& scan) {
  const Record& record = scan.state.record;
  const std::uint64_t n = scan.state.record_number;
  const auto name = user_name(record);
  if (!name || security_level(record) >= scan.exclusion_level) return;
  if (scan.exclusions.excludes(*name)) return;

  const float user_points = points(counters(record), scan.weights);
  const auto text = points_text(user_points);
  if (!text) fail(message::overflow, record_place(n));

  const TitleRow* row = title_row_for(user_points, scan.state.titles);
  if (row && scan.update_levels) {
    store_level(scan.users, n, scan.state.record, level_value(row->level), record_place(n));
  }
  make_rank_line(scan.line, *name, *text, row ? row->title : scan.state.config.default_title);
  scan.ranks.write_line(scan.line);
}

}  // namespace

void assign_shown_name(std::string& shown, std::string_view name) {
  shown.assign(name.substr(0, rank_name_width));
  blank_control_bytes(shown);
}

void make_rank_line(std::string& line, std::string_view name, std::string_view points_text,
                    std::string_view title) {
  assign_shown_name(line, name);
  line.resize(rank_name_width, ' ');
  line.append(points_text);
  line.push_back(' ');
  line.append(title);
}

void scan_users(RunState& state, Console& console) {
  Scan scan{.state = state,
            .users = RecordFile(users_dos_name(state.config)),
            .exclusions = ExclusionList(warn_on(console))};
  state.record_count = record_count(scan.users);
  for (state.record_number = 1; state.record_number <= state.record_count; ++state.record_number) {
    scan.users.read_record(state.record_number, state.record);
    show_record_number(console, state.record_number);
    rank_record(scan);
  }
  scan.ranks.commit();
  state.rank_line_count = scan.ranks.line_count();
}

}  // namespace cst
