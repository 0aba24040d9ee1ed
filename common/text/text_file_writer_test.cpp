/*
 * Drives a text file writer against a real directory and then compares what the disk holds: bytes,
 * owners, permission bits, exact failure messages and the full list of names, so that a leftover
 * temporary file fails a test. Many of the tests go through one helper that constructs a writer,
 * writes lines and commits. Failures that a disk does not give on demand are planted with a
 * FaultyFileSystem, which has to be alive while the writer works and counts calls by file name.
 * Tests about foreign owners use a second fixture, which skips them where the process cannot act
 * as another user.
 */
#include "common/text/text_file_writer.h"

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <vector>

#include "common/system/failure.h"
#include "common/system/signal_exit.h"
#include "common/system/utf8_path.h"
#include "testing/faulty_file_system.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

namespace fs = std::filesystem;
using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;

// GoogleTest builds a new fixture object for every test, so files made in one test are not seen by
// the next.
class TextFileWriting : public ::testing::Test {
 protected:
  // Joins the name to the directory as a host path. Backslashes inside `name` stay as they are, so
  // turning them into separators is left to the writer. An already absolute name comes back
  // unchanged, because joining an absolute path drops what stands before it; the owner and link
  // tests pass such names to write_lines().
  std::string dos(const std::string& name) const { return (dir / name).string(); }

  // Covers the whole life of a writer, so a failure in the constructor, in a flush or in commit()
  // comes out of this one call as an exception, and the writer is destroyed before the caller
  // looks at the disk.
  void write_lines(const std::string& name, const std::vector<std::string>& lines) {
    TextFileWriter writer(dos(name));
    for (const auto& line : lines) writer.write_line(line);
    writer.commit();
  }

  // Follows symbolic links. The octal mask 07777 keeps the set-ID and sticky bits besides the nine
  // ordinary ones, so a stray special bit also fails a comparison.
  static unsigned permissions_of(const fs::path& file) {
    return static_cast<unsigned>(fs::status(file).permissions()) & 07777;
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
  // Every pass writes the same name, so from the second case on the writer also replaces the
  // previous result: first nothing by 2 bytes, at the end a short file by 204805 (204800 for the
  // long line, 2 for its CR LF, 3 for the last line).
  for (const auto& c : cases) {
    write_lines("OUT.TXT", c.lines);
    EXPECT_EQ(test::read_bytes(dir / "OUT.TXT"), c.bytes);
  }
  EXPECT_THAT(test::listing(dir.path()), ElementsAre("OUT.TXT"));
}

// Bytes go out as they are, between lines and in flushes as they come, and count as no
// line.
TEST_F(TextFileWriting, WritesBytesAsTheyAre) {
  // 102400 bytes are more than the 65536 that the size check below asks for, so this one call has
  // to send text to the disk before commit().
  const std::string page(100 * 1024, 'p');
  TextFileWriter writer(dos("PAGE.HTM"));
  writer.write_bytes("<a>\n<b>");
  writer.write_line("c");
  writer.write_bytes(page);
  writer.write_bytes("");
  // The bare LF inside the bytes does not count; only the one write_line() call does.
  EXPECT_EQ(writer.line_count(), 1u);
  const std::vector<std::string> files = test::listing(dir.path());
  // Before commit() the one entry is the temporary file, as PAGE.HTM does not exist yet. The
  // assertion stops the test here because front() of an empty list would be undefined.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_GE(fs::file_size(dir / files.front()), 64u * 1024);  // on its way to the disk, not held back
  writer.commit();
  EXPECT_EQ(test::read_bytes(dir / "PAGE.HTM"), "<a>\n<b>c\r\n" + page);
}

// A signal that comes while the temporary file is being made waits until the file is
// kept, and so removes it. On Linux the death test forks, so the child shares `dir`.
using TextFileWritingDeathTest = TextFileWriting;
// The alias gives the test a suite name ending in DeathTest, which GoogleTest runs ahead of the
// other suites.
TEST_F(TextFileWritingDeathTest, ASignalWhileTheTemporaryFileIsMadeRemovesIt) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  // The statement runs in a child process, so the signal ends only the child. A process killed by
  // a signal runs no destructors, so the removal checked below cannot come from the writer's
  // destructor; it has to happen in the signal handling.
  EXPECT_EXIT(
      {
        handle_leaving_signals(leave_on_signal);
        test::FaultyFileSystem files;
        files.after_open(".RANKING.BBS.", [] { std::raise(SIGTERM); });
        const TextFileWriter writer(dos("RANKING.BBS"));
      },
      testing::KilledBySignal(SIGTERM), "");
  EXPECT_THAT(test::listing(dir.path()), ElementsAre());
#endif
}

