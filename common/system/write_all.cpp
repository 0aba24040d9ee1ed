/*
 * Binds the loop of write_all_with to the system's write calls, one positioned or plain write per
 * pass, and turns its errno result into a Failure where the caller wants one.
 */
#include "common/system/write_all.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "common/system/failure.h"
#ifdef _WIN32
#include "common/system/system_file_system.h"
#endif

namespace cst {

namespace {

// Windows' write() takes a 32-bit count; a whole write goes in pieces of this size at most.
constexpr std::size_t largest_write = std::size_t{1} << 30;

#ifdef _WIN32
auto write_at_offset_of(int fd, const char* data, std::size_t size, std::uint64_t offset) {
  return write_at_offset(fd, data, size, offset);  // Windows' C library has no pwrite
}
#else
auto write_at_offset_of(int fd, const char* data, std::size_t size, std::uint64_t offset) {
  return ::pwrite(fd, data, size, static_cast<off_t>(offset));
}
#endif

}  // namespace

int write_all(int fd, std::string_view bytes, std::optional<std::uint64_t> offset) noexcept {
  const auto write_once = [fd](const char* data, std::size_t size, std::optional<std::uint64_t> at) {
    // The cut looks like a short write to the loop, which sends the rest: 2.5 GiB goes as 1, 1 and
    // 0.5 GiB.
    size = std::min(size, largest_write);
    // Tests whether an offset was given, not its value, so offset 0 is still a positioned write.
    return at ? write_at_offset_of(fd, data, size, *at) : ::write(fd, data, size);
  };
  return write_all_with(write_once, bytes, offset);
}

void write_all_or_fail(int fd, std::string_view bytes, const std::string& place,
                       std::optional<std::uint64_t> offset) {
  if (const int error = write_all(fd, bytes, offset)) fail(message_for_errno(error), place);
}

void flush_standard_output() {
  // The stream's error flag outlasts a failed earlier write, even when this flush succeeds.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) fail(message_for_errno(errno), standard_output_place);
}

}  // namespace cst
