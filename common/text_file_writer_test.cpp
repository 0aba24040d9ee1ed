/*
 * Drives TextFileWriter with real files in a temporary directory and checks the bytes, names and
 * permission bits left behind. Tests of a completed replacement go through write_lines(), which
 * opens, fills and commits one file; those about abandoned or failing writes build the writer
 * themselves. The directory listings count as much as the contents, since a leftover temporary
 * file would show as an extra name. The permission test needs an ordinary user, the full-disk test
 * root.
 */
#include "common/text_file_writer.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "common/failure.h"
#include "common/file_test_support.h"

namespace cst {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ThrowsMessage;

class TextFileWriting : public ::testing::Test {
 protected:
  std::string dos(const std::string& name) const { return (dir / name).string(); }

  void write_lines(const std::string& name, const std::vector<std::string>& lines) {
    TextFileWriter writer(dos(name));
    for (const auto& line : lines) writer.write_line(line);
    writer.commit();
  }

  static unsigned permissions_of(const fs::path& file) {
    struct stat status {};
    ::stat(file.c_str(), &status);
    return status.st_mode & 07777;
  }

  test::TempDir dir;
};

TEST_F(TextFileWriting, EndsEveryLineWithCrLfAndNothingAfterTheLast) {
  const std::string long_line(200 * 1024, 'L');  // spans several flushes, never broken
  const struct {
    std::vector<std::string> lines;
    std::string bytes;
  } cases[] = {
      {{}, ""},
      {{""}, "\r\n"},
      {{"15", "", " a, \"b\" "}, "15\r\n\r\n a, \"b\" \r\n"},
      {{long_line, "x"}, long_line + "\r\nx\r\n"},
  };
  // The cases share one name, so from the second on each commit replaces the file of the case
  // before. No lines at all must give a file of zero bytes, while one empty line gives the two
  // bytes CR LF.
  for (const auto& c : cases) {
    write_lines("OUT.TXT", c.lines);
    EXPECT_EQ(test::read_bytes(dir / "OUT.TXT"), c.bytes);
  }
  EXPECT_THAT(test::listing(dir.path()), ElementsAre("OUT.TXT"));
}

TEST_F(TextFileWriting, WithoutCommitTheOldFileStaysWhole) {
  test::write_bytes(dir / "RANKING.BBS", "old screen\r\n");
  {
    TextFileWriter writer(dos("RANKING.BBS"));
    // 50000 lines of 30 characters plus CR LF make 1,600,000 bytes, so the destructor has a large
    // unfinished text to drop, not an empty one.
    for (int i = 0; i < 50000; ++i) writer.write_line("new line that reaches the disk");
  }
  EXPECT_EQ(test::read_bytes(dir / "RANKING.BBS"), "old screen\r\n");
  { TextFileWriter never_committed(dos("NEW.BBS")); }
  EXPECT_THAT(test::listing(dir.path()), ElementsAre("RANKING.BBS"));
}

TEST_F(TextFileWriting, ReplacesTheFileThatDiffersOnlyInCaseKeepingItsPermissions) {
  // The old 100 bytes outnumber the new 3, so remains of the old text would show if the file were
  // merely overwritten from its start.
  test::write_bytes(dir / "colorcst.dat", std::string(100, 'o'));
  fs::permissions(dir / "colorcst.dat", fs::perms(0640));
  write_lines("COLORCST.DAT", {"1"});
  EXPECT_THAT(test::listing(dir.path()), ElementsAre("colorcst.dat"));
  EXPECT_EQ(test::read_bytes(dir / "colorcst.dat"), "1\r\n");
  EXPECT_EQ(permissions_of(dir / "colorcst.dat"), 0640u);
}

TEST_F(TextFileWriting, ANewFileGetsTheUmaskPermissions) {
  // A file created with mode 0666 loses the bits of 027 and ends as 0640. The umask belongs to the
  // whole process, so it is put back for the tests that follow.
  const mode_t previous = ::umask(027);
  write_lines("NEW.DAT", {"x"});
  ::umask(previous);
  EXPECT_EQ(permissions_of(dir / "NEW.DAT"), 0640u);
}

TEST_F(TextFileWriting, ReplacesTheTargetOfASymbolicLink) {
  fs::create_directory(dir / "boards");
  test::write_bytes(dir / "boards" / "screen.txt", "old");
  // The relative link resolves from the directory that holds it. A plain rename over SCREEN.BBS
  // would replace the link itself and leave boards/screen.txt old.
  fs::create_symlink("boards/screen.txt", dir / "SCREEN.BBS");
  write_lines("SCREEN.BBS", {"new"});
  EXPECT_TRUE(fs::is_symlink(dir / "SCREEN.BBS"));
  EXPECT_EQ(test::read_bytes(dir / "boards" / "screen.txt"), "new\r\n");
  EXPECT_THAT(test::listing(dir / "boards"), ElementsAre("screen.txt"));
}

TEST_F(TextFileWriting, FailuresHaveTheirStandardMessages) {
  fs::create_directory(dir / "SUB");
  const struct {
    std::string dos_name;
    std::string what;
  } cases[] = {
      {"C:\\BBS\\RANKING.BBS", "Path not found in writing C:\\BBS\\RANKING.BBS"},
      {dos("NOBBS\\RANKING.BBS"), "Path not found in writing " + dos("NOBBS\\RANKING.BBS")},
      {dos("SUB"), "Path/File access error in writing " + dos("SUB")},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { TextFileWriter writer(c.dos_name); }, ThrowsMessage<Failure>(c.what));
  }
  EXPECT_THAT(test::listing(dir / "SUB"), ElementsAre());
}