TEST_F(TextFileWriting, WithoutCommitTheOldFileStaysWhole) {
  test::write_bytes(dir / "RANKING.BBS", "old screen\r\n");
  {
    TextFileWriter writer(dos("RANKING.BBS"));
    // Each line is 30 characters and CR LF, so 50000 of them make 1600000 bytes. That is far
    // beyond one buffer, which means that the temporary file already holds much of the text when
    // the writer is dropped.
    for (int i = 0; i < 50000; ++i) writer.write_line("new line that reaches the disk");
  }
  EXPECT_EQ(test::read_bytes(dir / "RANKING.BBS"), "old screen\r\n");
  { TextFileWriter never_committed(dos("NEW.BBS")); }
  // NEW.BBS must not appear even as an empty file, since the name is taken only by commit().
  EXPECT_THAT(test::listing(dir.path()), ElementsAre("RANKING.BBS"));
}

TEST_F(TextFileWriting, ReplacesTheFileThatDiffersOnlyInCaseKeepingItsPermissions) {
  // Where the file system ignores case, both spellings open the same file anyway, and the test
  // would show nothing about the search for the existing name.
  CST_CASE_SENSITIVE_FS_ONLY();
  test::write_bytes(dir / "colorcst.dat", std::string(100, 'o'));
  // 0640 differs from the 0644 that a fresh file gets under the common umask 022, so the check at
  // the end can tell kept bits from default ones.
  fs::permissions(dir / "colorcst.dat", fs::perms(0640));
  write_lines("COLORCST.DAT", {"1"});
  EXPECT_THAT(test::listing(dir.path()), ElementsAre("colorcst.dat"));
  EXPECT_EQ(test::read_bytes(dir / "colorcst.dat"), "1\r\n");
  EXPECT_EQ(permissions_of(dir / "colorcst.dat"), 0640u);
}

TEST_F(TextFileWriting, ANewFileGetsTheUmaskPermissions) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  // 0644 less 027 is 0640: the group has no write bit to lose, and the others lose their read bit.
  // The umask belongs to the whole process, so it is put back before anything else is checked.
  const mode_t previous = ::umask(027);
  write_lines("NEW.DAT", {"x"});
  ::umask(previous);
  EXPECT_EQ(permissions_of(dir / "NEW.DAT"), 0640u);
#endif
}

TEST_F(TextFileWriting, ReplacesTheTargetOfASymbolicLink) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  fs::create_directory(dir / "boards");
  test::write_bytes(dir / "boards" / "screen.txt", "old");
  // The relative target counts from the directory of the link, not from the current directory. The
  // temporary file therefore belongs in `boards`, beside the real file, and the listing there
  // shows that it is gone.
  fs::create_symlink("boards/screen.txt", dir / "SCREEN.BBS");
  write_lines("SCREEN.BBS", {"new"});
  EXPECT_TRUE(fs::is_symlink(dir / "SCREEN.BBS"));
  EXPECT_EQ(test::read_bytes(dir / "boards" / "screen.txt"), "new\r\n");
  EXPECT_THAT(test::listing(dir / "boards"), ElementsAre("screen.txt"));
