#include "console/open_terminal.h"

#include <windows.h>

#include "console/terminal_device.h"

namespace cst {

// Text that does not go to a console (a file, a pipe) is written as UTF-8; a console
// shows it only when its output code page is UTF-8.
bool locale_is_utf8() { return !is_terminal(1) || ::GetConsoleOutputCP() == CP_UTF8; }

}  // namespace cst
