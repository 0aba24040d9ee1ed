#pragma once
// What a user record holds that a run does not take as it stands: no name, a name with
// control bytes or with colour codes. --check names each such record; a run counts them.

#include <optional>
#include <string>
#include <vector>

#include "ranker/user_record.h"

namespace cst {

// The findings of one record, each a text to follow "USERS.DAT record 12: "; `user` is
// nothing for a record without a name. Most records have none, found with a look at
// the name's bytes and no allocation, so that the scan can ask it of every record.
std::vector<std::string> name_findings(const std::optional<UserFields>& user);

}  // namespace cst
