#include "ranker/dry_run_changes.h"

#include <gtest/gtest.h>

#include "common/failure.h"

namespace cst {
namespace {

UserFields user(std::string_view name, std::int16_t level) {
  return {.name = name, .level = level, .counters = {}};
}

// The scan notes records in order, the promotion comes back to some of them; each
// record is listed once, with its level before the run and its last one.
TEST(LevelChanges, ListsEachChangedRecordOnceWithItsFirstAndLastLevel) {
  LevelChanges changes;
  changes.note(2, user("Raised", 10), 20, "scan");
  changes.note(3, user("Already right", 20), 20, "scan");
  changes.note(5, user("Raised twice", 10), 30, "scan");
  changes.note(7, user("Back again", 90), 70, "scan");
  changes.note(9, user("Bell\a", 40), 20, "scan");
  changes.note(1, user("Promoted only", 10), 90, "promotion");
  changes.note(5, user("Raised twice", 10), 90, "promotion");
  changes.note(7, user("Back again", 90), 90, "promotion");
  EXPECT_EQ(changes.report(),
            "record 1: Promoted only, level 10 -> 90\n"
            "record 2: Raised, level 10 -> 20\n"
            "record 5: Raised twice, level 10 -> 90\n"
            "record 9: Bell , level 40 -> 20\n");
}

TEST(LevelChanges, ALevelBeyondSixteenBitsFailsAsStoringItWould) {
  LevelChanges changes;
  try {
    changes.note(4, user("Top", 10), 32768, "promoting user record 4");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), message::overflow);
    EXPECT_EQ(failure.place(), "promoting user record 4");
  }
  EXPECT_EQ(changes.report(), "");
}

}  // namespace
}  // namespace cst
