#include "console/terminal_input.h"

#include <io.h>
#include <windows.h>

namespace cst {

TerminalInput::TerminalInput(int fd, int wake_fd) : fd_(fd), wake_fd_(wake_fd), terminal_(_isatty(fd) != 0) {}

void TerminalInput::enter_raw_mode() {}
void TerminalInput::leave_raw_mode() {}

// Bytes are read as they come, as from a pipe on POSIX: a read blocks until some come or
// the input ends.
std::optional<std::string> TerminalInput::read_key(bool, const std::function<void()>&) {
  while (true) {
    if (auto key = decoder_.next_key()) return key;
    if (at_end_) return decoder_.time_out();
    char bytes[256];
    int got = _read(fd_, bytes, sizeof bytes);
    if (got > 0) decoder_.feed({bytes, static_cast<std::size_t>(got)});
    else at_end_ = true;
  }
}

void TerminalInput::discard_typed_keys() {
  if (terminal_) ::FlushConsoleInputBuffer(reinterpret_cast<HANDLE>(_get_osfhandle(fd_)));
  decoder_.clear();
}

}  // namespace cst
