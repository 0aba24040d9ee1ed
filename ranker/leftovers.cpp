#include "ranker/leftovers.h"

#include "common/text_file_writer.h"

namespace cst {

void remove_leftovers(const RunState& state) {
  for (const std::string& name : {std::string(rank_file_name), std::string(sorted_rank_file_name),
                                  screen_file_name(state.config)}) {
    remove_abandoned_temporaries(name);
  }
}

}  // namespace cst
