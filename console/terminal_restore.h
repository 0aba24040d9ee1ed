#pragma once
// The process-wide part of the terminal that the handlers use: the modes and the leave
// sequence to put back on Ctrl-C, SIGTERM and SIGHUP (on Windows Ctrl-C, Ctrl-Break and
// a closed console), and the wake-up after a resize. Kept in static storage: a handler
// only writes it out and sets the modes back.

#ifndef _WIN32
#include <termios.h>
#endif

#include <string_view>

namespace cst::terminal_restore {

#ifdef _WIN32
using InputMode = unsigned long;  // the console's input mode flags
#else
using InputMode = termios;
#endif

// Installs the handlers, once: they put back what was kept and end the program as
// common/signal_exit does.
void install_handlers();
// The input mode to put back on `fd`; nullptr forgets it.
void keep_input_mode(int fd, const InputMode* mode);
// The bytes that leave the terminal on `fd` to the shell.
void keep_leave_sequence(int fd, std::string_view bytes);
// Puts back what was kept: the leave sequence, then the modes (async-signal-safe).
void restore() noexcept;
// Readable after a resize; -1 before the handlers are installed, and on Windows, where
// a resize arrives among the console's input events.
int wake_fd();
// Whether the terminal was resized since the last call.
bool take_resize();

// Readies the terminal on `fd` for VT sequences. A POSIX terminal takes them as it is.
// A Windows console is switched to them and to the UTF-8 code page until the program
// ends (its mode and code page are put back at the exit and by restore()); false,
// changing nothing, where it has none (before Windows 10).
bool enter_vt_output(int fd);

// The parts of the above that differ between the systems.
namespace platform {
// Makes a resize wake the reader and note itself (SIGWINCH); nothing on Windows.
void watch_resizes();
// Puts back the kept modes (async-signal-safe).
void restore_modes() noexcept;
}  // namespace platform

}  // namespace cst::terminal_restore