#endif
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
      {"/dev/null", "Path/File access error in writing /dev/null"},  // never renamed over
  };
  // Constructing the writer is enough to fail in each case; no line is written and commit() is not
  // reached.
  for (const auto& c : cases) {
    EXPECT_THAT([&] { TextFileWriter writer(c.dos_name); }, ThrowsMessage<Failure>(c.what));
  }
  // A directory named as the target must be refused before a temporary file is made, and none may
  // land inside it.
  EXPECT_THAT(test::listing(dir / "SUB"), ElementsAre());
}

TEST_F(TextFileWriting, NoPermissionIsPermissionDenied) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  // Another user must be able to pass through the test directory to reach the files in it;
  // otherwise both cases would be refused for the wrong reason.
  fs::permissions(dir.path(), fs::perms(0755));
  test::write_bytes(dir / "READONLY.DAT", "kept");
  fs::permissions(dir / "READONLY.DAT", fs::perms(0444));
  fs::create_directory(dir / "LOCKED");
  fs::permissions(dir / "LOCKED", fs::perms(0555));
  // The work done as the other user hands back a string, so the failures are caught inside and
  // their messages collected, one to a line, for comparison out here.
  const std::string failures = test::as_nobody([&] {
    std::string result;
    for (const std::string name : {"READONLY.DAT", "LOCKED\\NEW.DAT"}) {
      try {
        TextFileWriter writer(dos(name));
      } catch (const Failure& failure) {
        result += std::string(failure.what()) + "\n";
      }
    }
    return result;
  });
  EXPECT_EQ(failures, "Permission denied in writing " + dos("READONLY.DAT") + "\nPermission denied in writing " +
                          dos("LOCKED\\NEW.DAT") + "\n");
  EXPECT_EQ(test::read_bytes(dir / "READONLY.DAT"), "kept");
  EXPECT_THAT(test::listing(dir / "LOCKED"), ElementsAre());
#endif
}

// Giving files to other users, as the tests below arrange, takes root.
class OtherOwners : public TextFileWriting {
#ifndef _WIN32
 protected:
  // A skip in SetUp() also keeps the test body from running. The mode 0755 lets the other user
  // pass through the directory without adding files to it.
  void SetUp() override {
    if (const std::string why = test::why_nobody_cannot_work_here(); !why.empty()) GTEST_SKIP() << why;
    fs::permissions(dir.path(), fs::perms(0755));
  }

  // Uses lstat, so a symbolic link standing in the file's place would report itself and not its
  // target.
  static struct stat status_of(const fs::path& file) {
    struct stat status {};
    ::lstat(file.c_str(), &status);
    return status;
  }

