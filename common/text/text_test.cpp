/*
 * Pins down the byte-wise text helpers: letters are A to Z alone, a blank is byte 32 alone, and
 * bytes from 0x80 up pass through unchanged.
 */
#include "common/text/text.h"

#include <gtest/gtest.h>

namespace cst {
namespace {

TEST(UpperCase, ChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(upper_case("Night Owl"), "NIGHT OWL");
  // The neighbours of a and z, and code page 437 letters (0x84 is a with umlaut).
  EXPECT_EQ(upper_case("`az{ \x84\x81 1_"), "`AZ{ \x84\x81 1_");
  // The length is given because a literal would otherwise end at its zero byte, which must not
  // stop the conversion.
  EXPECT_EQ(upper_case(std::string_view("a\0b", 3)), std::string_view("A\0B", 3));
}

// Tabs and line ends are kept and also stop the trimming: in the fourth case the blanks go but the
// tabs inside them stay.
TEST(TrimBlanks, RemovesByte32OnlyAtTheEnds) {
  const struct {
    std::string_view text, both, trailing;
  } cases[] = {
      {"", "", ""},
      {"   ", "", ""},
      {"  x y  ", "x y", "  x y"},
      {" \tx\t ", "\tx\t", " \tx\t"},
      {"x\r\n", "x\r\n", "x\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(trim_blanks(c.text), c.both);
    EXPECT_EQ(trim_trailing_blanks(c.text), c.trailing);
  }
}

TEST(BlankControlBytes, BlanksBytesBelow32AndDeleteOnly) {
  // Twelve bytes: seven control bytes and a real blank give the eight blanks expected, then 0x7E
  // stays, 0x7F becomes a blank and the last two stay.
  std::string text("\0\t\r\n\x1a\x1b\x1f \x7e\x7f\x80\xff", 12);
  blank_control_bytes(text);
  EXPECT_EQ(text, "        \x7e \x80\xff");
}

// The width is a minimum: 9 letters padded to 12 gain three blanks, while 8 characters for a width
// of 3 come back whole.
TEST(Pad, FillsWithBlanksButNeverCuts) {
  EXPECT_EQ(pad_right("Night Owl", 12), "Night Owl   ");
  EXPECT_EQ(pad_left("658", 6), "   658");
  EXPECT_EQ(pad_right("", 3), "   ");
  EXPECT_EQ(pad_left("", 0), "");
  EXPECT_EQ(pad_right("exact", 5), "exact");
  EXPECT_EQ(pad_left("exact", 5), "exact");
  EXPECT_EQ(pad_right("too long", 3), "too long");
  EXPECT_EQ(pad_left("too long", 3), "too long");
}

TEST(CountOf, CountsEveryPlaceToBothEnds) {
  EXPECT_EQ(count_of("", '\n'), 0u);
  EXPECT_EQ(count_of("no end", '\n'), 0u);
  EXPECT_EQ(count_of("\na\n\nb\n", '\n'), 4u);
}

// @ and ` differ only in bit 0x20, just as A and a do, so a comparison that merely ignored that
// bit would wrongly match them.
TEST(SameNameIgnoringCase, UpperCasesOnlyTheLettersAToZ) {
  const struct {
    std::string_view a, b;
    bool same;
  } cases[] = {
      {"Night Owl", "night owl", true},
      {"Night Owl", "NIGHT OWL", true},
      {"Night Owl", "Night Owl ", false},
      {"Night Owl", " Night Owl", false},
      {"", "", true},
      {"", " ", false},
      {"\x84rger", "\x8ERGER", false},  // code page 437 umlauts are not letters here
      {"[a]{b}", "[A]{B}", true},
      {"@`", "@@", false},              // the bytes next to a-z stay apart
  };
  for (const auto& c : cases) EXPECT_EQ(same_name_ignoring_case(c.a, c.b), c.same) << c.a << "|" << c.b;
}

}  // namespace
}  // namespace cst
