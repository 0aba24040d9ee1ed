/*
 * Checks the record format at two depths. The first tests decode and encode plain byte vectors,
 * with no file involved; the UserFileTest cases then go through a real USERS.DAT in a directory of
 * their own. Several of these replace the file after a record has been read, so that the buffered
 * copy and the disk differ and the final bytes tell exactly what was written. Level writes run
 * behind the caller, so finish_writes() has to come before such a file is read back.
 */
#include "ranker/user_file.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/system/failure.h"
#include "ranker/test_board.h"

namespace cst {
namespace {

// The layout with 256-byte records. Inside the UserFileTest cases the fixture's member of the same
// name hides it.
constexpr const UserLayout& board = board_user_layout;

TEST(UserFields, TheNameIsTheNameFieldUpToItsFirstNul) {
  std::vector<std::uint8_t> record = test::record_of({.name = "Night Owl"});
  // Leftovers of an older, longer name after the NUL
  std::copy_n("Night Owl\0xyzzy", 15, record.begin());
  // The 15 bytes copied are nine of the name, the NUL and five leftovers, so decoding has to stop
  // at byte 9.
  EXPECT_EQ(user_fields(board, record)->name, "Night Owl");

  // A NUL in the first byte gives an empty name, which is not the same as no user.
  EXPECT_EQ(user_fields(board, test::record_of({.name = ""}))->name, "");
  // Thirty characters and their NUL fill the 31-byte field exactly. With 31 characters there is no
  // NUL left, and the record counts as having no name.
  const std::string thirty(30, 'N');
  EXPECT_EQ(user_fields(board, test::record_of({.name = thirty}))->name, thirty);
  EXPECT_EQ(user_fields(board, test::record_of({.name = std::string(31, 'N')})), std::nullopt);

  // A name as long as the field gets no NUL: the byte after the field is the board's.
  for (const std::size_t length : {30, 31, 40}) {
    // The filler differs from both the letters and the NUL, so a byte written past the field would
    // show.
    std::vector<std::uint8_t> put(256, 0xEE);
    put_user_fields(board, put, {.name = std::string(length, 'N'), .level = 0, .counters = {}});
    // Length 30 gives 30 letters and a NUL, while 31 and 40 both give 31 letters, the longer one
    // being cut. The 32nd byte must still be the filler.
    std::string expected(std::min<std::size_t>(length, 31), 'N');
    if (length < 31) expected += '\0';
    EXPECT_EQ(std::string(put.begin(), put.begin() + 32), expected + "\xEE") << length;
  }
}

// The board's bytes: level 133-134, counter_a 135-136, counter_c 165-168, counter_b
// 169-172, counter_d 181-184, little-endian two's complement.
TEST(UserFields, AreLittleEndianAtTheirOffsets) {
  std::vector<std::uint8_t> record(256);
  // The low byte comes first: 70000 is 0x00011170 and is stored as 70 11 01 00. The two-byte -1
  // and -2 check that the sign is carried over into the wider integers.
  const std::pair<std::size_t, std::vector<std::uint8_t>> board_bytes[] = {
      {133, {0xFF, 0xFF}},                // -1
      {135, {0xFE, 0xFF}},                // -2
      {165, {0x90, 0xEE, 0xFE, 0xFF}},    // -70000
      {169, {0x70, 0x11, 0x01, 0x00}},    // 70000
      {181, {0xFF, 0xFF, 0xFF, 0x7F}}};   // 2147483647
  for (const auto& [offset, bytes] : board_bytes) std::ranges::copy(bytes, record.begin() + offset);

  const auto read = user_fields(board, record);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->level, -1);
  EXPECT_EQ(read->counters.a, -2);
  EXPECT_EQ(read->counters.b, 70000);
  EXPECT_EQ(read->counters.c, -70000);
  EXPECT_EQ(read->counters.d, 2147483647);

