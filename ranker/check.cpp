#include "ranker/check.h"

#include "ranker/check_state.h"

namespace cst {

std::vector<std::string> check_board() {
  CheckState state;
  check_config(state);
  check_scheme(state);
  check_links(state);
  // The rest needs to know where the files are.
  if (state.config) {
    check_user_file(state);
    check_exclusion_list(state);
    check_run_needs(state);
  }
  return std::move(state.findings);
}

}  // namespace cst
