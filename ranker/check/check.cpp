#include "ranker/check/check.h"

#include "common/board/scheme.h"
#include "ranker/check/check_state.h"
#include "ranker/config.h"

namespace cst {

ReadLines read_lines(void (*read)(std::vector<std::string>&)) {
  ReadLines text;
  try {
    read(text.lines);
  } catch (const Failure& failure) {
    text.failure = failure;
  }
  return text;
}

BoardCheck check_board() {
  CheckState state;
  const ReadLines config_file = read_lines(read_config_lines);
  check_config(state, config_file);
  check_scheme(state, read_lines(read_scheme_lines));
  check_links(state);
  // The rest needs to know where the files are.
  if (state.config) {
    check_user_file(state);
    check_exclusion_list(state);
    check_run_needs(state);
  }
  // A file cut short has been read as far as it goes.
  const bool config_read = !config_file.failure || config_file.failure->message() == message::input_past_end;
  return {.findings = std::move(state.findings), .config_read = config_read};
}

}  // namespace cst
