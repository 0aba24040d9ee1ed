#pragma once
// DOS file names on a Linux file system. A backslash is a directory separator, and a
// name that does not exist exactly is looked up case-insensitively in its directory,
// component by component, as the DOS file system ignores case: a board's users.dat is
// found as USERS.DAT. A name with a drive letter ("C:\BBS\USERS.DAT") is "Path not found".
// On Windows the file system ignores case itself and drive letters are real, so names
// are taken as they are written.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "common/file_system.h"

namespace cst {

// The Linux path for a DOS name. Components that exist exactly are kept; a missing one
// is replaced by its case-insensitive match in the same directory when there is one
// (the first in byte order when several differ only in case) and kept as written when
// there is none, so the caller's open reports "File not found" or "Path not found".
// `place` is used for the failure of a drive letter.
std::filesystem::path host_path(std::string_view dos_name, const std::string& place);

// The name of `directory` for the file system: "." for the current one, which is the
// parent of a bare file name and so written "".
const char* directory_name(const std::string& directory);

// Opens the DOS-named file with the open(2) `flags` and returns its descriptor, opened
// through the current file system. The name
// as written is tried first and its case-insensitive match only when that is missing, so
// opening stays cheap and O_CREAT never makes a second file that differs only in case.
// Failures carry their standard messages and `place`.
int open_dos_file(std::string_view dos_name, int flags, const std::string& place);

// The last search of a directory for a name in other case, kept by a caller that opens
// the same missing name again and again. While the directory keeps its identity and its
// times, its entries are the same, so the search is answered by one stat.
struct DirectorySearch {
  std::string directory;            // as searched, "" for the current one
  std::string name;                 // the name looked for
  std::string match;                // the entry found, or `name` when none matched
  FileStatus directory_status;      // taken before the search
  bool reusable = false;            // every later change of the directory shows in its times
};

// The same, except that a file or directory that is not there ("File not found", "Path
// not found") gives -1 instead of a failure, and the search for the name in other case
// is answered from `last_search` when it still holds.
int open_dos_file_if_present(std::string_view dos_name, int flags, const std::string& place,
                             DirectorySearch& last_search);

// Writes all of `bytes` at byte `offset` of the file `fd` that `files` opened; a failure
// carries its standard message ("Disk full", ...) and `place`.
void write_fully(FileSystem& files, int fd, std::span<const std::byte> bytes, std::uint64_t offset,
                 const std::string& place);

}  // namespace cst
