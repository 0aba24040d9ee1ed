#include "common/text/line_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace cst {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// The lines of the text before its Ctrl-Z, fed to the splitter in `pieces` as a reader
// feeds its buffer.
Lines lines_of(const std::vector<std::string_view>& pieces) {
  LineSplitter splitter;
  Lines lines;
  std::string line;
  for (const std::string_view piece : pieces) {
    splitter.start_piece(piece);
    while (!splitter.piece_used_up()) {
      const LineSplitter::Stretch stretch = splitter.next_stretch();
      line.append(stretch.bytes);
      if (stretch.stop == LineSplitter::Stop::line_end) lines.push_back(std::exchange(line, {}));
    }
  }
  if (splitter.in_line()) lines.push_back(line);
  return lines;
}

// Every way to cut the text into two pieces, and one byte a piece with an empty piece
// after each.
std::vector<std::vector<std::string_view>> cuttings(std::string_view text) {
  std::vector<std::vector<std::string_view>> ways;
  for (std::size_t at = 0; at <= text.size(); ++at) ways.push_back({text.substr(0, at), text.substr(at)});
  std::vector<std::string_view> bytes;
  for (std::size_t at = 0; at < text.size(); ++at) bytes.insert(bytes.end(), {text.substr(at, 1), {}});
  ways.push_back(bytes);
  return ways;
}

TEST(LineSplitter, CutsLinesByOneRuleWhereverThePiecesEnd) {
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"abc", {"abc"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\r", {"a"}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\nb", {"a", "", "b"}},
      {"a\0b\r\n"s, {"ab"}},
      {"\0"s, {""}},
      {"a\r\n\0"s, {"a", ""}},          // a NUL after the last line end makes a line
      {"a\r\0\nb"s, {"a", "", "b"}},    // and parts a CR from its LF
      {"\0\0\r\0x\0"s, {"", "x"}},
      {"ab\x1a" "cd\r\n", {"ab"}},
      {"a\r\x1a\n", {"a"}},
      {"\x1a" "a", {}},
  };
  for (const auto& c : cases) {
    const std::string_view text = before_end_mark(c.text);
    for (const auto& pieces : cuttings(text)) {
      EXPECT_EQ(lines_of(pieces), c.lines) << testing::PrintToString(c.text) << " in " << pieces.size() << " pieces, "
                                           << pieces.front().size() << " bytes first";
    }
  }
}

}  // namespace
}  // namespace cst
