#include "ranker/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace cst {
namespace {

TEST(Utf8Text, IsWellFormedUtf8ThroughoutWithASequenceOfTwoBytesOrMore) {
  const struct {
    std::string text;
    bool utf8;
  } cases[] = {
      {"Caf\xC3\xA9", true},
      {"\xE2\x94\x80 frame \xE2\x94\x80", true},
      {"smile \xF0\x9F\x98\x80", true},
      // The first code points of two, three and four bytes, the last before the
      // surrogates, the last of all.
      {"\xC2\x80", true},
      {"\xE0\xA0\x80", true},
      {"\xF0\x90\x80\x80", true},
      {"\xED\x9F\xBF", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"plain ASCII", false},  // no sequence of two bytes
      {"", false},
      {"Se\xA4or", false},                        // code page 437's n with tilde
      {"\xCD\xB9 Harbour Gate \xCC\xCD", false},  // frames: one well-formed pair, the rest not
      {"Caf\xC3", false},                         // cut short at the end
      {"\xC3(", false},                           // lead bytes without their continuation
      {"\xC3\xC0", false},
      {"\xE2\x94(", false},
      {"\xC0\xAF", false},  // overlong forms
      {"\xC1\xBF", false},
      {"\xE0\x9F\xBF", false},
      {"\xF0\x8F\xBF\xBF", false},
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\x80", false},  // a continuation byte alone
  };
  for (const auto& c : cases) EXPECT_EQ(is_utf8_text(c.text), c.utf8) << c.text;
}

}  // namespace
}  // namespace cst
