/*
 * Answers questions about the terminal from isatty(), the window size ioctl and the TERM variable.
 */
#include "console/terminal_device.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

namespace cst {

bool is_terminal(int fd) { return isatty(fd) == 1; }

std::optional<TerminalSize> terminal_size(int fd) {
  if (!isatty(fd)) return std::nullopt;
  winsize size{};
  // A failed call or a zero in either number means the size is unknown, so the default size is
  // returned.
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return TerminalSize{};
  return TerminalSize{size.ws_row, size.ws_col};
}

std::optional<std::string> terminal_type_refusal(std::string_view program) {
  const char* type = std::getenv("TERM");
  // getenv() gives null for an unset variable, which a string_view must not be built from.
  const std::string_view named = type ? type : "";
  if (!named.empty() && named != "dumb") return std::nullopt;
  return std::string(program) + " needs a terminal that takes VT sequences; TERM is " +
         (named.empty() ? "not set" : "dumb") + ".\n";
}

}  // namespace cst
