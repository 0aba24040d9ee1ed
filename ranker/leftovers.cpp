/*
 * Clears abandoned temporaries of the three output files; the screen's name comes from the config,
 * so that is needed first.
 */
#include "ranker/leftovers.h"

#include "common/text/text_file_writer.h"
#include "ranker/rank_line.h"

namespace cst {

void remove_leftovers(const Config& config) {
  for (const std::string& name : {std::string(rank_file_name), std::string(sorted_rank_file_name),
                                  screen_file_name(config)}) {
    remove_abandoned_temporaries(name);
  }
}

}  // namespace cst
