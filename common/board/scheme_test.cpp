/*
 * Checks how scheme entries become colour codes and numbers, and how a whole scheme is read from
 * and written to COLORCST.DAT. The first two tests call the translations directly; the others use
 * a fixture that puts exact bytes on disk, calls the reader or writer, and compares the result.
 * The functions under test take no path, so they depend on the current directory that the fixture
 * sets. The save tests go full circle: text to number through loaded_values(), then
 * write_scheme(), then the raw bytes again.
 */
#include "common/board/scheme.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/board/colour_codes.h"
#include "common/system/failure.h"
#include "testing/file_test_support.h"
#include "testing/scheme_files.h"

namespace cst {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StrCaseEq;
using ::testing::ThrowsMessage;

using test::crlf_lines;

// 1 to 15 and on from 1: every colour number once.
const std::vector<std::string> every_colour = test::counting_entries();

// The scheme file lives in the current directory, so each test runs in its own.
class SchemeFile : public ::testing::Test {
 protected:
  void write(const std::string& bytes) { test::write_bytes(dir / "COLORCST.DAT", bytes); }
  std::string written() const { return test::read_bytes(dir / "COLORCST.DAT"); }
  // The values as the editor loads them.
  static BySlot<float> loaded_values() {
    // Needs the file in place first, since read_scheme() throws when it is missing or short.
    const BySlot<std::string> entries = read_scheme();
    BySlot<float> values;
    for (const Slot slot : all_slots) values[slot] = colour_value(entries[slot]);
    return values;
  }

