#include <windows.h>

#include <csignal>

#include "common/signal_exit.h"
#include "common/signal_exit_platform.h"

namespace cst {

namespace {

// Windows has no SIGHUP; a console that is closed ends the program as SIGTERM would.
constexpr int console_closed = SIGTERM;

void (*leaving_handler)(int) = nullptr;

// The console's events as the signals that end a program on Linux. The system calls
// this on a thread of its own, and not at all for Ctrl-C when the program was started
// to ignore it (as a program started by nohup ignores a hangup).
BOOL WINAPI on_console_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT: leaving_handler(SIGINT); return TRUE;
    case CTRL_BREAK_EVENT: leaving_handler(SIGBREAK); return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: leaving_handler(console_closed); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void remove_file_in_handler(const wchar_t* name) noexcept { ::DeleteFileW(name); }

// The exit status is that of a program that a signal ended in a Linux shell: 130 after
// Ctrl-C.
void leave_on_signal(int number) {
  remove_temporary_file();
  ::ExitProcess(128 + static_cast<UINT>(number));
}

void handle_leaving_signals(void (*handler)(int)) {
  leaving_handler = handler;
  ::SetConsoleCtrlHandler(on_console_event, TRUE);
}

}  // namespace cst
