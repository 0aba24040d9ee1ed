/*
 * Renders short screens as art and checks the bytes that come out. The art, its Ctrl-Z and the
 * record are cut apart by counting back from the end, so nothing in the art can shift the split.
 * The tests then compare the art itself, the record field by field, and the line count with a
 * blank title.
 */
#include "bbsview/ansi_art_renderer.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "testing/colour_code_reading.h"

namespace cst {
namespace {

using namespace std::literals;

constexpr std::size_t sauce_size = 128;

std::string art(std::string_view screen) { return test::rendered<AnsiArtRenderer>(screen, std::string("19931214")); }

// The art before its Ctrl-Z and SAUCE record.
std::string body(const std::string& art) { return art.substr(0, art.size() - sauce_size - 1); }
std::string sauce(const std::string& art) { return art.substr(art.size() - sauce_size); }

// Reads a little-endian number by going from its highest byte down: the bytes 50 00 (hex) give 0,
// then 0 << 8 | 0x50 = 80. The cast keeps a byte of 0x80 or more from being sign-extended over the
// higher bits. More than four bytes would overflow the result.
std::uint32_t number_at(const std::string& record, std::size_t offset, std::size_t bytes) {
  std::uint32_t value = 0;
  for (std::size_t at = bytes; at-- > 0;) value = value << 8 | static_cast<std::uint8_t>(record[offset + at]);
  return value;
}

TEST(AnsiArtRenderer, WritesCodePage437WithBoldForBrightColoursAndCrLf) {
  struct Case {
    std::string_view screen;
    std::string_view body;
  };
  // In "@X8C" the background 8 is 0 with blinking, and the foreground C is bright red, hence 1, 5,
  // 31 and 40. An empty screen gets not even the reset.
  const Case cases[] = {
      {"@X0FHi\r\n", "\x1b[0;1;37;40mHi\r\n\x1b[0m"},
      {"a\nb\rc", "\x1b[0;37;40ma\r\nb\r\nc\x1b[0m"},
      {"@X1E\xb3\xc4@X01x", "\x1b[0;1;33;44m\xb3\xc4\x1b[0;34;40mx\x1b[0m"},
      {"@X8C!@XF0!", "\x1b[0;1;5;31;40m!\x1b[0;5;30;47m!\x1b[0m"},
      {"\x1b[2J\x07\x1a\x7f\0"sv, "\x1b[0;37;40m<[2J.>. \x1b[0m"},  // the file's own control bytes become stand-ins
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::string written = art(c.screen);
    EXPECT_EQ(body(written), c.body) << c.screen;
    EXPECT_EQ(written[written.size() - sauce_size - 1], '\x1a') << c.screen;
  }
}

TEST(AnsiArtRenderer, EndsWithTheSauceRecordOfThe80ColumnScreen) {
  const std::string written =
      art("@X0FTop\r\n                  @X01Harbour Gate@X02 presents@X03 CALLERSTANDINGS\r\nlast");
  const std::string record = sauce(written);
  EXPECT_EQ(record.substr(0, 7), "SAUCE00");
  EXPECT_EQ(record.substr(7, 35), "Harbour Gate" + std::string(23, ' '));
  EXPECT_EQ(record.substr(42, 40), std::string(40, ' '));  // no author, no group
  EXPECT_EQ(record.substr(82, 8), "19931214");
  EXPECT_EQ(number_at(record, 90, 4), body(written).size());
  EXPECT_EQ(number_at(record, 94, 1), 1u);   // character data
  EXPECT_EQ(number_at(record, 95, 1), 1u);   // ANSi
  EXPECT_EQ(number_at(record, 96, 2), 80u);  // columns
  EXPECT_EQ(number_at(record, 98, 2), 3u);   // lines, the last one without its line end
  EXPECT_EQ(record.substr(100), std::string(28, '\0'));
}

TEST(AnsiArtRenderer, CountsLinesAndLeavesTheTitleBlankWithoutABanner) {
  struct Case {
    std::string_view screen;
    std::uint32_t lines;
  };
  // A last line counts with or without its line end, but a colour code alone opens no line, so
  // "@X0F\r\n@X0F" has one. "\n\r\r\n" is LF, CR and CR LF: three.
  const Case cases[] = {{"", 0}, {"a", 1}, {"a\r\n", 1}, {"a\r\n\r\n", 2}, {"@X0F\r\n@X0F", 1}, {"\n\r\r\n", 3}};
  for (const auto& c : cases) {
    const std::string record = sauce(art(c.screen));
    EXPECT_EQ(number_at(record, 98, 2), c.lines) << c.screen;
    EXPECT_EQ(record.substr(7, 35), std::string(35, ' ')) << c.screen;
  }
}

}  // namespace
}  // namespace cst
