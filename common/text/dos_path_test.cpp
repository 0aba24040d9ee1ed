/*
 * Runs the DOS name lookup against real temporary directories: resolving a name, opening it,
 * stamping the file it leads to and reusing an earlier search. The HostPath tests share a tree of
 * mixed-case names and judge by the resulting path, the directory listing or the failure text. The
 * RememberedSearch tests share one DirectorySearch that each lookup may update. Where its reuse is
 * tested, remember() has to run before the directory changes, or a fresh search would give the
 * right answer anyway. The stamp arithmetic and the full-device write need no shared state.
 */
#include "common/text/dos_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "common/system/failure.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

namespace fs = std::filesystem;
using ::testing::ThrowsMessage;

// A board directory whose names are spelled in mixed case.
class HostPath : public ::testing::Test {
 protected:
  // The three spellings of color.dat are separate files only where the file system tells case
  // apart; elsewhere the later writes land in the first one.
  void SetUp() override {
    fs::create_directories(dir / "Bbs" / "Data");
    for (const char* name : {"Bbs/users.dat", "Bbs/Data/Top.txt", "MORCST.CFG", "Color.dat",
                             "COLOR.DAT", "color.DAT"}) {
      test::write_bytes(dir / name, "x");
    }
  }
  // The prefix is joined with a slash while `dos_tail` keeps its backslashes, so the lookup gets
  // both separators in one name.
  std::string under_dir(const std::string& dos_tail) const {
    return dir.path().string() + "/" + dos_tail;
  }
  fs::path resolved(const std::string& dos_tail) const {
    return host_path(under_dir(dos_tail), "opening");
  }

  test::TempDir dir;
};

TEST_F(HostPath, MatchesEveryComponentIgnoringCase) {
  CST_CASE_SENSITIVE_FS_ONLY();
  const struct {
    std::string dos;
    std::string host;
  } cases[] = {
      {"Bbs/users.dat", "Bbs/users.dat"},           // exact
      {"BBS\\USERS.DAT", "Bbs/users.dat"},          // backslashes, case of every component
      {"bbs\\data\\TOP.TXT", "Bbs/Data/Top.txt"},
      {"Color.dat", "Color.dat"},                   // the exact one of several wins
      {"color.dat", "COLOR.DAT"},                   // else the first in byte order
      {"BBS\\NEW.DAT", "Bbs/NEW.DAT"},              // a missing file keeps its spelling
      {"NOBBS\\USERS.DAT", "NOBBS/USERS.DAT"},      // so does a missing directory
      {"bbs\\.\\DATA\\..\\USERS.DAT", "Bbs/./Data/../users.dat"},
      {"BBS\\", "Bbs/"},
  };
  // Paths compare component by component without being normalized: "Bbs/" differs from "Bbs", and
  // the "." and ".." of the longer case must survive. For "color.dat" the candidates sort as
  // COLOR.DAT, Color.dat, color.DAT, since 'O' (79) comes before 'o' (111).
  for (const auto& c : cases) EXPECT_EQ(resolved(c.dos), dir / c.host) << c.dos;
}

TEST_F(HostPath, RelativeNamesAndAnEmptyPrefixAreTheCurrentDirectory) {
  CST_CASE_SENSITIVE_FS_ONLY();
  test::InDirectory inside(dir.path());
  EXPECT_EQ(host_path("morcst.cfg", "reading"), "MORCST.CFG");
  // An empty directory prefix must add nothing: "/MORCST.CFG" or "./MORCST.CFG" would compare
  // unequal.
  EXPECT_EQ(host_path(std::string("") + "MORCST.CFG", "reading"), "MORCST.CFG");
  EXPECT_EQ(host_path("bbs\\USERS.DAT", "reading"), "Bbs/users.dat");
  EXPECT_EQ(host_path("DONTRANK.DAT", "reading"), "DONTRANK.DAT");
}

TEST(DosPath, DriveLettersAreNotFound) {
#ifdef _WIN32
  GTEST_SKIP() << "drive letters are real paths on Windows";
#endif
  // "c:foo" and "z:" have no backslash after the colon, so the letter and colon alone must be
  // enough for the failure, in either case.
  for (const char* name : {"C:\\BBS\\", "C:\\BBS\\USERS.DAT", "c:foo", "A:USERS.DAT", "z:"}) {
    EXPECT_THAT([&] { host_path(name, std::string("opening ") + name); },
                ThrowsMessage<Failure>(std::string("Path not found in opening ") + name));
  }
}

