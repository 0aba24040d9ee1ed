#include "shell/del.h"

#include <unistd.h>

#include <cerrno>

#include "common/dos_path.h"
#include "common/failure.h"

namespace cst {

void delete_file(const std::string& dos_name) {
  std::string place = "deleting " + dos_name;
  std::string path = host_path(dos_name, place).string();
  if (unlink(path.c_str()) != 0) fail_with_errno(errno, path, place);
}

}  // namespace cst
