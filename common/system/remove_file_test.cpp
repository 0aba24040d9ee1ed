/*
 * Runs remove_file_if_present against real entries in a temporary directory and checks its three
 * outcomes: true, false and a thrown Failure.
 */
#include "common/system/remove_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/system/failure.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

using ::testing::ThrowsMessage;

TEST(RemoveFile, RemovesAFileAndSaysWhenThereIsNone) {
  test::TempDir dir;
  test::write_bytes(dir / "RANK2.DAT", "x\r\n");
  EXPECT_TRUE(remove_file_if_present(dir / "RANK2.DAT", "removing RANK2.DAT"));
  EXPECT_EQ(test::listing(dir.path()), std::vector<std::string>{});
  // The first call took the file away, so this repeat finds nothing.
  EXPECT_FALSE(remove_file_if_present(dir / "RANK2.DAT", "removing RANK2.DAT"));
  EXPECT_FALSE(remove_file_if_present(dir / "NODIR" / "RANK2.DAT", "removing RANK2.DAT"));
}

TEST(RemoveFile, LeavesADirectoryWithPathFileAccessError) {
  test::TempDir dir;
  // An empty directory is the telling case, as std::filesystem::remove would delete it without an
  // error.
  std::filesystem::create_directory(dir / "RANK2.DAT");
  EXPECT_THAT([&] { remove_file_if_present(dir / "RANK2.DAT", "removing RANK2.DAT"); },
              ThrowsMessage<Failure>("Path/File access error in removing RANK2.DAT"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "RANK2.DAT"));
}

}  // namespace
}  // namespace cst
