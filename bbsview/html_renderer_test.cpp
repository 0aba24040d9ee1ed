/*
 * Renders small screens to whole pages and checks the spans inside the <pre>, the escaping in
 * title and text, and that the head is written before the screen ends.
 */
#include "bbsview/html_renderer.h"

#include <gtest/gtest.h>

#include "testing/colour_code_reading.h"

namespace cst {
namespace {

using namespace std::literals;

std::string page(std::string_view screen) { return test::rendered<HtmlRenderer>(screen); }

// What the page's <pre> holds.
std::string preformatted(const std::string& page) {
  // Screen text is escaped and the style sheet holds no such tag, so the first match is the page's
  // own; 5 is the length of "<pre>".
  const std::size_t start = page.find("<pre>") + 5;
  return page.substr(start, page.find("</pre>") - start);
}

TEST(HtmlRenderer, PutsTheScreenInSpansOfItsColours) {
  struct Case {
    std::string_view screen;
    std::string_view pre;
  };
  // The colour before any code is 7 on 0, so "@X07" changes nothing and "xy" stays in one span. A
  // code without text after it opens none.
  const Case cases[] = {
      // A span ends at every line end, so that its background's box is one line's.
      {"@X0Fa@X8Cb\r\nc", "<span class=\"f15\">a</span><span class=\"f12 k\">b</span>\n<span class=\"f12 k\">c</span>"},
      {"x@X07y\n\n", "<span class=\"f7\">xy</span>\n\n"},
      {"@X1Ea\r\n@XF0b", "<span class=\"f14 b1\">a</span>\n<span class=\"f0 b7 k\">b</span>"},
      {"\x01\xb3\0\x1b@X1G"sv, "<span class=\"f7\">\u263A\u2502 \u2190@X1G</span>"},
      {"@X0F\r\n", "\n"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(preformatted(page(c.screen)), c.pre) << c.screen;
}

TEST(HtmlRenderer, EscapesWhatComesFromTheFileInTheTitleAndTheScreen) {
  // The leading CR LF makes this the second line, the only one taken as the banner, so the name
  // reaches the title too.
  const std::string written = page("\r\n<i>&\"Gate\"'s@X02 presents CALLERSTANDINGS\r\n<script>x</script>");
  EXPECT_NE(written.find("<title>&lt;i&gt;&amp;&quot;Gate&quot;&#39;s</title>"), std::string::npos);
  EXPECT_NE(written.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos);
  for (std::string_view unwanted : {"<i>", "<script", "src=", "href=", "url(", "@import", "//"})
    EXPECT_EQ(written.find(unwanted), std::string::npos) << unwanted;
}

TEST(HtmlRenderer, WritesItsHeadOnceTheTitleIsDecidedWithoutWaitingForTheEnd) {
  std::string out;
  HtmlRenderer renderer(out);
  ColourCodeReader reader(renderer);
  // The NULs hold no line end, so the finder gives up once it has seen more than 4096 bytes. The
  // reader is never finished here: the head must come from feeding alone.
  for (int piece = 0; piece < 16; ++piece) reader.feed(std::string(1024, '\0'));
  EXPECT_NE(out.find("<title>Display screen</title>"), std::string::npos);
  EXPECT_NE(out.find("<pre>"), std::string::npos);
}

}  // namespace
}  // namespace cst
