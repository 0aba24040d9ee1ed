/*
 * Checks the texts a failure ends with: the joined message and place, the escaping of control
 * bytes, and the choice of message for a system error number. ThrowsMessage compares what(), so
 * each thrown case covers both halves of the report at once. The missing-directory cases look at
 * the real disk, inside a temporary directory.
 */
#include "common/system/failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "testing/file_test_support.h"

namespace cst {
namespace {

using ::testing::ThrowsMessage;

TEST(Failure, CarriesMessageAndPlace) {
  const Failure failure(message::disk_full, "writing C:\\BBS\\RANKING.BBS");
  EXPECT_EQ(failure.message(), "Disk full");
  EXPECT_EQ(failure.place(), "writing C:\\BBS\\RANKING.BBS");
  EXPECT_STREQ(failure.what(), "Disk full in writing C:\\BBS\\RANKING.BBS");
  EXPECT_THAT([] { fail(message::overflow, "scanning"); },
              ThrowsMessage<Failure>("Overflow in scanning"));
}

// A name from outside sends no control sequence to the terminal that shows the report.
TEST(Failure, ItsPlaceShowsControlBytesEscaped) {
  // The escape byte 0x1b is 27, octal 033, and \a is 7, octal 007, so each becomes a backslash and
  // three octal digits. The printable "]0;t" between them stays as it is.
  const Failure failure(message::file_not_found, "opening no\x1b]0;t\asuch");
  EXPECT_EQ(failure.place(), "opening no\\033]0;t\\007such");
  EXPECT_STREQ(failure.what(), "File not found in opening no\\033]0;t\\007such");
}

TEST(Failure, SystemErrorsHaveTheirStandardMessages) {
  const struct {
    int error;
    std::string_view message;
  } cases[] = {
      {ENOENT, "File not found"},   {ENOTDIR, "Path not found"},
      {EACCES, "Permission denied"}, {EPERM, "Permission denied"},
      {EROFS, "Permission denied"},  {ENOSPC, "Disk full"},
#ifdef EDQUOT
      {EDQUOT, "Disk full"},
#endif
      {EISDIR, "Path/File access error"},
      {EMFILE, "Too many files"},    {ENFILE, "Too many files"},
      {ENAMETOOLONG, "Bad file name"}, {EIO, "Device I/O error"},
      {EBADF, "Device I/O error"},   {0, "Device I/O error"},
  };
  // EIO, EBADF and 0 are not in the table and so show the fallback message. The number is printed
  // on a mismatch to tell which row failed.
  for (const auto& c : cases) EXPECT_EQ(message_for_errno(c.error), c.message) << c.error;
}

TEST(Failure, MissingFileIsPathNotFoundWhenItsDirectoryIsMissing) {
  test::TempDir dir;
  const std::string in_existing = (dir / "USERS.DAT").string();
  // NOBBS is never created, so the parent directory of this path is missing while that of
  // in_existing is there.
  const std::string in_missing = (dir / "NOBBS" / "USERS.DAT").string();
  EXPECT_THAT([&] { fail_with_errno(ENOENT, in_existing, "opening USERS.DAT"); },
              ThrowsMessage<Failure>("File not found in opening USERS.DAT"));
  EXPECT_THAT([&] { fail_with_errno(ENOENT, in_missing, "opening NOBBS\\USERS.DAT"); },
              ThrowsMessage<Failure>("Path not found in opening NOBBS\\USERS.DAT"));
  // A bare name lies in the current directory, which exists.
  EXPECT_THAT([] { fail_with_errno(ENOENT, "MORCST.CFG", "reading MORCST.CFG"); },
              ThrowsMessage<Failure>("File not found in reading MORCST.CFG"));
  // Only ENOENT looks at the host path, so an empty one does no harm to other errors.
  EXPECT_THAT([] { fail_with_errno(ENOSPC, "", "writing RANK.DAT"); },
              ThrowsMessage<Failure>("Disk full in writing RANK.DAT"));
}

}  // namespace
}  // namespace cst
