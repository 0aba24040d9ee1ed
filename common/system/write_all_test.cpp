#include "common/system/write_all.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <pthread.h>
#include <sys/ioctl.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <string>
#include <thread>

#include "common/system/failure.h"
#include "common/system/file_system.h"
#include "common/system/utf8_path.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

using testing::ThrowsMessage;

TEST(WriteAll, WritesAtTheFilePositionOrAtTheOffsetGiven) {
  struct Case {
    std::optional<std::uint64_t> offset;
    std::string contents;
    off_t position;  // the file position after the write
  };
  const Case cases[] = {
      {std::nullopt, "012ab56789", 5},
      {7, "0123456ab9", 3},  // the file position stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    test::TempDir directory;
    const auto file = directory / "RANK.DAT";
    test::write_bytes(file, "0123456789");
    const int fd = file_system().open(utf8_of(file).c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::lseek(fd, 3, SEEK_SET), 3);
    EXPECT_EQ(write_all(fd, "ab", c.offset), 0);
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), c.position);
    file_system().close(fd);
    EXPECT_EQ(test::read_bytes(file), c.contents);
  }
}

TEST(WriteAll, GivesTheErrorOrTheStandardFailure) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  const int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(write_all(fd, "x"), ENOSPC);
  EXPECT_EQ(write_all(fd, "x", 0), ENOSPC);
  EXPECT_THAT([&] { write_all_or_fail(fd, "x", "writing standard output"); },
              ThrowsMessage<Failure>("Disk full in writing standard output"));
  ::close(fd);
#endif
}

// A signal that reaches a write blocked on a full pipe ends it early with what it has
// written so far; the rest must follow, in order.
TEST(WriteAll, ResumesAfterASignalCutsAWriteShort) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  struct sigaction interrupt = {}, previous = {};
  interrupt.sa_handler = [](int) {};
  sigemptyset(&interrupt.sa_mask);
  ASSERT_EQ(::sigaction(SIGUSR1, &interrupt, &previous), 0);
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const int capacity = ::fcntl(pipe_ends[1], F_GETPIPE_SZ);
  std::string bytes(std::size_t(capacity) * 16, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);

  int result = -1;
  std::thread writer([&] {
    result = write_all(pipe_ends[1], bytes);
    ::close(pipe_ends[1]);
  });
  // Once the pipe is full the writer is inside its first write, which cannot end
  // before this thread reads.
  for (int queued = 0; queued < capacity;) ::ioctl(pipe_ends[0], FIONREAD, &queued);
  ASSERT_EQ(::pthread_kill(writer.native_handle(), SIGUSR1), 0);
  std::string received;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    received.append(buffer, std::size_t(got));
  }
  writer.join();
  ::close(pipe_ends[0]);
  ::sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(received == bytes) << received.size() << " of " << bytes.size() << " bytes";
#endif
}

}  // namespace
}  // namespace cst