  // The mode is set last because a change of owner can clear set-ID bits, and chmod gives the
  // exact mode whatever the umask is. The text is 33 bytes against the 5 of the new one, so any
  // remainder of it would show. A failed assertion leaves only this helper, not the test that
  // called it.
  void make_file(const fs::path& file, uid_t owner, gid_t group, unsigned mode) {
    test::write_bytes(file, "old screen, longer than the new\r\n");
    ASSERT_EQ(::chown(file.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
  }
#endif
};

// Who owns the file written, by who writes it, who owns its directory and who owned the
// old file. The umask 007 leaves the group's write, which a new file does not get.
TEST_F(OtherOwners, AWrittenFileKeepsOnlyAnOwnerThatIsTheUserOrTheDirectorysOwner) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  const uid_t root = 0;
  const uid_t nobody = test::nobody;
  struct Ownership {
    uid_t owner;
    gid_t group;
    unsigned mode;
  };
  const struct {
    std::string what;
    uid_t writer;
    uid_t directory_owner;  // and group
    std::optional<Ownership> old;
    // Files that start afresh get 0644 less the umask 007, which is 0640. An old 0666 that is kept
    // loses only the write bit of everyone, 0002, and becomes 0664. 0604 and 0600 come through
    // unchanged, which shows that the umask is not applied to kept bits.
    Ownership written;
  } cases[] = {
      {"a new file that root writes in another user's directory", root, nobody, {}, {nobody, nobody, 0640}},
      {"a file that another user planted for anyone to write", root, root, Ownership{nobody, nobody, 0666},
       {root, root, 0640}},
      {"the directory owner's file", root, nobody, Ownership{nobody, nobody, 0604}, {nobody, nobody, 0604}},
      {"the directory owner's file that anyone may write", root, nobody, Ownership{nobody, nobody, 0666},
       {nobody, nobody, 0664}},
      {"the user's own file, of another group", root, nobody, Ownership{root, nobody, 0600}, {root, nobody, 0600}},
      {"another user's file that the user may write", nobody, nobody, Ownership{root, root, 0666},
       {nobody, nobody, 0640}},
  };
  const mode_t previous = ::umask(007);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path board = dir / ("board" + std::to_string(&c - cases));
    // Under the umask 007 the directory gets mode 0770. The one case that writes as nobody still
    // gets in, because nobody owns that directory.
    fs::create_directory(board);
    ASSERT_EQ(::chown(board.c_str(), c.directory_owner, c.directory_owner), 0);
    if (c.old) make_file(board / "RANKING.BBS", c.old->owner, c.old->group, c.old->mode);
    const std::string name = (board / "RANKING.BBS").string();
    const auto write = [&] {
      write_lines(name, {"new"});
      return std::string();
    };
    EXPECT_EQ(c.writer == root ? write() : test::as_nobody(write), "");
    const struct stat status = status_of(name);
    EXPECT_EQ(status.st_uid, c.written.owner);
    EXPECT_EQ(status.st_gid, c.written.group);
    EXPECT_EQ(status.st_mode & 07777, c.written.mode);
    EXPECT_EQ(test::read_bytes(name), "new\r\n");
    EXPECT_THAT(test::listing(board), ElementsAre("RANKING.BBS"));
  }
  ::umask(previous);
#endif
}

// Where a user may write the file but may not give a new file the owner that it keeps,
// or may not add a file to its directory, the file is rewritten in place: still untouched
// until commit(), and its owner and mode stay.
TEST_F(OtherOwners, WithoutTheRightToReplaceTheFileItIsRewrittenInPlace) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  // The two cases reach the rewrite by different ways. In the first, the directory lets the user
  // create the temporary file, but only root could give it to root. In the second, the directory
  // takes no new file, while the old file is the user's own.
  const struct {
    std::string what;
    uid_t directory_owner;
    unsigned directory_mode;
    uid_t file_owner;
    unsigned file_mode;
  } cases[] = {
      {"the directory owner's file, which the user may not give its owner", 0, 0777, 0, 0666},
      {"the user's file in a directory the user may not write", 0, 0755, test::nobody, 0644},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path board = dir / ("board" + std::to_string(&c - cases));
    fs::create_directory(board);
    ASSERT_EQ(::chown(board.c_str(), c.directory_owner, c.directory_owner), 0);
    // Set explicitly, because the mode given at creation is cut by the umask and 0777 would not
    // survive it.
    fs::permissions(board, fs::perms(c.directory_mode));
    make_file(board / "RANKING.BBS", c.file_owner, c.file_owner, c.file_mode);
    const std::string name = (board / "RANKING.BBS").string();
    // Both writers run as the other user. The text is read between them, after the first was
    // dropped with a line waiting and before the second commits.
    const std::string before_commit = test::as_nobody([&] {
      { TextFileWriter abandoned(name); abandoned.write_line("never written"); }
      const std::string before = test::read_bytes(name);
      TextFileWriter writer(name);
      writer.write_line("new");
      writer.commit();
      return before;
    });
    EXPECT_EQ(before_commit, "old screen, longer than the new\r\n");
    EXPECT_EQ(test::read_bytes(name), "new\r\n");
    EXPECT_EQ(status_of(name).st_uid, c.file_owner);
    // The mode is compared whole: a file rewritten in place keeps even the 0666 that a replacement
    // would cut to 0664.
    EXPECT_EQ(status_of(name).st_mode & 07777, c.file_mode);
    EXPECT_THAT(test::listing(board), ElementsAre("RANKING.BBS"));
  }
