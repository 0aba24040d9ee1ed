#pragma once
// The state of a check of the board: what has been found so far, and what the later
// phases build on.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "ranker/config.h"

namespace cst {

struct CheckState {
  // One line each, naming the file and the line or record.
  std::vector<std::string> findings;
  // When MORCST.CFG gave a configuration.
  std::optional<Config> config;
  // Whether the user file could be opened and read through.
  bool user_file_read = false;

  // Control bytes from the board's files become blanks, so that the finding stays one
  // line and sends no control sequence to the terminal.
  void add(std::string finding) {
    blank_control_bytes(finding);
    findings.push_back(std::move(finding));
  }
};

// A text of the board's files in quotes.
inline std::string in_quotes(std::string_view text) { return '"' + std::string(text) + '"'; }

// The phases, in the order check_board runs them.
void check_config(CheckState& state);
void check_scheme(CheckState& state);
void check_links(CheckState& state);
void check_user_file(CheckState& state);
void check_exclusion_list(CheckState& state);
void check_run_needs(CheckState& state);

}  // namespace cst
