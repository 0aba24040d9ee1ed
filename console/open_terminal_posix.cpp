#include "console/open_terminal.h"

#include <langinfo.h>

#include <clocale>
#include <string>

namespace cst {

GlyphSet locale_glyphs() {
  std::string previous = std::setlocale(LC_CTYPE, nullptr);
  bool utf8 = std::setlocale(LC_CTYPE, "") && std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  std::setlocale(LC_CTYPE, previous.c_str());
  return utf8 ? GlyphSet::utf8 : GlyphSet::ascii;
}

}  // namespace cst
