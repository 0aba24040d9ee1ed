#include "ranker/exclusion.h"

#include <fcntl.h>
#ifndef _WIN32
#include <sys/mman.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ranker/test_board.h"

namespace cst {
namespace {

using namespace std::chrono_literals;

// A steady clock that moves only when the test moves it; the file clock is the system's
// unless the test sets one.
struct TestClock {
  std::chrono::steady_clock::time_point now{};
  std::function<timespec()> file_time = file_clock_now;

  ExclusionClock clock() {
    return {.steady = [this] { return now; }, .file_time = [this] { return file_time(); }};
  }
  // Past the time a look holds, so that the next candidate looks at the file again.
  void next_look() { now += ExclusionList::cache_lifetime; }
};

TEST(ExclusionList, MatchesWholeLinesOfTheList) {
  test::BoardDirectory board;
  test::write_bytes("DONTRANK.DAT", test::crlf_lines({"sysop", "NIGHT OWL", " Guest", ""}));
  ExclusionList list;
  EXPECT_TRUE(list.excludes("Night Owl"));
  EXPECT_TRUE(list.excludes("SysOp"));
  EXPECT_FALSE(list.excludes("Guest"));
  EXPECT_TRUE(list.excludes(""));  // the empty last line names the empty name
  EXPECT_FALSE(list.excludes("Someone"));
}

TEST(ExclusionList, SeesEveryEditOnceTheLookHasExpired) {
  CST_CASE_SENSITIVE_FS_ONLY();  // the list's name in two spellings, as two files
  test::BoardDirectory board;
  TestClock time;
  ExclusionList list({}, time.clock());
  EXPECT_FALSE(list.excludes("Guest"));  // no list at all
  test::write_bytes("dontrank.dat", "guest");  // found whatever its case; no line end needed
  EXPECT_FALSE(list.excludes("Guest"));        // the look still holds
  time.now += ExclusionList::cache_lifetime - 1ns;
  EXPECT_FALSE(list.excludes("Guest"));
  time.now += 1ns;
  EXPECT_TRUE(list.excludes("Guest"));
  test::write_bytes("dontrank.dat", "sysop\x1Aguest\r\n");  // Ctrl-Z ends the list
  EXPECT_TRUE(list.excludes("Guest")) << "the look that saw Guest still holds";
  time.next_look();
  EXPECT_FALSE(list.excludes("Guest"));
  EXPECT_TRUE(list.excludes("Sysop"));
  test::write_bytes("DONTRANK.DAT", "guest\r\n");  // the name as written comes first
  time.next_look();
  EXPECT_TRUE(list.excludes("Guest"));
  std::filesystem::remove("DONTRANK.DAT");
  time.next_look();
  EXPECT_TRUE(list.excludes("Sysop"));
  std::filesystem::remove("dontrank.dat");
  time.next_look();
  EXPECT_FALSE(list.excludes("Sysop"));
}

// Through a shared mapping, a page that is already dirty is changed without a new
// modification or change time: the stamps cannot tell, and only the time of the read can.
TEST(ExclusionList, AListReadInTheTickOfItsLastChangeIsReadAgain) {
#ifdef _WIN32
  CST_POSIX_ONLY();  // a shared mapping of a file
#else
  test::BoardDirectory board;
  test::write_bytes("DONTRANK.DAT", "Guest\r\n");
  const int fd = ::open("DONTRANK.DAT", O_RDWR);
  ASSERT_GE(fd, 0);
  auto* bytes = static_cast<char*>(::mmap(nullptr, 7, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
  ASSERT_NE(bytes, MAP_FAILED);
  bytes[0] = 'G';  // the change that stamps the file
  struct stat status {};
  ASSERT_EQ(::fstat(fd, &status), 0);

  TestClock time;
  time.file_time = [&status] { return status.st_mtim; };  // still the tick of the change
  ExclusionList list({}, time.clock());
  EXPECT_TRUE(list.excludes("Guest"));
  std::copy_n("Ghost", 5, bytes);
  time.file_time = [&status] { return timespec{status.st_mtim.tv_sec + 10, 0}; };
  time.next_look();
  EXPECT_TRUE(list.excludes("Ghost"));
  // Read when its stamps were old enough, the list is held while they stay the same
  // (unless the page was written to the disk in between, which gives new stamps).
  std::copy_n("Gnome", 5, bytes);
  struct stat after {};
  ASSERT_EQ(::fstat(fd, &after), 0);
  const bool same_stamps = after.st_mtim.tv_sec == status.st_mtim.tv_sec &&
                           after.st_mtim.tv_nsec == status.st_mtim.tv_nsec &&
                           after.st_ctim.tv_sec == status.st_ctim.tv_sec &&
                           after.st_ctim.tv_nsec == status.st_ctim.tv_nsec;
  time.next_look();
  EXPECT_EQ(list.excludes("Ghost"), same_stamps);

  ::munmap(bytes, 7);
  ::close(fd);
#endif
}

TEST(ExclusionList, AListThatCannotBeReadNamesNobodyAndIsTriedAgain) {
  test::BoardDirectory board;
  std::filesystem::create_directory("DONTRANK.DAT");  // opens, even for root, but cannot be read
  std::vector<std::string> told;
  TestClock time;
  ExclusionList list([&told](const Failure& failure) { told.push_back(failure.what()); }, time.clock());
  EXPECT_FALSE(list.excludes("Guest"));
  EXPECT_FALSE(list.excludes("Guest"));
  std::filesystem::remove("DONTRANK.DAT");
  test::write_bytes("DONTRANK.DAT", "Guest\r\n");
  EXPECT_TRUE(list.excludes("Guest"));  // tried by the next candidate
  std::filesystem::remove("DONTRANK.DAT");
  std::filesystem::create_directory("DONTRANK.DAT");
  time.next_look();
  EXPECT_FALSE(list.excludes("Guest"));
  EXPECT_EQ(told, std::vector<std::string>{"Path/File access error in reading DONTRANK.DAT"});
}

}  // namespace
}  // namespace cst
