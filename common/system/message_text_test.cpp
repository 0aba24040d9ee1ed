#include "common/system/message_text.h"

#include <gtest/gtest.h>

namespace cst {
namespace {

TEST(EscapeControlBytes, WritesBytesBelow32AndDeleteInOctalAndKeepsTheRest) {
  const struct {
    std::string_view text, escaped;
  } cases[] = {
      {"", ""},
      {"no\x1b]0;t\asuch", "no\\033]0;t\\007such"},
      {std::string_view("\0\t\r\n\x1f\x7f", 6), "\\000\\011\\015\\012\\037\\177"},
      // Blanks, DOS paths and code page 437 text (0x80-0xFF) stay as they are.
      {" C:\\BBS\\ \x7e\x80\xb3\xff", " C:\\BBS\\ \x7e\x80\xb3\xff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.escaped);
    EXPECT_EQ(escape_control_bytes(c.text), c.escaped);
    EXPECT_EQ(escape_control_bytes(c.escaped), c.escaped);
  }
}

}  // namespace
}  // namespace cst
