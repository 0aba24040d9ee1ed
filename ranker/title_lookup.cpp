/*
 * Searches the title rows from the last one back, so the first hit is the highest-numbered row
 * reached.
 */
#include "ranker/title_lookup.h"

#include <algorithm>

namespace cst {

const TitleRow* title_row_for(float points, const std::vector<TitleRow>& titles) {
  auto reached = std::find_if(titles.rbegin(), titles.rend(),
                              [points](const TitleRow& row) { return double{points} >= row.threshold; });
  return reached == titles.rend() ? nullptr : &*reached;
}

}  // namespace cst
