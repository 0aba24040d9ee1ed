/*
 * Answers the same questions through the console functions, on the handle behind the descriptor.
 */
#include "console/terminal_device.h"

#include <io.h>
#include <windows.h>

namespace cst {

void* system_handle(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

bool is_terminal(int fd) {
  DWORD mode = 0;
  // The call fails for a handle that is not a console, such as a pipe or file.
  return ::GetConsoleMode(system_handle(fd), &mode) != 0;
}

std::optional<std::string> terminal_type_refusal(std::string_view) { return std::nullopt; }

std::optional<TerminalSize> terminal_size(int fd) {
  if (!is_terminal(fd)) return std::nullopt;
  CONSOLE_SCREEN_BUFFER_INFO console{};
  if (!::GetConsoleScreenBufferInfo(system_handle(fd), &console)) return TerminalSize{};
  const SMALL_RECT& window = console.srWindow;
  // The edges are inclusive: Top 0 and Bottom 24 make 25 rows.
  return TerminalSize{window.Bottom - window.Top + 1, window.Right - window.Left + 1};
}

}  // namespace cst
