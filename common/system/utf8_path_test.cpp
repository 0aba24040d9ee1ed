/*
 * Checks that a UTF-8 name survives the trip through a path and a real directory, and what happens
 * to bytes that are not UTF-8.
 */
#include "common/system/utf8_path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <type_traits>

#include "common/system/failure.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

TEST(Utf8Path, NamesTheSameFileTheSystemShowsAndGivesTheNameBack) {
  test::TempDir dir;
  const std::string name = "Caf\xc3\xa9 \xe2\x96\x93.BBS";  // é and a shade block
  const std::filesystem::path path = dir.path() / path_from_utf8(name, "opening");
  test::write_bytes(path, "x");
  // Must hold before the next line, which dereferences the first directory entry; an empty
  // directory would give the end iterator.
  ASSERT_EQ(test::listing(dir.path()).size(), 1u);
  EXPECT_EQ(utf8_of(std::filesystem::directory_iterator(dir.path())->path().filename()), name);
  EXPECT_EQ(utf8_of(path_from_utf8(name, "opening")), name);
}

TEST(Utf8Path, ANameThatIsNotUtf8IsABadFileNameOnlyWhereNamesAreWide) {
  // In UTF-8 0xE9 opens a three-byte sequence, and the dot after it cannot continue one.
  const std::string latin1 = "Caf\xe9.BBS";
  if constexpr (std::is_same_v<std::filesystem::path::value_type, wchar_t>) {
    EXPECT_THAT([&] { path_from_utf8(latin1, "opening Caf\xe9.BBS"); },
                ::testing::ThrowsMessage<Failure>("Bad file name in opening Caf\xe9.BBS"));
  } else {
    EXPECT_EQ(path_from_utf8(latin1, "opening").native(), latin1);
  }
}

}  // namespace
}  // namespace cst
