/*
 * Turns the DOS name into a host path and removes that file, reporting ENOENT when the removal
 * finds nothing there.
 */
#include "shell/del.h"

#include <cerrno>

#include "common/system/failure.h"
#include "common/system/remove_file.h"
#include "common/text/dos_path.h"

namespace cst {

void delete_file(const std::string& dos_name) {
  const std::string place = "deleting " + dos_name;
  const std::filesystem::path path = host_path(dos_name, place);
  if (!remove_file_if_present(path, place)) fail_with_errno(ENOENT, path, place);
}

}  // namespace cst