  // Declared before `inside`, which is built from its path. Destruction runs in reverse, so the
  // previous current directory is restored before this one is removed.
  test::TempDir dir;
  test::InDirectory inside{dir.path()};
};

// Codes 10 to 15 end in a hexadecimal digit, so "10" gives "@X0A". Other entries come back
// unchanged, even "05" and " 5", which colour_value() reads as 5.
TEST(ColourCode, OnlyTheExactTextsOneToFifteenTranslate) {
  const struct {
    std::string_view entry;
    std::string_view code;
  } cases[] = {
      {"1", "@X01"},  {"9", "@X09"},  {"10", "@X0A"}, {"11", "@X0B"}, {"12", "@X0C"},
      {"13", "@X0D"}, {"14", "@X0E"}, {"15", "@X0F"}, {" 5", " 5"},   {"5 ", "5 "},
      {"05", "05"},   {"", ""},       {"0", "0"},     {"16", "16"},   {"5.0", "5.0"},
      {"-1", "-1"},   {"+5", "+5"},   {"&H5", "&H5"}, {"A", "A"},
  };
  for (const auto& c : cases) EXPECT_EQ(colour_code(c.entry), c.code) << '"' << c.entry << '"';
}

TEST(ColourValue, IsTheLenientNumberWithoutRangeCheck) {
  const struct {
    std::string_view entry;
    float value;
  } cases[] = {
      {"7", 7}, {" 5", 5}, {"05", 5}, {"", 0}, {"abc", 0}, {"16", 16}, {"-3", -3}, {"2.5", 2.5f},
  };
  // Exact comparison of floats works here because each value, 2.5 included, has an exact binary
  // form.
  for (const auto& c : cases) EXPECT_EQ(colour_value(c.entry), c.value) << '"' << c.entry << '"';
}

TEST_F(SchemeFile, ReadsAWholeLineForEachSlot) {
  std::vector<std::string> entries = every_colour;
  entries[3] = "";
  // Blanks, comma and quotes must survive: an entry is the whole line, not a comma-separated
  // field.
  entries[4] = " 5, \"x\" ";
  const std::string bytes = crlf_lines(entries);
  const std::string without_last_crlf = bytes.substr(0, bytes.size() - 2);
  // What follows the last slot's line is ignored, and that line may end at the end of the file
  // instead of with CR LF.
  for (const std::string& file : {bytes, bytes + "18\r\n19\r\n", without_last_crlf,
                                  bytes + "\x1a" "garbage"}) {
    write(file);
    EXPECT_THAT(read_scheme().values, ElementsAreArray(entries));
  }
}

TEST_F(SchemeFile, EveryColourGivesItsCode) {
  write(crlf_lines(every_colour));
  std::vector<std::string> codes;
  for (const auto& entry : read_scheme().values) codes.push_back(colour_code(entry));
  // Must stop the test on a mismatch, because the resize below would pad a short list with empty
  // strings.
  ASSERT_EQ(codes.size(), static_cast<std::size_t>(slot_count));
  // Slots 16 and 17 repeat colours 1 and 2, so the first 15 cover every code.
  codes.resize(15);
  EXPECT_THAT(codes, ElementsAre("@X01", "@X02", "@X03", "@X04", "@X05", "@X06", "@X07", "@X08",
                                 "@X09", "@X0A", "@X0B", "@X0C", "@X0D", "@X0E", "@X0F"));
}

TEST_F(SchemeFile, AMissingOrShortFileFails) {
  EXPECT_THAT([] { read_scheme(); }, ThrowsMessage<Failure>("File not found in reading COLORCST.DAT"));
  const std::vector<std::string> sixteen(every_colour.begin(), every_colour.end() - 1);
  write(crlf_lines(sixteen));
  EXPECT_THAT([] { read_scheme(); },
              ThrowsMessage<Failure>("Input past end of file in reading COLORCST.DAT"));
}

TEST_F(SchemeFile, ReadIfPresentGivesNothingOnlyWithoutAFile) {
  EXPECT_FALSE(read_scheme_if_present());
  write(crlf_lines(every_colour));
  EXPECT_THAT(read_scheme_if_present()->values, ElementsAreArray(every_colour));
  // A directory of the same name exists but cannot be read as a file, so the result is a failure
  // and not an empty optional.
  std::filesystem::remove(dir / "COLORCST.DAT");
  std::filesystem::create_directory(dir / "COLORCST.DAT");
  EXPECT_THAT([] { read_scheme_if_present(); },
              ThrowsMessage<Failure>("Path/File access error in reading COLORCST.DAT"));
}

TEST_F(SchemeFile, WritesABareNumberForEachSlotCuttingALongerFile) {
  // Longer than the new scheme, whose 17 entries take 25 characters and 34 bytes of line ends, 59
  // in all; any 9s left behind would break the comparison.
  write(std::string(500, '9'));
  BySlot<float> values;
  for (const Slot slot : all_slots) values[slot] = static_cast<float>(slot_number(slot));
  values[all_slots.front()] = -3;
  values[all_slots.back()] = 0;
  write_scheme(values);
  std::vector<std::string> expected;
  for (int slot = 1; slot <= slot_count; ++slot) expected.push_back(std::to_string(slot));
  expected.front() = "-3";
  expected.back() = "0";
  EXPECT_EQ(written(), crlf_lines(expected));
}

TEST_F(SchemeFile, AnUnchangedSchemeIsRewrittenByteForByte) {
  for (const auto& entries : {every_colour, std::vector<std::string>(slot_count, "15")}) {
    const std::string bytes = crlf_lines(entries);
    write(bytes);
    write_scheme(loaded_values());
    EXPECT_EQ(written(), bytes);
  }
}

// Saving can change what an entry translates to: " 5" has no colour code, but it is loaded as 5
// and saved as "5", which gives "@X05".
TEST_F(SchemeFile, UntranslatedEntriesAreSavedAsTheirValue) {
  std::vector<std::string> entries = every_colour;
  entries[0] = " 5";
  entries[1] = "05";
  entries[2] = "";
  write(crlf_lines(entries));
  write_scheme(loaded_values());
  entries[0] = "5";
  entries[1] = "5";
  entries[2] = "0";
  EXPECT_EQ(written(), crlf_lines(entries));
}

TEST_F(SchemeFile, AFileNamedInOtherCaseIsReadAndReplaced) {
  // Bypasses write(), which would create the upper-case name.
  test::write_bytes(dir / "colorcst.dat", crlf_lines(every_colour));
  BySlot<float> values = loaded_values();
  values[Slot::frame] = 4;
  write_scheme(values);
  // One file, in its own spelling where the file system heeds case; on Windows the
  // replacement may take the name as written.
#ifdef _WIN32
  EXPECT_THAT(test::listing(dir.path()), ElementsAre(StrCaseEq("colorcst.dat")));
#else
  EXPECT_THAT(test::listing(dir.path()), ElementsAre("colorcst.dat"));
#endif
  std::vector<std::string> expected = every_colour;
  // Slot numbers count from 1, vector indexes from 0.
  expected[slot_number(Slot::frame) - 1] = "4";
  EXPECT_EQ(test::read_bytes(dir / "colorcst.dat"), crlf_lines(expected));
}

}  // namespace
}  // namespace cst
