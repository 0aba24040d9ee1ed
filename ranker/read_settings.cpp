/*
 * Loads the configuration, then the colour scheme, each in the same order: read, check, warn, stop
 * if the reading failed. One CheckState serves both files and is emptied between them, while the
 * count of findings runs on across both. The results land in the RunState.
 */
#include "ranker/read_settings.h"

#include <string>

#include "common/board/colour_codes.h"
#include "common/board/scheme.h"
#include "common/system/failure.h"
#include "ranker/check/check_state.h"
#include "ranker/config.h"
#include "ranker/progress.h"

namespace cst {

namespace {

// Warns of the findings so far and forgets them; gives how many there were.
std::size_t warn_of_findings(Console& console, CheckState& checks) {
  for (const std::string& finding : checks.findings) warn_sysop(console, finding);
  const std::size_t count = checks.findings.size();
  // Without this, the scheme's warnings would repeat those of the configuration.
  checks.findings.clear();
  return count;
}

// The failure that stopped the reading; a file cut short names the line it ends before.
void stop_if_unread(const ReadLines& file) {
  if (!file.failure) return;
  const Failure& failure = *file.failure;
  if (failure.message() != message::input_past_end) throw failure;
  fail(failure.message(), failure.place() + ": the file ends before line " + std::to_string(file.lines.size() + 1) +
                              "; morcst --check says why");
}

void refuse_findings(std::size_t count) {
  if (count == 0) return;
  fail(message::illegal_function_call,
       std::string("checking ") + config_file_name + " and " + std::string(scheme_file_name) + ": " +
           std::to_string(count) + (count == 1 ? " finding" : " findings") + ", and --strict runs only without any");
}

}  // namespace

void read_settings(RunState& state, Console& console) {
  CheckState checks;

  show_reading_config(console);
  ReadLines config_file = read_lines(read_config_lines);
  check_config(checks, config_file);
  std::size_t findings = warn_of_findings(console, checks);
  // Comes after the warnings, so that findings on a partly read file still show, and before the
  // lines are moved out.
  stop_if_unread(config_file);
  state.config = config_of(std::move(config_file.lines));

  show_reading_scheme(console);
  const ReadLines scheme_file = read_lines(read_scheme_lines);
  check_scheme(checks, scheme_file);
  findings += warn_of_findings(console, checks);
  stop_if_unread(scheme_file);
  for (const Slot slot : all_slots) {
    // Slot numbers start at 1 and the lines at index 0, so slot 1 takes lines[0].
    state.colours[slot] = colour_code(scheme_file.lines[static_cast<std::size_t>(slot_number(slot) - 1)]);
  }

  // Waits for both files: 2 findings in one and 1 in the other are refused as 3.
  if (state.strict) refuse_findings(findings);
}

}  // namespace cst
