// bbsview's web page in a real browser: headless Chromium renders the sample board's
// page on a phone-sized window, and a script added to a copy of the page (the page
// itself has none) reads back what the browser computed for every character. A
// screenshot of the page, read back by a second page, shows what was painted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/screen_cells.h"
#include "e2e/support.h"
#include "testing/cp437_chart.h"

namespace cst::e2e {
namespace {

// The VGA palette by DOS colour, as the browser reports it.
const char* const vga_palette[16] = {"000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa",
                                     "aa5500", "aaaaaa", "555555", "5555ff", "55ff55", "55ffff",
                                     "ff5555", "ff55ff", "ffff55", "ffffff"};

// Writes "fits <page width> <window width> <white-space>" and then one line per row of
// the <pre>: per character its code point, colour, background (the first one set on it
// or around it, on the layer beneath the text or on the element) and whether it blinks,
// all in hexadecimal. Blinking is read first, as an animation that really runs; the
// colours then with the animations cancelled, as the blink animates the colour.
constexpr std::string_view reading_script = R"(<script>
const pre = document.querySelector('pre');
const hex = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, '0')).join('');
const blinks = new Map();
for (const span of pre.querySelectorAll('span'))
  blinks.set(span, getComputedStyle(span).animationName !== 'none' && span.getAnimations().length > 0 ? 1 : 0);
document.getAnimations().forEach((animation) => animation.cancel());
const background = (element) => {
  for (; element; element = element.parentElement) {
    for (const part of ['::before', null]) {
      const colour = getComputedStyle(element, part).backgroundColor;
      if (colour !== 'rgba(0, 0, 0, 0)' && colour !== 'transparent') return hex(colour);
    }
  }
  return 'none';
};
let out = 'fits ' + document.documentElement.scrollWidth + ' ' + window.innerWidth + ' ' +
          getComputedStyle(pre).whiteSpace + '\n';
const walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
for (let node; (node = walker.nextNode());) {
  const element = node.parentElement;
  const cell = ',' + hex(getComputedStyle(element).color) + ',' + background(element) + ',' + (blinks.get(element) || 0) + ' ';
  for (const character of node.data)
    out += character === '\n' ? '\n' : character.codePointAt(0).toString(16) + cell;
}
const result = document.createElement('div');
result.id = 'cells';
result.textContent = out;
document.body.append(result);
</script>
)";

// The page of a screenshot (the <img>): it writes "blue <count>", the number of pixels
// in the VGA blue, and then, for each row of pixels that has any, "<row> <count>": the
// pixels of the same red and green, bright enough to be seen, as yellow underscores
// show on black and on blue while cyan text and blue cells have none.
constexpr std::string_view pixel_script = R"(<script>
window.addEventListener('load', () => {
  const image = document.querySelector('img');
  const canvas = document.createElement('canvas');
  canvas.width = image.naturalWidth;
  canvas.height = image.naturalHeight;
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
  let blue = 0, rows = '';
  for (let y = 0; y < canvas.height; ++y) {
    let shown = 0;
    for (let at = 4 * y * canvas.width; at < 4 * (y + 1) * canvas.width; at += 4) {
      const [red, green, blue_part] = [pixels[at], pixels[at + 1], pixels[at + 2]];
      if (red > 60 && Math.abs(red - green) < 30) ++shown;
      if (red === 0 && green === 0 && blue_part === 0xaa) ++blue;
    }
    if (shown) rows += y + ' ' + shown + '\n';
  }
  const result = document.createElement('div');
  result.id = 'pixels';
  result.textContent = 'blue ' + blue + '\n' + rows;
  document.body.append(result);
});
</script>
)";

std::string base64(const std::string& bytes) {
  constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
    unsigned group = 0;
    for (std::size_t i = 0; i < 3; ++i)
      group = group << 8 | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0u);
    for (std::size_t i = 0; i < 4; ++i) text += i <= count ? digits[(group >> (18 - 6 * i)) & 63] : '=';
  }
  return text;
}

std::filesystem::path chromium() {
  for (const char* name : {"chromium", "chromium-browser"})
    if (auto program = program_on_path(name); !program.empty()) return program;
  return {};
}

std::string hex(char32_t value) {
  std::stringstream text;
  text << std::hex << static_cast<unsigned long>(value);
  return text.str();
}

// A row of cells in the script's form.
std::string expected_row(const std::vector<ScreenCell>& row) {
  std::string text;
  for (const ScreenCell& cell : row)
    text += hex(test::chart_code_point(cell.character)) + "," + vga_palette[cell.foreground] + "," +
            vga_palette[cell.background] + "," + (cell.blinking ? "1" : "0") + " ";
  return text;
}

// The text of the element `id` in the DOM that Chromium dumped, unescaped.
std::string element_text(const std::string& dom, const std::string& id) {
  const std::string start = "<div id=\"" + id + "\">";
  const std::size_t from = dom.find(start);
  if (from == std::string::npos) return {};
  std::string text = dom.substr(from + start.size(), dom.find("</div>", from) - from - start.size());
  const std::pair<std::string_view, std::string_view> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities)
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, entity.size(), character);
  return text;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

class BbsviewInABrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    CST_POSIX_ONLY();  // headless Chromium
    browser = chromium();
    if (browser.empty()) {
      const char* ci = std::getenv("CI");
      if (ci && std::string_view(ci) == "true") FAIL() << "Chromium is not installed; .ci/run installs it";
      GTEST_SKIP() << "Chromium is not installed (apt-get install chromium)";
    }
    screen = ranked_sample_board(board) + every_character() + every_colour_code();
    page = page_of(screen);
  }

  // Chromium's output for `html` rendered in a window of the given size; `how` is
  // "--dump-dom" (the DOM after the scripts), "--screenshot=FILE" or a setting before it.
  std::string in_browser(const std::string& html, int width, int height, const std::vector<std::string>& how) {
    write_bytes(board / "page.html", html);
    RunOptions options;
    options.arguments = {"--headless=new", "--disable-gpu", "--no-sandbox", "--no-first-run",
                         "--user-data-dir=" + (board / "profile").string(),
                         "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                         "--run-all-compositor-stages-before-draw", "--virtual-time-budget=2000"};
    options.arguments.insert(options.arguments.end(), how.begin(), how.end());
    options.arguments.push_back("file://" + (board / "page.html").string());
    const RunResult result = run(browser, options);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    return result.out;
  }

  // The DOM of `html` after Chromium has rendered it in a window of the given width.
  std::string rendered(const std::string& html, int width, const std::vector<std::string>& settings = {}) {
    std::vector<std::string> how = settings;
    how.push_back("--dump-dom");
    return in_browser(html, width, 740, how);
  }

  // The web page of `screen` as bbsview writes it.
  std::string page_of(const std::string& screen_text) {
    write_bytes(board / "SCREEN.BBS", screen_text);
    RunOptions options;
    options.arguments = {"--format=html", "SCREEN.BBS"};
    options.directory = board.path();
    const RunResult result = run(built_program("bbsview"), options);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    return result.out;
  }

  // What pixel_script finds in a screenshot of `html` in a window `width` pixels wide.
  std::string pixels_of(const std::string& html, int width) {
    const std::filesystem::path shot = board / "shot.png";
    in_browser(html, width, 200, {"--screenshot=" + shot.string()});
    const std::string reader = "<!DOCTYPE html>\n<html><body><img src=\"data:image/png;base64," +
                               base64(read_bytes(shot)) + "\">" + std::string(pixel_script) + "</body></html>\n";
    return element_text(rendered(reader, width), "pixels");
  }

  TempDir board;
  std::filesystem::path browser;
  std::string screen;
  std::string page;
};

TEST_F(BbsviewInABrowser, ShowsEveryCharacterInTheColoursOfItsCode) {
  EXPECT_NE(page.find("<title>Copper Kettle BBS</title>"), std::string::npos);
  for (std::string_view outside : {"<script", "src=", "href=", "url(", "@import"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;

  std::string with_script = page;
  with_script.insert(with_script.rfind("</body>"), reading_script);
  const std::vector<std::string> lines = lines_of(element_text(rendered(with_script, 360), "cells"));
  const ScreenRows expected = screen_cells(screen);
  ASSERT_EQ(lines.size(), expected.size() + 1);

  // A narrow window holds every line whole: the font is scaled, no line is wrapped.
  // (Chromium's headless window is at least 500 pixels wide, narrower than the page
  // in its largest font; the font scales with the width, so a narrower phone holds the
  // lines as well.)
  std::stringstream fits(lines[0]);
  std::string word, white_space;
  int page_width = 0, window_width = 0;
  fits >> word >> page_width >> window_width >> white_space;
  EXPECT_EQ(word, "fits");
  EXPECT_LE(page_width, window_width);
  EXPECT_EQ(white_space, "pre");

  for (std::size_t row = 0; row < expected.size(); ++row)
    EXPECT_EQ(lines[row + 1], expected_row(expected[row])) << "row " << row + 1;
}

TEST_F(BbsviewInABrowser, StopsBlinkingWhereTheReaderAsksForReducedMotion) {
  EXPECT_NE(page.find("<html lang=\"en\">"), std::string::npos);
  std::string with_script = page;
  with_script.insert(with_script.rfind("</body>"), reading_script);
  ScreenRows expected = screen_cells(screen);
  for (auto& row : expected)
    for (ScreenCell& cell : row) cell.blinking = false;
  const std::vector<std::string> lines =
      lines_of(element_text(rendered(with_script, 500, {"--force-prefers-reduced-motion"}), "cells"));
  ASSERT_EQ(lines.size(), expected.size() + 1);
  for (std::size_t row = 0; row < expected.size(); ++row)
    EXPECT_EQ(lines[row + 1], expected_row(expected[row])) << "row " << row + 1;
}

// In a small font an underscore reaches below its line, where the next line's background
// covered it: both rows of underscores show, above a line of text on black and above a
// line of blue cells, in the smallest window and in a large one.
TEST_F(BbsviewInABrowser, NoBackgroundCoversTheUnderscoresOfTheLineAbove) {
  constexpr int underscores = 12;
  const std::string row(underscores, '_');
  const std::string html = page_of("@X0E" + row + "\r\n@X0Bxxxxxxxxxxxx\r\n@X0E" + row + "\r\n@X1B" +
                                   std::string(underscores, ' ') + "\r\n");
  for (int width : {500, 1280}) {
    SCOPED_TRACE("window width " + std::to_string(width));
    std::stringstream found(pixels_of(html, width));
    std::string word;
    long blue = 0;
    found >> word >> blue;
    ASSERT_EQ(word, "blue");
    EXPECT_GT(blue, underscores * 40);  // the blue cells are painted, each some 6 x 11 pixels or more
    // The rows of pixels that show underscores, in runs of rows that follow one another.
    std::vector<long> runs;
    for (long pixel_row, shown, last = -2; found >> pixel_row >> shown; last = pixel_row) {
      if (pixel_row != last + 1) runs.push_back(0);
      runs.back() += shown;
    }
    ASSERT_EQ(runs.size(), 2u) << testing::PrintToString(runs);
    for (long shown : runs) EXPECT_GE(shown, underscores * 4);  // a character is 6 pixels wide or more
  }
}

}  // namespace
}  // namespace cst::e2e
