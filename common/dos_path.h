#pragma once
// DOS file names on a Linux file system. A backslash is a directory separator, and a
// name that does not exist exactly is looked up case-insensitively in its directory,
// component by component, as the DOS file system ignores case: a board's users.dat is
// found as USERS.DAT. A name with a drive letter ("C:\BBS\USERS.DAT") is "Path not found".

#include <filesystem>
#include <string>
#include <string_view>

namespace cst {

// The Linux path for a DOS name. Components that exist exactly are kept; a missing one
// is replaced by its case-insensitive match in the same directory when there is one
// (the first in byte order when several differ only in case) and kept as written when
// there is none, so the caller's open reports "File not found" or "Path not found".
// `place` is used for the failure of a drive letter.
std::filesystem::path host_path(std::string_view dos_name, const std::string& place);

}  // namespace cst