TEST_F(HostPath, OpeningMatchesCaseAndCreatingMakesNoDuplicate) {
  const int fd = open_dos_file(under_dir("BBS\\USERS.DAT"), O_RDWR | O_CREAT, "opening USERS.DAT");
  ::close(fd);
  // A second file made by O_CREAT would show up here as a third entry, USERS.DAT.
  EXPECT_THAT(test::listing(dir / "Bbs"), ::testing::ElementsAre("Data", "users.dat"));

  ::close(open_dos_file(under_dir("BBS\\NEW.DAT"), O_RDWR | O_CREAT, "opening NEW.DAT"));
  // The file is new but its directory is not: BBS must still be matched to Bbs before the file is
  // created with its own spelling.
  EXPECT_TRUE(fs::exists(dir / "Bbs" / "NEW.DAT"));
}

TEST_F(HostPath, OpeningFailuresHaveTheirStandardMessages) {
  EXPECT_THAT([&] { open_dos_file(under_dir("MISSING.DAT"), O_RDONLY, "reading MISSING.DAT"); },
              ThrowsMessage<Failure>("File not found in reading MISSING.DAT"));
  // O_CREAT makes a file, not the directory it should stand in, so the missing directory is still
  // what gets reported.
  EXPECT_THAT([&] { open_dos_file(under_dir("NOBBS\\U.DAT"), O_RDWR | O_CREAT, "opening U.DAT"); },
              ThrowsMessage<Failure>("Path not found in opening U.DAT"));
  // A file used as a directory.
  EXPECT_THAT([&] { open_dos_file(under_dir("MORCST.CFG\\X"), O_RDONLY, "reading X"); },
              ThrowsMessage<Failure>("Path not found in reading X"));
  EXPECT_THAT([&] { open_dos_file(under_dir("BBS"), O_RDWR, "opening BBS"); },
              ThrowsMessage<Failure>("Path/File access error in opening BBS"));
  // 300 characters exceed the 255 bytes that common Linux file systems allow for one component.
  if (!test::running_under_wine()) {
    EXPECT_THAT([&] { open_dos_file(under_dir(std::string(300, 'N')), O_RDONLY, "reading N"); },
                ThrowsMessage<Failure>("Bad file name in reading N"));
  }
}

