/*
 * Answers from the locale, or on Windows from the console's code page once GetConsoleMode has
 * shown that standard output is a console.
 */
#include "tools/output_encoding.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "console/open_terminal.h"
#endif

namespace cst {

bool output_takes_utf8() {
#ifdef _WIN32
  DWORD mode = 0;
  if (!::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode)) return true;
  return ::GetConsoleOutputCP() == CP_UTF8;
#else
  return locale_is_utf8();
#endif
}

}  // namespace cst
