#pragma once
// The rule for symbolic links, for every file the programs read or write: a link is
// followed only when it belongs to the user running the program or to the owner of the
// directory that holds it. A link that another user planted in a shared directory so
// cannot lead a run to a file of their choosing, to read it or to write it. The Linux
// kernel applies the same rule (fs.protected_symlinks) only in sticky world-writable
// directories such as /tmp; here it holds in every directory, for every link on the way,
// in place of the file or of a directory of its path.
//
// The check and the open leave no moment between them for a link to be put on the way:
// the file is opened through the checked path without following any link.
//
// On Windows the file system shows no links, and paths are taken as they are.

#include <filesystem>
#include <string>

#include "common/system/failure.h"

namespace cst {

// `path` with each link on the way replaced by what it points to, every one of them
// checked by the rule; a refused one fails as fail_planted_link(place). What is missing
// is kept as written, for the open to report.
std::filesystem::path path_without_links(const std::filesystem::path& path, const std::string& place);

// Opens `path` with the open(2) `flags`, following its links as the rule allows: a
// refused link, or one put on the way after the check, fails as fail_planted_link(place);
// -1 with errno set when the open itself fails.
int open_under_link_rule(const std::string& path, int flags, const std::string& place);

// Opens a path that path_without_links() gave, following no link: in none of its
// components, or, where the system cannot refuse them all (a kernel before openat2), in
// its last one. -1 with errno set; ELOOP where a link stands.
int open_link_free(const std::string& path, int flags);

// The failure of a refused link ("Permission denied"), and whether a failure is one.
// `place` says what was being done ("reading COLORCST.DAT").
[[noreturn]] void fail_planted_link(const std::string& place);
bool is_planted_link(const Failure& failure);

}  // namespace cst
