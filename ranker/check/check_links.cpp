// The check of the symbolic links on the way to the files a run reads: a link that
// another user planted is refused, and the run stops there. The files a run writes are
// judged with its other needs.

#include "common/board/scheme.h"
#include "common/system/failure.h"
#include "common/system/link_rule.h"
#include "common/text/dos_path.h"
#include "ranker/check/check_state.h"
#include "ranker/exclusion.h"
#include "ranker/user_file.h"

namespace cst {

void check_links(CheckState& state) {
  std::vector<std::string> names = {config_file_name, std::string(scheme_file_name), exclusion_file_name};
  if (state.config) names.push_back(state.config->users_dir + user_file_name);
  for (const std::string& name : names) {
    const std::string place = "reading " + name;
    try {
      path_without_links(host_path(name, place), place);
    } catch (const Failure& failure) {
      // What else keeps the file from being read, the file's own check tells.
      if (!is_planted_link(failure)) continue;
      state.add(name + ": a link that another user planted is on the way to it; a run refuses it (\"" +
                failure.message() + "\") and stops before it changes anything");
    }
  }
}

}  // namespace cst
