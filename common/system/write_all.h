#pragma once
// Writing a whole buffer to a file descriptor. The caller picks what a failure means:
// write_all() returns the error, write_all_or_fail() throws the standard failure.

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cst {

// The loop behind every whole write: `write_once(data, size, offset)` makes one write of
// the write(2) kind (the count written, or -1 with errno) at `offset`, or at the file
// position when there is none. Returns as write_all() does.
template <typename WriteOnce>
int write_all_with(WriteOnce write_once, std::string_view bytes, std::optional<std::uint64_t> offset) noexcept {
  while (!bytes.empty()) {
    const auto written = write_once(bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    if (offset) *offset += static_cast<std::uint64_t>(written);
  }
  return 0;
}

// Writes every byte of `bytes` to `fd` (at byte `offset` of the file when given, without
// moving its file position), resuming after signals and short writes. Returns 0 once
// all is written, otherwise the errno of the write that failed; a write that takes
// nothing counts as ENOSPC, as there is no room for the rest. Async-signal-safe.
[[nodiscard]] int write_all(int fd, std::string_view bytes,
                            std::optional<std::uint64_t> offset = std::nullopt) noexcept;

// The same; a failure carries its standard message ("Disk full", ...) and `place`.
void write_all_or_fail(int fd, std::string_view bytes, const std::string& place,
                       std::optional<std::uint64_t> offset = std::nullopt);

// Where a failed write to standard output happened: "Disk full in writing standard output".
inline const std::string standard_output_place = "writing standard output";

// Flushes the C library's stdout. A write to it that failed, now or before, fails with its
// standard message in standard_output_place.
void flush_standard_output();

}  // namespace cst
