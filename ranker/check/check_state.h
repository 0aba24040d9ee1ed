#pragma once
// The state of a check of the board: what has been found so far, and what the later
// phases build on.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/system/failure.h"
#include "common/system/message_text.h"
#include "ranker/config.h"

namespace cst {

struct CheckState {
  // One line each, naming the file and the line or record.
  std::vector<std::string> findings;
  // When MORCST.CFG gave a configuration.
  std::optional<Config> config;
  // Whether the user file could be opened and read through.
  bool user_file_read = false;

  // Control bytes from the board's files are escaped, so that the finding stays one
  // line, shows them, and sends no control sequence to the terminal.
  void add(const std::string& finding) { findings.push_back(escape_control_bytes(finding)); }
};

// A text of the board's files in quotes.
inline std::string in_quotes(std::string_view text) { return '"' + std::string(text) + '"'; }

// What reading MORCST.CFG or COLORCST.DAT gave: the lines read, and the failure that
// stopped the reading, if any. A run checks the very lines that it goes on with.
struct ReadLines {
  std::vector<std::string> lines;
  std::optional<Failure> failure;
};
// Reads with `read` (read_config_lines, read_scheme_lines), keeping its failure.
ReadLines read_lines(void (*read)(std::vector<std::string>&));

// The phases, in the order check_board runs them. A run checks its MORCST.CFG and
// COLORCST.DAT with the first two.
void check_config(CheckState& state, const ReadLines& config_file);
void check_scheme(CheckState& state, const ReadLines& scheme_file);
void check_links(CheckState& state);
void check_user_file(CheckState& state);
void check_exclusion_list(CheckState& state);
void check_run_needs(CheckState& state);

}  // namespace cst
