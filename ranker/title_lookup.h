#pragma once
// The rank title a user's points earn.

#include <vector>

#include "ranker/config.h"

namespace cst {

// The row with the highest row number whose threshold the points reach (equal counts),
// or nullptr when none does. The rows' order is not checked.
const TitleRow* title_row_for(float points, const std::vector<TitleRow>& titles);

}  // namespace cst
