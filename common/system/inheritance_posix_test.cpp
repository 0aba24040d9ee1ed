// What the programs that a process starts get of its descriptors: the directory lock, so
// that one left running by a killed holder keeps others out, and nothing else.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/system/directory_lock.h"
#include "common/system/file_system.h"
#include "testing/faulty_file_system.h"
#include "testing/file_test_support.h"

extern char** environ;

namespace cst {
namespace {

TEST(Inheritance, AProgramStartedUnderTheLockHoldsItUntilItEnds) {
  test::TempDir dir;
  std::optional<DirectoryLock> lock = DirectoryLock::try_lock(dir.path().string(), "locking");
  ASSERT_TRUE(lock.has_value());
  char program[] = "sleep";
  char seconds[] = "600";
  char* arguments[] = {program, seconds, nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawnp(&child, program, nullptr, nullptr, arguments, environ), 0);
  lock.reset();
  {
    test::FaultyFileSystem files;  // it fails nothing: it tells what is left open
    EXPECT_FALSE(DirectoryLock::try_lock(dir.path().string(), "locking while the program runs").has_value());
    EXPECT_TRUE(files.open_paths().empty()) << "a refused lock keeps no descriptor for later programs";
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(DirectoryLock::try_lock(dir.path().string(), "locking after it").has_value());
}

TEST(Inheritance, OnlyWhatIsOpenedForChildrenReachesThem) {
  test::TempDir dir;
  const int own = file_system().open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  const int shared = file_system().open(dir.path().c_str(), O_RDONLY | O_DIRECTORY, Inheritance::by_children);
  ASSERT_GE(own, 0);
  ASSERT_GE(shared, 0);
  EXPECT_NE(::fcntl(own, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(::fcntl(shared, F_GETFD) & FD_CLOEXEC, 0);
  file_system().close(own);
  file_system().close(shared);
}

}  // namespace
}  // namespace cst
