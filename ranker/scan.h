#pragma once
// The scan of the user file: every record shown, every candidate checked against the
// exclusion list, scored and titled, one rank line per ranked user into RANK.DAT.

#include <string>
#include <string_view>

#include "console/console.h"
#include "ranker/run_state.h"

namespace cst {

inline constexpr std::size_t rank_name_width = 25;

// The name as the rank line shows it: its first 25 characters, every control byte a
// blank, not filled. A name holding a line end or Ctrl-Z can so never split the rank line
// or end RANK2.DAT, nor send ESC or BEL on to callers.
void assign_shown_name(std::string& shown, std::string_view name);

// The rank line without its line end: the shown name filled to 25 characters, the
// points text, a blank and the title.
void make_rank_line(std::string& line, std::string_view name, std::string_view points_text,
                    std::string_view title);

// Opens the user file and creates RANK.DAT, scans every record, closes both.
void scan_users(RunState& state, Console& console);

}  // namespace cst