TEST_F(TextFileWriting, NoPermissionIsPermissionDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  test::write_bytes(dir / "READONLY.DAT", "kept");
  fs::permissions(dir / "READONLY.DAT", fs::perms(0444));
  // Renaming over a file asks for write permission on its directory, not on the file, so mode 0444
  // alone would not stop the replacement: the constructor has to refuse it.
  EXPECT_THAT([&] { TextFileWriter writer(dos("READONLY.DAT")); },
              ThrowsMessage<Failure>("Permission denied in writing " + dos("READONLY.DAT")));
  fs::create_directory(dir / "LOCKED");
  fs::permissions(dir / "LOCKED", fs::perms(0555));
  EXPECT_THAT([&] { TextFileWriter writer(dos("LOCKED\\NEW.DAT")); },
              ThrowsMessage<Failure>("Permission denied in writing " + dos("LOCKED\\NEW.DAT")));
  EXPECT_EQ(test::read_bytes(dir / "READONLY.DAT"), "kept");
}

// A file system of a few kilobytes, mounted for the test (only root can).
class FullDisk : public TextFileWriting {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    fs::create_directory(dir / "small");
    if (::mount("tmpfs", (dir / "small").c_str(), "tmpfs", 0, "size=16k") != 0) {
      GTEST_SKIP() << "tmpfs cannot be mounted here";
    }
    mounted_ = true;
  }
  void TearDown() override {
    // TearDown() also runs after SetUp() has skipped, hence the flag. MNT_DETACH takes the mount
    // out of the directory tree even while something still uses it.
    if (mounted_) ::umount2((dir / "small").c_str(), MNT_DETACH);
  }

  bool mounted_ = false;
};

TEST_F(FullDisk, IsDiskFullAndLeavesTheOldFileWhole) {
  test::write_bytes(dir / "small" / "RANK.DAT", "old\r\n");
  EXPECT_THAT(
      [&] {
        TextFileWriter writer(dos("small\\RANK.DAT"));
        // 10000 lines of 31 bytes make 310,000 bytes against a mount of 16k. The failure may come
        // from a line or from commit(), so the lambda holds the whole sequence.
        for (int i = 0; i < 10000; ++i) writer.write_line("a rank line that does not fit");
        writer.commit();
      },
      ThrowsMessage<Failure>("Disk full in writing " + dos("small\\RANK.DAT")));
  EXPECT_EQ(test::read_bytes(dir / "small" / "RANK.DAT"), "old\r\n");
  EXPECT_THAT(test::listing(dir / "small"), ElementsAre("RANK.DAT"));
}

}  // namespace
}  // namespace cst