  std::vector<std::uint8_t> written(256);
  // The name is empty and all other bytes are 0, so comparing the whole record also proves that
  // nothing outside the fields was touched.
  put_user_fields(board, written, *read);
  EXPECT_EQ(written, record);
}

// A layout fits when every field lies inside the record and each integer holds 1 to 4 bytes.
TEST(UserLayout, FitsWhenEveryFieldLiesInsideTheRecord) {
  // Varies one text field and one integer field and keeps the rest of the layout, so a refusal can
  // only come from these two.
  const auto with = [](RecordField name, RecordField counter_d) {
    UserLayout layout = board;
    layout.name = name;
    layout.counter_d = counter_d;
    return layout;
  };
  // The record ends at byte 256: 252 + 4 just fits and 253 + 4 does not, and likewise 250 + 6 and
  // 250 + 7 for the name. Integer sizes 0 and 5 lie outside 1 to 4. The name has no such upper
  // limit but may not be empty.
  const struct {
    RecordField name;
    RecordField counter_d;
    bool fits;
  } cases[] = {{{0, 31}, {252, 4}, true},  {{0, 31}, {253, 4}, false}, {{0, 31}, {181, 5}, false},
               {{0, 31}, {181, 0}, false}, {{250, 6}, {181, 1}, true}, {{250, 7}, {181, 4}, false},
               {{0, 0}, {181, 4}, false}};
  EXPECT_TRUE(fields_fit(board));
  for (const auto& c : cases) {
    EXPECT_EQ(fields_fit(with(c.name, c.counter_d)), c.fits)
        << c.name.offset << "+" << c.name.size << ", " << c.counter_d.offset << "+" << c.counter_d.size;
  }
}

// The directory is made anew for each test, so no USERS.DAT is left over from the one before.
class UserFileTest : public ::testing::Test {
 protected:
  test::BoardDirectory board;
};

TEST_F(UserFileTest, VisitsTheWholeRecordsInOrderAndLeavesOutAPartialOne) {
  // The 255 bytes at the end are one short of a record, so they must not be counted or visited.
  test::write_bytes("USERS.DAT", test::user_file_bytes({{.name = "A", .level = 5}, {.name = std::string(31, 'N')},
                                                        {.name = "C", .counter_d = -1}}) +
                                     std::string(255, 'x'));
  UserFile users = open_user_file(Config{});
  EXPECT_EQ(users.record_count(), 3u);
  std::vector<std::string> visits;
  users.for_each_record([&](std::uint64_t n, const std::optional<UserFields>& user) {
    visits.push_back(std::to_string(n) + (user ? " " + std::string(user->name) + " " + std::to_string(user->level) +
                                                     " " + std::to_string(user->counters.d)
                                               : " none"));
  });
  // The record without a name is still visited under its own number, so the numbers stay true to
  // the places in the file. C's level 10 is what the test records carry when none is given.
  EXPECT_EQ(visits, (std::vector<std::string>{"1 A 5 0", "2 none", "3 C 10 -1"}));
}

// The board may change the record while the run goes on: only the level's bytes are
// the run's to write.
TEST_F(UserFileTest, StoreLevelWritesOnlyTheTwoLevelBytes) {
  const std::vector<test::UserRecord> users = {{.name = "A"}, {.name = "B", .level = 10}};
  test::write_bytes("USERS.DAT", test::user_file_bytes(users) + "tail");
  UserFile file = open_user_file(Config{});
  // Brings record 2 into the buffer before the file changes underneath. store_level() then works
  // from this copy and does not read the record again.
  ASSERT_EQ(file.read(2)->name, "B");
  std::string changed_by_the_board = test::user_file_bytes({{.name = "A"}, {.name = "B", .counter_b = 99}}) + "tail";
  test::write_bytes("USERS.DAT", changed_by_the_board);

  // Writing the whole buffered record would put the old counter_b back over the 99, and the
  // comparison below would catch it.
  file.store_level(2, 20, "test");
  file.finish_writes();
  changed_by_the_board[256 + 133] = 20;
  changed_by_the_board[256 + 134] = 0;
  EXPECT_EQ(test::read_bytes("USERS.DAT"), changed_by_the_board);
}

// The level is compared as the record was read: a level that is right is not written
// again, so a level that the board changed in the meantime stays the board's.
TEST_F(UserFileTest, StoreLevelWritesOnlyALevelThatChanges) {
  // 10 and 266 share the low byte 0x0A and differ only in the high one, so a comparison of a
  // single byte would miss the change.
  const struct {
    std::int16_t read;
    double stored;
    bool writes;
  } cases[] = {{10, 10, false}, {10, 20, true}, {-1, -1, false}, {10, 266, true}, {266, 10, true}};
  for (const auto& c : cases) {
    test::write_bytes("USERS.DAT", test::user_file_bytes({{.name = "A", .level = c.read}}));
    UserFile file = open_user_file(Config{});
    ASSERT_TRUE(file.read(1));
    // The 77 differs from every level in the table: it survives exactly when nothing is written.
    std::string by_the_board = test::user_file_bytes({{.name = "A", .level = 77}});
    test::write_bytes("USERS.DAT", by_the_board);

    // Asking first must leave the buffer as it is, or store_level() on the next line would find
    // nothing to change and give false.
    EXPECT_EQ(file.level_changes(1, c.stored, "test"), c.writes) << c.read << " to " << c.stored;
    EXPECT_EQ(file.store_level(1, c.stored, "test"), c.writes) << c.read << " to " << c.stored;
    file.finish_writes();
    if (c.writes) {
      // Reached only for 20, 266 and 10, so no negative level is converted to an unsigned type.
      // For 266 the bytes are 0x0A and then 0x01.
      by_the_board[133] = static_cast<char>(static_cast<std::uint16_t>(c.stored) & 0xFF);
      by_the_board[134] = static_cast<char>(static_cast<std::uint16_t>(c.stored) >> 8);
    }
    EXPECT_EQ(test::read_bytes("USERS.DAT"), by_the_board) << c.read << " to " << c.stored;
  }
}

TEST_F(UserFileTest, ALevelBeyondSixteenBitsIsOverflowAndWritesNothing) {
  const std::string before = test::user_file_bytes({{.name = "A"}});
  test::write_bytes("USERS.DAT", before);
  UserFile users = open_user_file(Config{});
  // The first two lie one step outside the range of -32768 to 32767. The infinity has no integer
  // value at all, so it must be refused before any conversion.
  for (double level : {32768.0, -32769.0, 1e10, std::numeric_limits<double>::infinity()}) {
    // Both methods have the same signature, so one loop can hold each of them to the same failure,
    // message and place.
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

// Records of another size, with the fields elsewhere and of other widths, are counted,
// read, put together and written where the configuration's layout puts them.
TEST_F(UserFileTest, TakesItsRecordsAsTheConfiguredLayoutLaysThemOut) {
  // Widths of 1, 3 and 4 bytes stand where the board has 2 or 4, the name is neither first nor 31
  // bytes long, and counter_d ends exactly at byte 300.
  constexpr UserLayout other{.record_size = 300,
                             .name = {240, 40},
                             .level = {10, 4},
                             .counter_a = {0, 4},
                             .counter_b = {4, 1},
                             .counter_c = {20, 3},
                             .counter_d = {296, 4}};
  // Every byte outside the fields is an x, so a value read from or written to the wrong place does
  // not go unnoticed.
  const auto record = [](std::string_view name) {
    std::string bytes(300, 'x');
    bytes.replace(0, 5, "\xFE\xFF\xFF\xFF\xFD");  // counter_a -2, counter_b -3
    // The length is given because the zero bytes would otherwise end the string after the 5.
    bytes.replace(10, 4, std::string("\x05\x00\x00\x00", 4));  // level 5
    bytes.replace(20, 3, "\x90\xEE\xFE");  // counter_c -70000
    bytes.replace(240, name.size(), name);
    bytes.replace(296, 4, "\xFF\xFF\xFF\x7F");  // counter_d 2147483647
    return bytes;
  };
  std::vector<std::uint8_t> put(300, 'x');
  put_user_fields(other, put, {.name = "B", .level = 5, .counters = {-2, -3, -70000, 2147483647}});
  // Only B and its NUL are written into the 40-byte name field; the x bytes behind them stay.
  EXPECT_EQ(std::string(put.begin(), put.end()), record(std::string("B\0", 2)));

  // With its NUL this fills the 40-byte name field to the last byte.
  const std::string long_name(39, 'N');  // past the board's name field
  // The 299 trailing bytes fall one short of a third record, hence the count of 2.
  std::string bytes = record(long_name + '\0') + record(std::string("B\0", 2)) + std::string(299, 'y');
  test::write_bytes("USERS.DAT", bytes);
  Config config;
  config.user_layout = other;
  UserFile users = open_user_file(config);
  EXPECT_EQ(users.record_count(), 2u);
  std::vector<std::string> visits;
  users.for_each_record([&](std::uint64_t n, const std::optional<UserFields>& user) {
    ASSERT_TRUE(user) << n;
    const Counters& counters = user->counters;
    visits.push_back(std::string(user->name) + " " + std::to_string(user->level) + " " + std::to_string(counters.a) +
                     " " + std::to_string(counters.b) + " " + std::to_string(counters.c) + " " +
                     std::to_string(counters.d));
  });
  EXPECT_EQ(visits, (std::vector<std::string>{long_name + " 5 -2 -3 -70000 2147483647", "B 5 -2 -3 -70000 2147483647"}));

  // The visits ended at record 2, so its level 5 is still in the buffer and equals the one to
  // store.
  EXPECT_FALSE(users.store_level(2, 5, "test"));  // its level as it stands
  EXPECT_TRUE(users.store_level(2, 20, "test"));
  // Record 1 is no longer buffered, so it is read again before its level is compared.
  EXPECT_TRUE(users.store_level(1, -1, "test"));
  users.finish_writes();
  // The configured level is four bytes wide and all four are written: 20 becomes 14 00 00 00, and
  // -1 is extended to four FF bytes.
  bytes.replace(300 + 10, 4, std::string("\x14\x00\x00\x00", 4)).replace(10, 4, "\xFF\xFF\xFF\xFF");
  EXPECT_EQ(test::read_bytes("USERS.DAT"), bytes);
}

TEST_F(UserFileTest, IsUsersDirFollowedDirectlyByUsersDat) {
  std::filesystem::create_directory("data");
  test::write_bytes("data/USERS.DAT", test::user_file_bytes({{.name = "A"}, {.name = "B"}}));
  Config config;
  config.users_dir = "data/";
  EXPECT_EQ(open_user_file(config).record_count(), 2u);
  // Nothing is put between the two parts, so this names dataUSERS.DAT beside the directory, not
  // the file inside it.
  config.users_dir = "data";
  try {
    UserFile users = open_user_file(config);
    FAIL() << "dataUSERS.DAT opened";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.what(), std::string("File not found in opening dataUSERS.DAT"));
  }
}

}  // namespace
}  // namespace cst
