/*
 * Deletes a file and reports its absence as a plain false; other errors go to the failure helpers
 * with path and place.
 */
#include "common/system/remove_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>

#include "common/system/file_system.h"
#endif

#include "common/system/failure.h"

namespace cst {

bool remove_file_if_present(const std::filesystem::path& path, const std::string& place) {
#ifdef _WIN32
  if (::DeleteFileW(path.c_str())) return true;
  const DWORD error = ::GetLastError();
  // A missing parent directory counts as absent too; on POSIX, ENOENT covers both cases.
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
  fail_with_windows_error(error, path, place);
#else
  if (file_system().remove(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  fail_with_errno(errno, path, place);
#endif
}

}  // namespace cst
