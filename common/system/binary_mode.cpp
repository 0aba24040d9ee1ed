/*
 * Puts a descriptor into binary mode on Windows and does nothing elsewhere.
 */
#include "common/system/binary_mode.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace cst {

void use_binary_mode([[maybe_unused]] int fd) {
#ifdef _WIN32
  ::_setmode(fd, _O_BINARY);
#endif
}

}  // namespace cst
