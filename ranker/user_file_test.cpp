/*
 * Checks the reading and writing of user records at the byte level. The first tests take records
 * built in memory; the fixture's tests open a USERS.DAT in a fresh directory. Two of them rewrite
 * the file after the UserFile has read a record, which shows which bytes a store writes and that
 * it compares with the record as read. Because a store's write runs behind the caller,
 * finish_writes() comes before the file is read back there.
 */
#include "ranker/user_file.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/system/failure.h"
#include "ranker/test_board.h"

namespace cst {
namespace {

TEST(UserFields, TheNameIsTheNameFieldUpToItsFirstNul) {
  Record record = test::record_of({.name = "Night Owl"});
  // Leftovers of an older, longer name after the NUL
  std::copy_n("Night Owl\0xyzzy", 15, record.begin());
  EXPECT_EQ(user_fields(record)->name, "Night Owl");

  EXPECT_EQ(user_fields(test::record_of({.name = ""}))->name, "");
  const std::string thirty(30, 'N');
  // Thirty characters leave one byte for the NUL; with 31 the field has none and the record yields
  // no user.
  EXPECT_EQ(user_fields(test::record_of({.name = thirty}))->name, thirty);
  EXPECT_EQ(user_fields(test::record_of({.name = std::string(31, 'N')})), std::nullopt);
}

// The board's bytes: level 133-134, counter_a 135-136, counter_c 165-168, counter_b
// 169-172, counter_d 181-184, little-endian two's complement.
TEST(UserFields, AreLittleEndianAtTheirOffsets) {
  // The values differ in sign or size, so a swapped offset or byte order shows: 70000 is
  // 0x00011170, stored as 70 11 01 00.
  Record record{};
  const std::pair<std::size_t, std::vector<std::uint8_t>> board_bytes[] = {
      {133, {0xFF, 0xFF}},                // -1
      {135, {0xFE, 0xFF}},                // -2
      {165, {0x90, 0xEE, 0xFE, 0xFF}},    // -70000
      {169, {0x70, 0x11, 0x01, 0x00}},    // 70000
      {181, {0xFF, 0xFF, 0xFF, 0x7F}}};   // 2147483647
  for (const auto& [offset, bytes] : board_bytes) std::ranges::copy(bytes, record.begin() + offset);

  const auto read = user_fields(record);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->level, -1);
  EXPECT_EQ(read->counters.a, -2);
  EXPECT_EQ(read->counters.b, 70000);
  EXPECT_EQ(read->counters.c, -70000);
  EXPECT_EQ(read->counters.d, 2147483647);

