#pragma once
// The terminal behind a file descriptor: whether there is one, its size, and whether a
// program can draw on it.

#include <optional>
#include <string>
#include <string_view>

#include "console/frame_painter.h"

namespace cst {

// Whether `fd` is a terminal (on Windows a console; the NUL device is none).
bool is_terminal(int fd);

// The size of the terminal on `fd` (on Windows the console's visible window); nothing
// when `fd` is not a terminal. A terminal that reports no size counts as 80 x 25.
std::optional<TerminalSize> terminal_size(int fd);

// Why `program` cannot draw on a terminal of `size` (nothing: no terminal), on standard
// error; nothing when it has at least 80 columns and 24 rows.
std::optional<std::string> size_refusal(std::string_view program, const std::optional<TerminalSize>& size);

// Why `program` cannot draw on the terminal that the environment's TERM names: none is
// named, or "dumb", one that takes no VT sequences. Nothing on Windows, whose console
// has no TERM and says itself whether it takes them.
std::optional<std::string> terminal_type_refusal(std::string_view program);

#ifdef _WIN32
// The system's handle (a HANDLE) of `fd`.
void* system_handle(int fd);
#endif

}  // namespace cst
