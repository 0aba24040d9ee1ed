#include "console/cp437.h"

#include <gtest/gtest.h>

namespace cst {
namespace {

TEST(Cp437, AsciiStandIns) {
  const struct {
    std::uint8_t code;
    char stand_in;
  } cases[] = {
      {'A', 'A'}, {' ', ' '}, {'~', '~'}, {0, ' '},    {255, ' '},  {26, '>'},  {27, '<'},
      {1, '.'},   {127, '.'}, {0xB0, '.'}, {0xDB, '.'}, {0x82, '.'}, {0xC4, '-'}, {0xCD, '-'},
      {0xB3, '|'}, {0xBA, '|'}, {0xC9, '+'}, {0xDA, '+'}, {0xC5, '+'}, {0xB4, '+'},
  };
  for (const auto& test : cases) EXPECT_EQ(cp437_ascii(test.code), test.stand_in) << int(test.code);
}

TEST(Cp437, EveryHighCodeComesBackFromItsGlyph) {
  for (int code = 128; code < 256; ++code) {
    std::string_view glyph = cp437_glyph(static_cast<std::uint8_t>(code));
    // Stops the test on a shorter glyph, since the decoding below reads a second byte.
    ASSERT_GE(glyph.size(), 2u) << code;
    // Decodes two or three UTF-8 bytes by hand: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    char32_t code_point = glyph.size() == 2 ? ((glyph[0] & 0x1F) << 6) | (glyph[1] & 0x3F)
                                            : ((glyph[0] & 0x0F) << 12) | ((glyph[1] & 0x3F) << 6) | (glyph[2] & 0x3F);
    EXPECT_EQ(cp437_code(code_point), code);
  }
  EXPECT_EQ(cp437_code(U'\u20AC'), std::nullopt);  // the euro sign has no code
}

}  // namespace
}  // namespace cst
