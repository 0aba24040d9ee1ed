/*
 * Clears abandoned temporaries for each of a run's three output names, one after another.
 */
#include "ranker/leftovers.h"

#include "common/text/text_file_writer.h"

namespace cst {

void remove_leftovers(const RunFiles& files) {
  for (const std::string* name : {&files.rank, &files.sorted_rank, &files.screen}) {
    remove_abandoned_temporaries(*name);
  }
}

}  // namespace cst
