#include "ranker/dry_run/dry_run_changes.h"

#include <gtest/gtest.h>

#include "common/system/failure.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

UserFields user(std::string_view name, std::int16_t level) {
  return {.name = name, .level = level, .counters = {}};
}

class LevelChangesTest : public ::testing::Test {
 protected:
  std::string report() {
    std::string text;
    changes.report([&text](std::string_view lines) { text += lines; });
    return text;
  }

  test::TempDir dir;
  LevelChanges changes{(dir / "CHANGES.DAT").string()};
};

// The scan notes records in order, the promotion comes back to some of them: before the
// first, between two, on one the scan changed, and after the last. Each record is listed
// once, in record order, with its level before the run and its last one.
TEST_F(LevelChangesTest, MergesThePromotionsChangesIntoTheScansInRecordOrder) {
  changes.note(2, user("Raised", 10), 20, "scan");
  changes.note(3, user("Already right", 20), 20, "scan");
  changes.note(5, user("Raised twice", 10), 30, "scan");
  changes.note(7, user("Back again", 90), 70, "scan");
  changes.note(9, user("Bell\a", 40), 20, "scan");
  changes.note(1, user("Promoted only", 10), 90, "promotion");
  changes.note(3, user("Already right", 20), 90, "promotion");
  changes.note(5, user("Raised twice", 10), 90, "promotion");
  changes.note(6, user("Right already", 90), 90, "promotion");
  changes.note(7, user("Back again", 90), 90, "promotion");
  changes.note(9, user("Bell\a", 40), -5, "promotion");
  changes.note(12, user("After the last", 10), 90, "promotion");
  EXPECT_EQ(report(),
            "record 1: Promoted only, level 10 -> 90\n"
            "record 2: Raised, level 10 -> 20\n"
            "record 3: Already right, level 20 -> 90\n"
            "record 5: Raised twice, level 10 -> 90\n"
            "record 9: Bell , level 40 -> -5\n"
            "record 12: After the last, level 10 -> 90\n");
}

// More than one piece of the report, every line in its place.
TEST_F(LevelChangesTest, AReportOfManyChangesComesInPiecesInRecordOrder) {
  constexpr std::uint64_t count = 5000;
  std::string expected;
  for (std::uint64_t n = 1; n <= count; ++n) {
    const std::string name = "User " + std::to_string(n) + std::string(20, ' ');
    changes.note(n, user(name, 10), n == count / 2 ? 10 : 20, "scan");
    if (n != count / 2) expected += "record " + std::to_string(n) + ": " + name + ", level 10 -> 20\n";
  }
  changes.note(count / 2, user("Top", 10), 90, "promotion");
  expected.replace(expected.find("record " + std::to_string(count / 2 + 1) + ":"), 0,
                   "record " + std::to_string(count / 2) + ": Top, level 10 -> 90\n");
  std::vector<std::size_t> pieces;
  std::string text;
  changes.report([&](std::string_view lines) {
    pieces.push_back(lines.size());
    text += lines;
  });
  EXPECT_GT(pieces.size(), 1u);
  EXPECT_EQ(text, expected);
}

TEST_F(LevelChangesTest, ALevelBeyondSixteenBitsFailsAsStoringItWould) {
  try {
    changes.note(4, user("Top", 10), 32768, "promoting user record 4");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), message::overflow);
    EXPECT_EQ(failure.place(), "promoting user record 4");
  }
  EXPECT_EQ(report(), "");
}

}  // namespace
}  // namespace cst
