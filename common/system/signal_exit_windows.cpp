#include <windows.h>

#include <csignal>
#include <filesystem>
#include <system_error>

#include "common/system/signal_exit.h"
#include "common/system/signal_exit_platform.h"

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

// The console's events come on a thread of their own, not in a signal handler, so the
// directory may be read as anywhere else.
void remove_directory_in_handler(const wchar_t* name) noexcept {
  try {
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
  } catch (...) {
    ::RemoveDirectoryW(name);  // out of memory: at least an empty one goes
  }
}

// The child has had the same console event; a process id names no other process while
// the program still holds the child's handle, which it does until it forgets the child.
void end_child_in_handler(std::int64_t id, int) noexcept {
  const HANDLE child = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (child == nullptr) return;
  ::WaitForSingleObject(child, INFINITE);
  ::CloseHandle(child);
}

// The exit status is that of a program that a signal ended in a Linux shell: 130 after
// Ctrl-C.
void leave_on_signal(int number) {
  tidy_up_on_signal(number);
  ::ExitProcess(128 + static_cast<UINT>(number));
}

void handle_leaving_signals(void (*handler)(int)) {
  leaving_handler = handler;
  ::SetConsoleCtrlHandler(on_console_event, TRUE);
}

}  // namespace cst
