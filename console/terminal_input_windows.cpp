#include "console/terminal_input.h"

#include <io.h>
#include <windows.h>

#include "console/console_events_windows.h"
#include "console/terminal_device.h"

namespace cst {

TerminalInput::TerminalInput(int fd, int wake_fd) : fd_(fd), wake_fd_(wake_fd), terminal_(is_terminal(fd)) {}

// Line input and echo off; VT input, so that the keys arrive as a terminal sends them,
// where the console has it. Processed input stays: the system hands Ctrl-C to the
// handler, as ISIG does on POSIX.
void TerminalInput::enter_raw_mode() {
  HANDLE console = system_handle(fd_);
  if (!terminal_ || raw_ || !::GetConsoleMode(console, &saved_mode_)) return;
  const DWORD raw = (saved_mode_ & ~(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) | ENABLE_WINDOW_INPUT;
  terminal_restore::keep_input_mode(fd_, &saved_mode_);
  raw_ = ::SetConsoleMode(console, raw | ENABLE_VIRTUAL_TERMINAL_INPUT) || ::SetConsoleMode(console, raw);
  if (!raw_) terminal_restore::keep_input_mode(fd_, nullptr);
}

void TerminalInput::leave_raw_mode() {
  if (!raw_) return;
  ::SetConsoleMode(system_handle(fd_), saved_mode_);
  terminal_restore::keep_input_mode(fd_, nullptr);
  raw_ = false;
}

// A console is waited on, with the time-out of a lone Esc, and read as events, so that
// events without a character never block the read; other input (a pipe) is read as it
// comes, a read blocking until some comes or the input ends.
TerminalInput::Wait TerminalInput::wait_for_bytes() {
  if (at_end_) return Wait::end;
  if (!terminal_) {
    char bytes[256];
    const int got = ::_read(fd_, bytes, sizeof bytes);
    if (got > 0) {
      decoder_.feed({bytes, static_cast<std::size_t>(got)});
      return Wait::bytes;
    }
    at_end_ = true;
    return Wait::end;
  }
  HANDLE console = system_handle(fd_);
  switch (::WaitForSingleObject(console, decoder_.waiting() ? escape_wait_milliseconds : INFINITE)) {
    case WAIT_OBJECT_0: break;
    case WAIT_TIMEOUT: return Wait::quiet;
    default: at_end_ = true; return Wait::end;
  }
  INPUT_RECORD events[64];
  DWORD got = 0;
  if (!::ReadConsoleInputW(console, events, std::size(events), &got)) {
    at_end_ = true;
    return Wait::end;
  }
  const ConsoleEvents typed = console_events(events, got);
  decoder_.feed(typed.bytes);
  return typed.resized ? Wait::woken : Wait::bytes;
}

void TerminalInput::discard_typed_keys() {
  if (terminal_) ::FlushConsoleInputBuffer(system_handle(fd_));
  decoder_.clear();
}

}  // namespace cst