  // Writing the fields into a zeroed record gives back the same bytes: the empty name adds just a
  // NUL, which is 0 already.
  Record written{};
  put_user_fields(written, *read);
  EXPECT_EQ(written, record);
}

class UserFileTest : public ::testing::Test {
 protected:
  test::BoardDirectory board;
};

TEST_F(UserFileTest, VisitsTheWholeRecordsInOrderAndLeavesOutAPartialOne) {
  // The file has 3 * 256 + 255 = 1023 bytes, which divided by 256 gives 3 whole records.
  test::write_bytes("USERS.DAT", test::user_file_bytes({{.name = "A", .level = 5}, {.name = std::string(31, 'N')},
                                                        {.name = "C", .counter_d = -1}}) +
                                     std::string(255, 'x'));
  UserFile users("");
  EXPECT_EQ(users.record_count(), 3u);
  std::vector<std::string> visits;
  users.for_each_record([&](std::uint64_t n, const std::optional<UserFields>& user) {
    visits.push_back(std::to_string(n) + (user ? " " + std::string(user->name) + " " + std::to_string(user->level) +
                                                     " " + std::to_string(user->counters.d)
                                               : " none"));
  });
  EXPECT_EQ(visits, (std::vector<std::string>{"1 A 5 0", "2 none", "3 C 10 -1"}));
}

// The board may change the record while the run goes on: only the level's bytes are
// the run's to write.
TEST_F(UserFileTest, StoreLevelWritesOnlyTheTwoLevelBytes) {
  const std::vector<test::UserRecord> users = {{.name = "A"}, {.name = "B", .level = 10}};
  test::write_bytes("USERS.DAT", test::user_file_bytes(users) + "tail");
  UserFile file("");
  // The record must be read before the board's change, so that the store works from the older
  // copy.
  ASSERT_EQ(file.read(2)->name, "B");
  std::string changed_by_the_board = test::user_file_bytes({{.name = "A"}, {.name = "B", .counter_b = 99}}) + "tail";
  test::write_bytes("USERS.DAT", changed_by_the_board);

  file.store_level(2, 20, "test");
  file.finish_writes();
  // Level 20 goes into record 2, which starts at byte 256; counter_b keeps the board's 99.
  changed_by_the_board[256 + 133] = 20;
  changed_by_the_board[256 + 134] = 0;
  EXPECT_EQ(test::read_bytes("USERS.DAT"), changed_by_the_board);
}

// The level is compared as the record was read: a level that is right is not written
// again, so a level that the board changed in the meantime stays the board's.
TEST_F(UserFileTest, StoreLevelWritesOnlyALevelThatChanges) {
  // 266 is 0x010A and shares its low byte with 10, so the last two cases differ in the high byte
  // alone and fail if only the low byte is compared.
  const struct {
    std::int16_t read;
    double stored;
    bool writes;
  } cases[] = {{10, 10, false}, {10, 20, true}, {-1, -1, false}, {10, 266, true}, {266, 10, true}};
  for (const auto& c : cases) {
    test::write_bytes("USERS.DAT", test::user_file_bytes({{.name = "A", .level = c.read}}));
    UserFile file("");
    ASSERT_TRUE(file.read(1));
    // Level 77 is in none of the cases, so the file shows whether the store wrote.
    std::string by_the_board = test::user_file_bytes({{.name = "A", .level = 77}});
    test::write_bytes("USERS.DAT", by_the_board);

    // Asked before the store: storing puts the level into the held record, after which nothing
    // would change.
    EXPECT_EQ(file.level_changes(1, c.stored, "test"), c.writes) << c.read << " to " << c.stored;
    EXPECT_EQ(file.store_level(1, c.stored, "test"), c.writes) << c.read << " to " << c.stored;
    file.finish_writes();
    if (c.writes) {
      // Only levels that are written come here: 20, 266 and 10. 266 gives the bytes 10 and 1.
      by_the_board[133] = static_cast<char>(static_cast<std::uint16_t>(c.stored) & 0xFF);
      by_the_board[134] = static_cast<char>(static_cast<std::uint16_t>(c.stored) >> 8);
    }
    EXPECT_EQ(test::read_bytes("USERS.DAT"), by_the_board) << c.read << " to " << c.stored;
  }
}

TEST_F(UserFileTest, ALevelBeyondSixteenBitsIsOverflowAndWritesNothing) {
  const std::string before = test::user_file_bytes({{.name = "A"}});
  test::write_bytes("USERS.DAT", before);
  UserFile users("");
  // 32768 and -32769 are the first whole numbers outside the range on either side.
  for (double level : {32768.0, -32769.0, 1e10, std::numeric_limits<double>::infinity()}) {
    // Both methods have one signature, so a single loop holds them to the same failure.
    for (const auto& store : {&UserFile::level_changes, &UserFile::store_level}) {
      try {
        (users.*store)(1, level, "storing");
        ADD_FAILURE() << level << " was taken";
      } catch (const Failure& failure) {
        EXPECT_EQ(failure.message(), "Overflow");
        EXPECT_EQ(failure.place(), "storing");
      }
    }
  }
  EXPECT_EQ(test::read_bytes("USERS.DAT"), before);
}

TEST_F(UserFileTest, IsUsersDirFollowedDirectlyByUsersDat) {
  std::filesystem::create_directory("data");
  test::write_bytes("data/USERS.DAT", test::user_file_bytes({{.name = "A"}, {.name = "B"}}));
  EXPECT_EQ(UserFile("data/").record_count(), 2u);
  try {
    UserFile users("data");
    FAIL() << "dataUSERS.DAT opened";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.what(), std::string("File not found in opening dataUSERS.DAT"));
  }
}

}  // namespace
}  // namespace cst
