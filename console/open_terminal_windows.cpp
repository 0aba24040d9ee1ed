#include "console/open_terminal.h"

#include <windows.h>

#include <string>

#include "common/signal_exit.h"
#include "console/plain_terminal.h"
#include "console/text_output.h"

namespace cst {

// Text that does not go to a console (a file, a pipe) is written as UTF-8; a console
// shows it only when its output code page is UTF-8.
bool locale_is_utf8() {
  DWORD mode = 0;
  if (!::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode)) return true;
  return ::GetConsoleOutputCP() == CP_UTF8;
}

// The Windows console terminal is not there yet: the ranking program writes its
// progress as plain text, and the editor does not start.
std::unique_ptr<Terminal> open_terminal(TerminalNeed need, std::string_view program) {
  if (need == TerminalNeed::full_screen) {
    write_to_terminal(2, std::string(program) + " does not run on the Windows console yet.\n");
    return nullptr;
  }
  handle_leaving_signals(leave_on_signal);
  return std::make_unique<PlainTerminal>(0, 1, locale_is_utf8(), -1);
}

}  // namespace cst
