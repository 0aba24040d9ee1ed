/*
 * Checks the record readers on records built in memory and the level store on a real USERS.DAT.
 * The store tests build the record themselves instead of reading it from the file. They then look
 * at both: record and file must hold the new level after a store, and neither may change when it
 * fails.
 */
#include "ranker/user_records.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/failure.h"
#include "ranker/test_board.h"

namespace cst {
namespace {

TEST(UserName, IsTheNameFieldUpToItsFirstNul) {
  Record record = test::record_of({.name = "Night Owl"});
  // Leftovers of an older, longer name after the NUL
  std::copy_n("Night Owl\0xyzzy", 15, record.begin());
  EXPECT_EQ(user_name(record), "Night Owl");

  EXPECT_EQ(user_name(test::record_of({.name = ""})), "");
  const std::string thirty(30, 'N');
  // 30 characters and a NUL fill the field exactly; 31 leave no room for the NUL.
  EXPECT_EQ(user_name(test::record_of({.name = thirty})), thirty);
  EXPECT_EQ(user_name(test::record_of({.name = std::string(31, 'N')})), std::nullopt);
}

TEST(UserRecordFields, AreLittleEndianAtTheirOffsets) {
  const Record record = test::record_of(
      {.name = "A", .level = -1, .counter_a = -2, .counter_b = 70000, .counter_c = -70000, .counter_d = 2147483647});
  // -1 as 16 bits is FF FF, so both bytes are 255.
  EXPECT_EQ(record[133], 255);
  EXPECT_EQ(record[134], 255);
  EXPECT_EQ(security_level(record), -1);
  const Counters read = counters(record);
  EXPECT_EQ(read.a, -2);
  EXPECT_EQ(read.b, 70000);
  EXPECT_EQ(read.c, -70000);
  EXPECT_EQ(read.d, 2147483647);
}

TEST(LevelValue, IsTheSingleValueRoundedDown) {
  // 16777217 needs 25 bits, one more than a single holds, and becomes 16777216; 1e39 is beyond a
  // single's range and becomes infinity. The 16-bit range plays no part yet: 1e10 passes.
  const struct {
    std::string_view text;
    double level;
  } cases[] = {{"20.7", 20}, {"-1.5", -2}, {"", 0}, {"90.9", 90}, {"abc", 0},
               {"32767.99", 32767}, {"1e10", 1e10}, {"16777217", 16777216},
               {"1e39", std::numeric_limits<double>::infinity()}};
  for (const auto& c : cases) EXPECT_EQ(level_value(c.text), c.level) << c.text;
}

TEST(StoreLevel, WritesOnlyTheTwoLevelBytesOfTheRecord) {
  test::BoardDirectory board;
  const std::string before = test::user_file_bytes({{.name = "A"}, {.name = "B", .level = 10}}) + "tail";
  test::write_bytes("USERS.DAT", before);
  {
    // The inner block ends the RecordFile's life before the file is read back.
    RecordFile users("USERS.DAT");
    EXPECT_EQ(record_count(users), 2u);
    Record record = test::record_of({.name = "B", .level = 10});
    store_level(users, 2, record, 20, "test");
    EXPECT_EQ(security_level(record), 20);
  }
  std::string expected = before;
  expected[256 + 133] = 20;
  expected[256 + 134] = 0;
  EXPECT_EQ(test::read_bytes("USERS.DAT"), expected);
}

TEST(StoreLevel, ALevelBeyondSixteenBitsIsOverflowAndWritesNothing) {
  test::BoardDirectory board;
  const std::string before = test::user_file_bytes({{.name = "A"}});
  test::write_bytes("USERS.DAT", before);
  for (double level : {32768.0, -32769.0, 1e10}) {
    RecordFile users("USERS.DAT");
    Record record = test::record_of({.name = "A"});
    try {
      store_level(users, 1, record, level, "storing");
      ADD_FAILURE() << level << " was stored";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), "Overflow");
    }
    // 10 is the test record's default level: the failed store left the record alone.
    EXPECT_EQ(security_level(record), 10);
  }
  EXPECT_EQ(test::read_bytes("USERS.DAT"), before);
}

TEST(RecordCount, LeavesOutAPartialRecord) {
  test::BoardDirectory board;
  test::write_bytes("USERS.DAT", std::string(1000, 'x'));
  // 1000 / 256 is about 3.9, so the last 232 bytes are left out.
  EXPECT_EQ(record_count(RecordFile("USERS.DAT")), 3u);
}

}  // namespace
}  // namespace cst
