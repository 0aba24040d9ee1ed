#include "console/terminal_restore.h"

#include <unistd.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <optional>

#include "common/system/binary_mode.h"
#include "console/terminal_device.h"

namespace cst::terminal_restore {

namespace {

// The handler runs on a thread of its own: a console's handle is published only after
// the mode that goes with it has been kept.
DWORD kept_input_mode = 0;
std::atomic<HANDLE> input_console = nullptr;

DWORD kept_output_mode = 0;
UINT kept_code_page = 0;
std::atomic<HANDLE> output_console = nullptr;
int output_fd = -1;
std::optional<TerminalSize> last_size;

}  // namespace

void platform::watch_resizes() {}

void keep_input_mode(int fd, const InputMode* mode) {
  input_console = nullptr;
  if (!mode) return;
  kept_input_mode = *mode;
  input_console = system_handle(fd);
}

bool enter_vt_output(int fd) {
  HANDLE console = system_handle(fd);
  DWORD mode = 0;
  if (!::GetConsoleMode(console, &mode)) return false;
  // DISABLE_NEWLINE_AUTO_RETURN stays off: a line feed also returns the carriage, as on a
  // POSIX terminal, which the plain text after the screen expects.
  const DWORD vt_mode = mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
  if (!::SetConsoleMode(console, vt_mode)) return false;
  kept_output_mode = mode;
  kept_code_page = ::GetConsoleOutputCP();
  output_console = console;
  ::SetConsoleOutputCP(CP_UTF8);
  output_fd = fd;
  // In text mode the C library writes each byte to a console as a character of the
  // locale's code page, which breaks up the UTF-8: the output, and standard error where
  // it shows on a console too, go in binary mode (the console's line feed returns the
  // carriage itself).
  use_binary_mode(fd);
  if (is_terminal(STDERR_FILENO)) use_binary_mode(STDERR_FILENO);
  last_size = terminal_size(fd);
  [[maybe_unused]] static const bool restored_at_exit = std::atexit(restore) == 0;
  return true;
}

void platform::restore_modes() noexcept {
  if (HANDLE console = input_console) ::SetConsoleMode(console, kept_input_mode);
  if (HANDLE console = output_console) {
    ::SetConsoleMode(console, kept_output_mode);
    ::SetConsoleOutputCP(kept_code_page);
  }
}

int wake_fd() { return -1; }

// The console reports a new size among its input events only when its buffer changes;
// its window is compared instead, which also catches a window resized within the buffer.
bool take_resize() {
  if (output_fd < 0) return false;
  auto size = terminal_size(output_fd);
  bool resized = size && size != last_size;
  last_size = size;
  return resized;
}

}  // namespace cst::terminal_restore
