/*
 * Loops over write() or pwrite() until the buffer is empty and returns an errno on failure, which
 * write_all_or_fail() turns into a thrown failure.
 */
#include "common/write_all.h"

#include <unistd.h>

#include <cerrno>

#include "common/failure.h"

namespace cst {

int write_all(int fd, std::string_view bytes, std::optional<std::uint64_t> offset) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = offset ? ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(*offset))
                                   : ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    // After 3 of 10 bytes the next round writes the other 7, at offset + 3 when one is given;
    // write() moves the file position itself.
    bytes.remove_prefix(static_cast<std::size_t>(written));
    if (offset) *offset += static_cast<std::uint64_t>(written);
  }
  return 0;
}

void write_all_or_fail(int fd, std::string_view bytes, const std::string& place,
                       std::optional<std::uint64_t> offset) {
  if (const int error = write_all(fd, bytes, offset)) fail(message_for_errno(error), place);
}

}  // namespace cst
