#include "console/cp437.h"

#include <gtest/gtest.h>

#include "testing/cp437_chart.h"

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
  for (const auto& test : cases) {
    EXPECT_EQ(cp437_ascii(test.code), test.stand_in) << int(test.code);
    EXPECT_EQ(cp437_text(test.code, GlyphSet::ascii), std::string(1, test.stand_in)) << int(test.code);
  }
}

TEST(Cp437, EveryCodeShowsTheGlyphOfTheChart) {
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    EXPECT_EQ(cp437_glyph(byte), test::chart_glyph(byte)) << code;
    EXPECT_EQ(cp437_text(byte, GlyphSet::utf8), test::chart_glyph(byte)) << code;
  }
}

TEST(Cp437, EveryHighCodeComesBackFromItsGlyph) {
  for (int code = 128; code < 256; ++code)
    EXPECT_EQ(cp437_code(test::chart_code_point(static_cast<std::uint8_t>(code))), code);
  EXPECT_EQ(cp437_code(U'\u20AC'), std::nullopt);  // the euro sign has no code
  EXPECT_EQ(cp437_code(U'A'), std::nullopt);       // nor has ASCII a high one
}

}  // namespace
}  // namespace cst
