/*
 * Drives the editor with lists of keys on a scheme file written beforehand, then checks the cells
 * on screen, the first line of the saved file or the failure message. A second run in a test
 * replays its keys from the start.
 */
#include "editor/stepping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_test_support.h"

namespace cst::editor_test {
namespace {

using enum Slot;

class Stepping : public EditorTest {
 protected:
  // The counting scheme with another first entry.
  void load_first_entry(const std::string& entry) { write_scheme_file(test::counting_scheme({{banner_name, entry}})); }
  std::string saved_first_entry() const {
    const std::string saved = scheme_file();
    return saved.substr(0, saved.find('\r'));
  }
};

std::vector<std::string> repeated(const std::string& key, int count) {
  return std::vector<std::string>(static_cast<std::size_t>(count), key);
}

// "+" and "-" on the banner name: its colour on screen and the value saved.
TEST_F(Stepping, StepsWrapOnlyAtSixteenAndZero) {
  struct Case {
    std::string loaded;
    std::vector<std::string> keys;
    int shown;
    std::string saved;
  };
  // Stepping 20 down 20 times lands on exactly 0 and wraps to 15, while nine steps up from 7.5
  // skip 16 and reach 16.5. Halves are shown as the even neighbour: 7.5 and 8.5 both as 8, 16.5 as
  // 16.
  const Case cases[] = {
      {"15", {"+"}, 1, "1"},
      {"1", {"-"}, 15, "15"},
      {"14", {"+", "+", "+"}, 2, "2"},
      {"0", {"+"}, 1, "1"},
      {"20", repeated("+", 11), 31, "31"},
      {"20", repeated("-", 5), 15, "15"},
      {"20", repeated("-", 20), 15, "15"},
      {"7.5", {}, 8, "7.5"},
      {"7.5", {"+"}, 8, "8.5"},
      {"7.5", repeated("+", 9), 16, "16.5"},
      {"0.5", {"-"}, 0, "-.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loaded + " " + ::testing::PrintToString(c.keys));
    load_first_entry(c.loaded);
    EXPECT_FALSE(edit(c.keys));
    EXPECT_EQ(cell(2, 19), (Cell{'S', static_cast<std::uint8_t>(c.shown), 0}));
    // The keys are pressed again from the loaded value, not continued: 14 with three steps must
    // save 2, where six steps would give 5.
    std::vector<std::string> keys = c.keys;
    keys.push_back("S");
    for (const auto& key : typed("y")) keys.push_back(key);
    EXPECT_TRUE(edit(keys));
    EXPECT_EQ(saved_first_entry(), c.saved);
  }
}

TEST_F(Stepping, ColourLeavingZeroToThirtyOneEndsTheEditor) {
  struct Case {
    std::string loaded;
    std::vector<std::string> keys;
  };
  // The new values are -1, 32 and about -1.4; the last rounds to -1, unlike the -0.5 above, which
  // is shown as 0.
  const Case cases[] = {{"0", {"-"}}, {"20", repeated("+", 12)}, {"-0.4", {"-"}}};
  for (const Case& c : cases) {
    load_first_entry(c.loaded);
    EXPECT_EQ(failure_of(c.keys), "Illegal function call") << c.loaded;
  }
}

// Every frame character takes the new colour; the headings, the sample cells and the
// blanks after the bars keep theirs.
TEST_F(Stepping, StepOnFrameRecoloursOnlyFrameCharacters) {
  write_scheme_file(test::counting_scheme());
  EXPECT_FALSE(edit({"D", "D"}));
  // A copy taken with the frame already selected, so that the step is the only difference.
  const Screen before = screen();
  EXPECT_FALSE(edit({"D", "D", "+"}));
  auto is_frame_cell = [](int row, int column) {
    if (row == 4 || row == 6 || row == 8) return column <= 76;
    return (row == 5 || row == 7) &&
           (column == 1 || column == 10 || column == 38 || column == 47 || column == 76);
  };
  int recoloured = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      Cell expected = before.visible_cell(row, column);
      if (is_frame_cell(row, column)) {
        expected.foreground = 10;
        ++recoloured;
      }
      ASSERT_EQ(cell(row, column), expected) << row << ", " << column;
    }
  }
  // 228 cells in the three bars and 10 in the two rows between them, 238 in all; this checks the
  // predicate itself.
  EXPECT_EQ(recoloured, 3 * 76 + 2 * 5);
}

}  // namespace
}  // namespace cst::editor_test
