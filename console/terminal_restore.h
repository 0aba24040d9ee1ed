#pragma once
// The process-wide part of the terminal that the signal handlers use: the input mode and
// the leave sequence to put back on Ctrl-C, SIGTERM and SIGHUP, and the wake-up after a
// resize. Kept in static storage: a handler only write()s and tcsetattr()s it.

#include <termios.h>

#include <string_view>

namespace cst::terminal_restore {

// Installs the handlers, once: SIGINT, SIGTERM and SIGHUP put back what was kept and
// end the program as common/signal_exit does; SIGWINCH notes a resize.
void install_handlers();
// The input mode to put back on `fd`; nullptr forgets it.
void keep_input_mode(int fd, const termios* mode);
// The bytes that leave the terminal on `fd` to the shell.
void keep_leave_sequence(int fd, std::string_view bytes);
// Puts back what was kept (async-signal-safe).
void restore() noexcept;
// Readable after a resize; -1 before the handlers are installed.
int wake_fd();
// Whether the terminal was resized since the last call.
bool take_resize();

}  // namespace cst::terminal_restore
