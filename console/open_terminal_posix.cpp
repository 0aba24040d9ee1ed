/*
 * Adopts the user's character locale just long enough to ask for its character set.
 */
#include "console/open_terminal.h"

#include <langinfo.h>

#include <clocale>
#include <string>

namespace cst {

bool locale_is_utf8() {
  // Copied because later setlocale calls may overwrite the returned text.
  std::string previous = std::setlocale(LC_CTYPE, nullptr);
  bool utf8 = std::setlocale(LC_CTYPE, "") && std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  std::setlocale(LC_CTYPE, previous.c_str());
  return utf8;
}

}  // namespace cst
