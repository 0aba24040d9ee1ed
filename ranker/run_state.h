#pragma once
// The state of one ranking run, owned by the driver and handed to each phase.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/directory_lock.h"
#include "common/record_file.h"
#include "common/scheme.h"

namespace cst {

// The 15 lines of MORCST.CFG, as read (numbers are converted where they are used).
struct Config {
  std::string bbs_name;
  std::string config_line_2;
  std::string users_dir;
  std::string screen_path;
  std::string page_top_text;
  std::string page_end_text;
  std::string entries_per_page;
  std::string weight_a;
  std::string weight_b;
  std::string weight_c;
  std::string weight_d;
  std::string update_levels;
  std::string default_title;
  std::string top_user_level;
  std::string exclusion_level;
};

// One row of the title table, as read.
struct TitleRow {
  std::string threshold;
  std::string title;
  std::string level;
};

struct RunState {
  // Held from the start of the run to its end: one run at a time in a directory.
  DirectoryLock ranking_lock;
  Config config;
  std::vector<TitleRow> titles;
  // The colour code of each slot, or the entry itself when it has none.
  BySlot<std::string> colours;
  Record record{};
  std::uint64_t record_count = 0;
  std::uint64_t record_number = 0;
  // How many rank lines the scan wrote to RANK.DAT.
  std::uint64_t rank_line_count = 0;
};

// The display screen: screen_path followed by ".BBS".
inline std::string screen_file_name(const Config& config) { return config.screen_path + ".BBS"; }

inline constexpr char config_file_name[] = "MORCST.CFG";
inline constexpr char rank_file_name[] = "RANK.DAT";
inline constexpr char sorted_rank_file_name[] = "RANK2.DAT";
inline constexpr char exclusion_file_name[] = "DONTRANK.DAT";
inline constexpr char user_file_name[] = "USERS.DAT";

}  // namespace cst