#endif
}

// The writer runs as root here, so owner 0 stands for the user's own link.
TEST_F(OtherOwners, FollowsOnlyLinksOfTheUserOrOfTheOwnerOfTheirDirectory) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  const struct {
    std::string what;
    uid_t link_owner;
    uid_t directory_owner;
    bool followed;
  } cases[] = {
      {"the user's own link", 0, test::nobody, true},
      {"the link of the directory's owner", test::nobody, test::nobody, true},
      {"another user's link in a shared directory", test::nobody, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string number = std::to_string(&c - cases);
    const fs::path shared = dir / ("shared" + number);
    const fs::path secret = dir / ("secret" + number);
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), c.directory_owner, c.directory_owner), 0);
    // Everyone may add names here, and the sticky bit keeps users from removing each other's, as
    // in a system's shared temporary directory.
    fs::permissions(shared, fs::perms(01777));
    make_file(secret, 0, 0, 0600);
    fs::create_symlink(secret, shared / "RANKING.BBS");
    // lchown changes the link itself; chown would follow it and give away the secret file.
    ASSERT_EQ(::lchown((shared / "RANKING.BBS").c_str(), c.link_owner, c.link_owner), 0);

    const std::string name = (shared / "RANKING.BBS").string();
    if (c.followed) {
      write_lines(name, {"new"});
      EXPECT_EQ(test::read_bytes(secret), "new\r\n");
    } else {
      EXPECT_THAT([&] { write_lines(name, {"new"}); },
                  ThrowsMessage<Failure>("Permission denied in writing " + name + ": a link that another user planted"));
      // The refusal has to come before the target is touched, although root could write it.
      EXPECT_EQ(test::read_bytes(secret), "old screen, longer than the new\r\n");
    }
    EXPECT_THAT(test::listing(shared), ElementsAre("RANKING.BBS"));
    EXPECT_TRUE(fs::is_symlink(shared / "RANKING.BBS"));
  }
#endif
}

TEST_F(TextFileWriting, RemovesOnlyTheTemporaryFilesAbandonedBesideTheFile) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  // Only the first two names fit the pattern. The others miss it by one detail each: no suffix at
  // all, five or seven characters, a hyphen in the suffix, a different file name, and an
  // underscore in place of the leading dot.
  for (const std::string name : {".RANK.DAT.Ab12cD", ".rank.dat.zzzzzz", "RANK.DAT", ".RANK.DAT.Ab12c",
                                 ".RANK.DAT.Ab12cDE", ".RANK.DAT.Ab-2cD", ".RANK2.DAT.Ab12cD", "_RANK.DAT.Ab12cD"}) {
    test::write_bytes(dir / name, "x");
  }
  // The suffixes dir123 and lnk123 are six valid characters, so these two entries match by name
  // and are spared only because they are not regular files.
  fs::create_directory(dir / ".RANK.DAT.dir123");
  fs::create_symlink("RANK.DAT", dir / ".RANK.DAT.lnk123");
  remove_abandoned_temporaries(dos("RANK.DAT"));
  // ElementsAre also compares the order, so the names stand in byte order: the hyphen before
  // digits, capitals before small letters.
  EXPECT_THAT(test::listing(dir.path()),
              ElementsAre(".RANK.DAT.Ab-2cD", ".RANK.DAT.Ab12c", ".RANK.DAT.Ab12cDE", ".RANK.DAT.dir123",
                          ".RANK.DAT.lnk123", ".RANK2.DAT.Ab12cD", "RANK.DAT", "_RANK.DAT.Ab12cD"));
#endif
}

