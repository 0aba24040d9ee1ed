/*
 * Checks the messages given for Windows error codes, first by the table alone and then for the two
 * codes that also depend on the host path. The second part needs real directories, since the code
 * under test asks the disk.
 */
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/system/failure.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

using ::testing::ThrowsMessage;

TEST(Failure, WindowsErrorsHaveTheirStandardMessages) {
  const struct {
    unsigned long error;
    std::string_view message;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, "File not found"},      {ERROR_PATH_NOT_FOUND, "Path not found"},
      {ERROR_INVALID_DRIVE, "Path not found"},       {ERROR_ACCESS_DENIED, "Permission denied"},
      {ERROR_SHARING_VIOLATION, "Permission denied"}, {ERROR_WRITE_PROTECT, "Permission denied"},
      {ERROR_DISK_FULL, "Disk full"},                {ERROR_HANDLE_DISK_FULL, "Disk full"},
      {ERROR_TOO_MANY_OPEN_FILES, "Too many files"}, {ERROR_NOT_ENOUGH_MEMORY, "Out of memory"},
      {ERROR_INVALID_NAME, "Bad file name"},         {ERROR_FILENAME_EXCED_RANGE, "Bad file name"},
      {ERROR_CRC, "Device I/O error"},               {ERROR_SUCCESS, "Device I/O error"},
  };
  // ERROR_CRC and ERROR_SUCCESS are not in the table and so show the fallback message.
  for (const auto& c : cases) EXPECT_EQ(message_for_windows_error(c.error), c.message) << c.error;
}

TEST(Failure, WindowsErrorsTellAMissingDirectoryAndADirectoryRefusedAsAFile) {
  test::TempDir dir;
  // SCREENS has to exist, as only a directory found on the disk changes the message for a refused
  // access. NOBBS is never created, which makes it the missing parent below.
  std::filesystem::create_directory(dir / "SCREENS");
  EXPECT_THAT([&] { fail_with_windows_error(ERROR_FILE_NOT_FOUND, dir / "NOBBS" / "USERS.DAT", "opening"); },
              ThrowsMessage<Failure>("Path not found in opening"));
  EXPECT_THAT([&] { fail_with_windows_error(ERROR_FILE_NOT_FOUND, dir / "USERS.DAT", "opening"); },
              ThrowsMessage<Failure>("File not found in opening"));
  EXPECT_THAT([&] { fail_with_windows_error(ERROR_ACCESS_DENIED, dir / "SCREENS", "opening"); },
              ThrowsMessage<Failure>("Path/File access error in opening"));
  // USERS.DAT does not exist here and so is no directory: the refusal keeps the message of the
  // table.
  EXPECT_THAT([&] { fail_with_windows_error(ERROR_ACCESS_DENIED, dir / "USERS.DAT", "opening"); },
              ThrowsMessage<Failure>("Permission denied in opening"));
}

}  // namespace
}  // namespace cst