// Looks for the missing DONTRANK.DAT again and again, remembering the search.
class RememberedSearch : public ::testing::Test {
 protected:
  // Each call also updates `search`, which is what remember() waits on.
  bool found() { return dos_file_stamp("DONTRANK.DAT", "reading", search).has_value(); }
  // Looks until the search is remembered: the directory's times must first lie in the past.
  void remember() {
    // The comma runs the lookup first and then reads the flag it left. 3000 sleeps of a
    // millisecond last at least 3 seconds, longer than the two-second step that whole-second times
    // may have.
    for (int tries = 0; tries < 3000 && !(found(), search.reusable); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(search.reusable);
  }

  test::TempDir dir;
  // Declared after `dir`, so it is destroyed first and the directory is left before it is removed.
  test::InDirectory inside{dir.path()};
  DirectorySearch search;
};

TEST_F(RememberedSearch, SeesEveryChangeOfTheDirectory) {
  CST_CASE_SENSITIVE_FS_ONLY();
  const struct {
    const char* what;
    const char* before;  // the list's name before the change, if any
    std::function<void()> change;
    bool found;
  } cases[] = {
      {"created in other case", nullptr, [] { test::write_bytes("dontrank.dat", ""); }, true},
      {"renamed to other case", "dontrank.dat",
       [] { fs::rename("dontrank.dat", "DontRank.Dat"); }, true},
      {"removed", "dontrank.dat", [] { fs::remove("dontrank.dat"); }, false},
      {"created, the directory's time put back",
       nullptr,
       [] {
         // Putting the modification time back is itself a change of the directory's status, so
         // only FileStamp::changed can give this case away.
         const auto modified = fs::last_write_time(".");
         test::write_bytes("dontrank.dat", "");
         fs::last_write_time(".", modified);
       },
       true},
  };
  for (const auto& c : cases) {
    // Every case starts from an empty directory, but `search` carries over from the case before,
    // so remember() also has to get past what that one left.
    for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
    if (c.before) test::write_bytes(c.before, "");
    remember();
    c.change();
    EXPECT_EQ(found(), c.found) << c.what;
  }
}

TEST_F(RememberedSearch, HoldsOnlyForTheDirectoryItWasMadeIn) {
  CST_CASE_SENSITIVE_FS_ONLY();
  remember();
  test::TempDir other;
  test::write_bytes(other / "dontrank.dat", "");
  test::InDirectory there(other.path());
  // Both directories are searched as the current one, under the same name, so the remembered text
  // is identical and only the directory's stamps tell them apart.
  EXPECT_TRUE(found());
}

TEST_F(RememberedSearch, StampsTheFileThatWouldBeOpened) {
  const auto stamp_of = [](const char* path) {
    FileStamp stamp;
    EXPECT_TRUE(read_stamp(path, stamp)) << path;
    return stamp;
  };
  EXPECT_EQ(dos_file_stamp("DONTRANK.DAT", "reading", search), std::nullopt);
  test::write_bytes("dontrank.dat", "in other case");
  EXPECT_EQ(dos_file_stamp("DONTRANK.DAT", "reading", search), stamp_of("dontrank.dat"));
  // Both spellings now exist, and the exact one must win over the match found before. Its text is
  // 10 bytes and the other's 13, so the size shows which file was stamped.
  test::write_bytes("DONTRANK.DAT", "as written");
  const std::optional<FileStamp> written = dos_file_stamp("DONTRANK.DAT", "reading", search);
  EXPECT_EQ(written, stamp_of("DONTRANK.DAT"));
  EXPECT_TRUE(written && written->regular && written->size == 10);
  fs::remove("DONTRANK.DAT");
  fs::create_directory("DONTRANK.DAT");
  // A directory under the name still yields a stamp, only not a regular one; an empty result would
  // mean that nothing is there.
  EXPECT_FALSE(dos_file_stamp("DONTRANK.DAT", "reading", search)->regular);
}

// A change stamps the file with the coarse clock, cut to the file system's resolution: a
// later change can repeat the stamps until the clock is a whole step past them.
TEST(FileStamps, AreSettledOnceTheClockIsAStepPastBothTimes) {
  // The step is judged from the trailing zeros of the times: 100.12 s may come from a 10 ms clock,
  // so 100.125 is too early and 100.13 is enough. Both times must pass, so one old time does not
  // make up for a recent or future one.
  const struct {
    timespec modified;
    timespec changed;
    timespec now;
    bool settled;
  } cases[] = {
      {{100, 123456789}, {100, 123456789}, {100, 123456790}, true},  // a nanosecond step
      {{100, 123456789}, {100, 123456789}, {100, 123456789}, false},  // the same tick
      {{100, 120000000}, {100, 120000000}, {100, 125000000}, false},  // a 10 ms step
      {{100, 120000000}, {100, 120000000}, {100, 130000000}, true},
      {{100, 0}, {100, 0}, {101, 999999999}, false},  // whole seconds: maybe two-second times
      {{100, 0}, {100, 0}, {102, 0}, true},
      {{90, 1}, {100, 123456789}, {100, 123456789}, false},  // a new change time alone
      {{200, 5}, {90, 1}, {100, 123456789}, false},  // a modification time put in the future
  };
  for (const auto& c : cases) {
    // Device, inode and size stay zero and `regular` false, so the verdict rests on the two times
    // alone.
    const FileStamp stamp{.modified = c.modified, .changed = c.changed};
    EXPECT_EQ(settled(stamp, c.now), c.settled)
        << c.modified.tv_sec << "." << c.modified.tv_nsec << " / " << c.changed.tv_sec << "."
        << c.changed.tv_nsec << " at " << c.now.tv_sec << "." << c.now.tv_nsec;
  }
}

TEST(DosPath, WritingToAFullDeviceIsDiskFull) {
  // Linux fails each write to this device with ENOSPC, which gives a full disk without filling
  // one.
  const int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  const std::string bytes(1000, 'x');
  EXPECT_THAT([&] { write_fully(file_system(), fd, std::as_bytes(std::span(bytes)), 0, "writing RANK.DAT"); },
              ThrowsMessage<Failure>("Disk full in writing RANK.DAT"));
  ::close(fd);
}

}  // namespace
}  // namespace cst
