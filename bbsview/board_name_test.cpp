#include "bbsview/board_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/board/colour_codes.h"

namespace cst {
namespace {

// Feeds the finder the runs of `screen` as the colour-code reader makes them.
class FinderFeed : public Renderer {
 public:
  void text(std::string_view characters, Colour) override { finder.text(characters); }
  void line_end() override { finder.line_end(); }
  void finish() override { finder.finish(); }
  BoardNameFinder finder;
};

std::optional<std::string> board_name(std::string_view screen) {
  FinderFeed feed;
  ColourCodeReader reader(feed);
  reader.feed(screen);
  // Needed for a banner that ends the screen without a line end: only then does the finder decide
  // on it.
  reader.finish();
  return feed.finder.name();
}

TEST(BoardNameFinder, TakesTheNameFromTheBannerOfTheFirstPage) {
  struct Case {
    std::string_view screen;
    std::optional<std::string> name;
  };
  // Banners whose text ends at the most the finder reads before the name, and one past it.
  const std::string banner = "Harbour Gate presents CALLERSTANDINGS";
  const std::string at_the_most = std::string(4096 - banner.size(), 'x') + "\r\n" + banner + "\r\n";
  const std::string one_past = "x" + at_the_most;
  const Case cases[] = {
      {"@X0FTop\r\n                  @X01Harbour Gate@X02 presents@X03 CALLERSTANDINGS\r\nmore",
       "Harbour Gate"},
      {"\r\n@X01Caf\x82  <&> BBS@X02 presents@X03 CALLERSTANDINGS", "Caf\x82  <&> BBS"},  // the last line
      {"\nHarbour Gate presents CALLERSTANDINGS\n", "Harbour Gate"},
      {"\r\n                        @X01@X02 presents@X03 CALLERSTANDINGS\r\n", std::nullopt},  // no name
      {"\r\nHarbour Gate presents CALLERSTANDINGS and more\r\n", std::nullopt},
      {"Harbour Gate presents CALLERSTANDINGS\r\n", std::nullopt},  // the first line is the top text
      {"\r\n\r\nHarbour Gate presents CALLERSTANDINGS\r\n", std::nullopt},
      {"", std::nullopt},
      {at_the_most, "Harbour Gate"},
      {one_past, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(board_name(c.screen), c.name) << c.screen;
}

TEST(BoardNameFinder, DecidesWithinTheFirstKilobytesEvenWithoutALineEnd) {
  FinderFeed feed;
  ColourCodeReader reader(feed);
  // NUL bytes are text without a line end. Four pieces make 4096 bytes, which is still within the
  // limit; the fifth passes it. The bound of 64 ends the loop if the finder never decides.
  for (int piece = 0; piece < 64 && !feed.finder.decided(); ++piece) reader.feed(std::string(1024, '\0'));
  EXPECT_TRUE(feed.finder.decided());
  EXPECT_EQ(feed.finder.name(), std::nullopt);
}

}  // namespace
}  // namespace cst