// The writer writes a file of several flushes, and each call of the table fails once.
TEST_F(TextFileWriting, AFailingWriteSyncCloseOrRenameLeavesTheOldFileWhole) {
  const struct {
    std::string what;
    test::Call call;
    int error;
    // Counts from 1 which matching call fails; 2 lets the first flush succeed, so the temporary
    // file already holds text when the disk fills up.
    int n;
    std::string message;
  } cases[] = {
      {"the disk full after the first flush", test::Call::write, ENOSPC, 2, "Disk full"},
      {"a write error", test::Call::write, EIO, 1, "Device I/O error"},
      {"a sync error", test::Call::sync, EIO, 1, "Device I/O error"},
#ifdef EDQUOT  // Windows' C library has no quotas
      {"a quota reported at the close", test::Call::close, EDQUOT, 1, "Disk full"},
#endif
      {"a refused rename", test::Call::rename, EACCES, 1, "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::write_bytes(dir / "RANK.DAT", "old\r\n");
    // Made anew in each pass, so the call counts start again and a fault from one case cannot
    // reach the next.
    test::FaultyFileSystem faults;
    // The name also matches the temporary file, whose name contains it, and that is where the
    // writes, the sync and the close of a replacement happen.
    faults.fail(c.call, "RANK.DAT", c.error, c.n);
    EXPECT_THAT(
        [&] {
          TextFileWriter writer(dos("RANK.DAT"));
          // A line is 29 characters and CR LF, 31 bytes, so 5000 lines make 155000 bytes. That
          // fills a 64 KiB buffer twice, and the second write therefore exists.
          for (int i = 0; i < 5000; ++i) writer.write_line("a rank line of thirty bytes..");
          writer.commit();
        },
        ThrowsMessage<Failure>(c.message + " in writing " + dos("RANK.DAT")));
    EXPECT_EQ(test::read_bytes(dir / "RANK.DAT"), "old\r\n");
    EXPECT_THAT(test::listing(dir.path()), ElementsAre("RANK.DAT"));
    // No descriptor may remain open after a failure, not even when the close itself was what
    // failed.
    EXPECT_THAT(faults.open_paths(), IsEmpty());
  }
}

// Writes that take only part of their bytes are followed by writes of the rest, whether
// the file is replaced or rewritten in place (when no temporary file can be made), and
// no descriptor is left open.
TEST_F(TextFileWriting, ShortWritesStillWriteEveryByte) {
  std::vector<std::string> lines;
  for (int i = 0; i < 5000; ++i) lines.push_back("line " + std::to_string(i));
  const std::string expected = test::crlf_lines(lines);
  for (const bool in_place : {false, true}) {
    SCOPED_TRACE(in_place ? "in place" : "replaced");
    // The new text is 53890 bytes (5000 times 7 for the word, the space and CR LF, and 18890
    // digits). The old 100000 bytes are longer, so a rewrite in place that did not cut the file
    // would leave a tail of 'o'.
    test::write_bytes(dir / "RANK.DAT", std::string(100000, 'o'));
    test::FaultyFileSystem faults;
    // The write that carries on after a short one is cut short as well, up to the fourth, so going
    // on just once is not enough.
    for (int n = 1; n <= 4; ++n) faults.write_short("RANK.DAT", n);
    // The dots at both ends make this match the temporary name only; the open of RANK.DAT itself
    // still succeeds, and the writer falls back to writing in place.
    if (in_place) faults.fail(test::Call::open, ".RANK.DAT.", EACCES);
    write_lines("RANK.DAT", lines);
    EXPECT_EQ(test::read_bytes(dir / "RANK.DAT"), expected);
    EXPECT_THAT(faults.open_paths(), IsEmpty());
  }
}

// A scratch file is never synced, replaced or rewritten in place: a sync that would
// fail meets nothing.
TEST_F(TextFileWriting, AScratchFileIsWrittenWithoutASync) {
  for (const bool in_place : {false, true}) {
    SCOPED_TRACE(in_place ? "in place" : "replaced");
    test::write_bytes(dir / "RANK.DAT", "old\r\n");
    test::FaultyFileSystem faults;
    // Works as a tripwire: any sync of the file would throw out of commit() and fail the test.
    faults.fail(test::Call::sync, "RANK.DAT", EIO);
    if (in_place) faults.fail(test::Call::open, ".RANK.DAT.", EACCES);
    TextFileWriter writer(dos("RANK.DAT"), TextFileWriter::Durability::scratch);
    writer.write_line("new");
    writer.commit();
    EXPECT_EQ(test::read_bytes(dir / "RANK.DAT"), "new\r\n");
  }
}

// The check that a file may be made makes one and leaves neither it nor its descriptor.
TEST_F(TextFileWriting, TheCheckForANewFileLeavesNothingBehind) {
  // No fault is set at first; the object is there to record which paths are still open.
  test::FaultyFileSystem faults;
  check_new_file_allowed(dos("NEW.DAT"));
  EXPECT_THAT(test::listing(dir.path()), IsEmpty());
  EXPECT_THAT(faults.open_paths(), IsEmpty());
  faults.fail(test::Call::open, ".NEW.DAT.", EACCES);
  EXPECT_THAT([&] { check_new_file_allowed(dos("NEW.DAT")); },
              ThrowsMessage<Failure>("Permission denied in writing " + dos("NEW.DAT")));
}

// Whoever runs the tests: a file that may not be written, and a directory that takes no
// new file, as the system refuses them.
TEST_F(TextFileWriting, RefusedFilesArePermissionDenied) {
  test::write_bytes(dir / "READONLY.DAT", "kept");
  test::FaultyFileSystem faults;
  // Root passes ordinary permission checks, so the refusals are planted instead of set as modes.
  // READONLY.DAT is stopped by the check before any temporary file is made. NEW.DAT has no old
  // file that could be rewritten, so the refused temporary file is final.
  faults.fail(test::Call::check_writable, "READONLY.DAT", EACCES).fail(test::Call::open, ".NEW.DAT.", EACCES);
  for (const std::string name : {"READONLY.DAT", "NEW.DAT"}) {
    EXPECT_THAT([&] { TextFileWriter writer(dos(name)); },
                ThrowsMessage<Failure>("Permission denied in writing " + dos(name)));
  }
  EXPECT_EQ(test::read_bytes(dir / "READONLY.DAT"), "kept");
  EXPECT_THAT(test::listing(dir.path()), ElementsAre("READONLY.DAT"));
}

// A writable file in a directory that takes no new file is rewritten in place (the same
// file, not a new one): untouched until commit(), then its new text alone, however much
// longer the old one was.
TEST_F(TextFileWriting, WithoutATemporaryFileTheFileIsRewrittenInPlace) {
  test::write_bytes(dir / "RANKING.BBS", "old screen, longer than the new\r\n");
  // A rename would bring in a file with another inode number, so an equal number before and after
  // shows that the same file was written.
  const auto inode = [&] {
    FileStatus status;
    file_system().status(utf8_of(dir / "RANKING.BBS").c_str(), status);
    return status.inode;
  };
  const std::uint64_t before = inode();
  test::FaultyFileSystem faults;
  // One refusal for each of the two writers below: the first for the abandoned one, the second for
  // the one that commits.
  faults.fail(test::Call::open, ".RANKING.BBS.", EACCES, 1).fail(test::Call::open, ".RANKING.BBS.", EACCES, 2);
  {
    TextFileWriter abandoned(dos("RANKING.BBS"));
    abandoned.write_line("never written");
  }
  EXPECT_EQ(test::read_bytes(dir / "RANKING.BBS"), "old screen, longer than the new\r\n");
  write_lines("RANKING.BBS", {"new"});
  EXPECT_EQ(test::read_bytes(dir / "RANKING.BBS"), "new\r\n");
  EXPECT_EQ(inode(), before);
  EXPECT_THAT(test::listing(dir.path()), ElementsAre("RANKING.BBS"));
}

// The file is checked, the temporary file cannot be made, and right before the file is
// opened to be written in place another user puts something else in its place.
TEST_F(TextFileWriting, AWriteInPlaceRefusesWhatTookTheFilesPlaceAfterTheCheck) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  const fs::path screen = dir / "RANKING.BBS";
  const fs::path users = dir / "USERS.DAT";
  const fs::path planted = dir / "planted";
  const struct {
    std::string what;
    // Runs just before the second open of a matching name, when the writer has already accepted
    // the old file and is about to open it again for writing.
    std::function<void()> swap;
    std::string reason;
  } cases[] = {
      {"a link to the user file, exchanged with the file",
       [&] {
         fs::create_symlink(users, planted);
         // The exchange swaps both names in one step, so RANKING.BBS is never missing; the old
         // screen goes on under the name `planted`.
         ASSERT_EQ(::renameat2(AT_FDCWD, planted.c_str(), AT_FDCWD, screen.c_str(), RENAME_EXCHANGE), 0);
       },
       "a link that another user planted"},
      {"the user file, moved there under a second name",
       [&] {
         // After the move the user file has two names, yet the reason expected is that another
         // file took the place: the identity of the file has to be judged before its number of
         // names.
         fs::create_hard_link(users, planted);
         fs::rename(planted, screen);
       },
       "another file took its place after the check"},
      {"a second name given to the file", [&] { fs::create_hard_link(screen, planted); },
       "the file has other names (hard links) and cannot be replaced"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left behind, such as a link to the user file, through which
    // the next write_bytes() would write. Removing a missing file is no error.
    for (const fs::path& file : {screen, users, planted}) fs::remove(file);
    test::write_bytes(screen, "old screen\r\n");
    test::write_bytes(users, "user records");
    test::FaultyFileSystem faults;
    // The first open of the file's name is that of the temporary file, the second the
    // open for writing in place.
    faults.fail(test::Call::open, ".RANKING.BBS.", EACCES).before(test::Call::open, "RANKING.BBS", c.swap, 2);
    EXPECT_THAT([&] { write_lines("RANKING.BBS", {"new"}); },
                ThrowsMessage<Failure>("Permission denied in writing " + dos("RANKING.BBS") + ": " + c.reason));
    EXPECT_EQ(test::read_bytes(users), "user records");
    // Checks every name left, including `planted`, wherever the swap has moved the contents; the
    // new text may be in none of them.
    for (const auto& file : fs::directory_iterator(dir.path())) {
      EXPECT_THAT(test::read_bytes(file.path()), AnyOf("old screen\r\n", "user records")) << file.path();
    }
  }
#endif
}

// Writing a file of several names in place would change every name.
TEST_F(TextFileWriting, AFileWithOtherNamesIsReplacedNeverWrittenInPlace) {
  CST_POSIX_ONLY();
  const fs::path screen = dir / "RANKING.BBS";
  const fs::path other = dir / "OTHER.BBS";
  // Replacing gives the name RANKING.BBS a new file and leaves OTHER.BBS with the old one. Without
  // a temporary file only writing in place would remain, which would change both names, so the
  // writer has to fail.
  for (const bool replaceable : {true, false}) {
    SCOPED_TRACE(replaceable ? "replaced" : "without a temporary file");
    // Without this, the second pass could begin with names still tied to the files of the first.
    for (const fs::path& file : {screen, other}) fs::remove(file);
    test::write_bytes(screen, "old screen\r\n");
    fs::create_hard_link(screen, other);
    test::FaultyFileSystem faults;
    if (!replaceable) faults.fail(test::Call::open, ".RANKING.BBS.", EACCES);
    if (replaceable) {
      write_lines("RANKING.BBS", {"new"});
    } else {
      EXPECT_THAT([&] { write_lines("RANKING.BBS", {"new"}); },
                  ThrowsMessage<Failure>("Permission denied in writing " + dos("RANKING.BBS") +
                                         ": the file has other names (hard links) and cannot be replaced"));
    }
    EXPECT_EQ(test::read_bytes(screen), replaceable ? "new\r\n" : "old screen\r\n");
    EXPECT_EQ(test::read_bytes(other), "old screen\r\n");
  }
}

}  // namespace
}  // namespace cst
