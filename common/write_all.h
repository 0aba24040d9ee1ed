#pragma once
// Writing a whole buffer to a file descriptor. The caller picks what a failure means:
// write_all() returns the error, write_all_or_fail() throws the standard failure.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cst {

// Writes every byte of `bytes` to `fd` (at byte `offset` of the file when given, without
// moving its file position), resuming after signals and short writes. Returns 0 once
// all is written, otherwise the errno of the write that failed; a write that takes
// nothing counts as ENOSPC, as there is no room for the rest. Async-signal-safe.
[[nodiscard]] int write_all(int fd, std::string_view bytes,
                            std::optional<std::uint64_t> offset = std::nullopt) noexcept;

// The same; a failure carries its standard message ("Disk full", ...) and `place`.
void write_all_or_fail(int fd, std::string_view bytes, const std::string& place,
                       std::optional<std::uint64_t> offset = std::nullopt);

}  // namespace cst
