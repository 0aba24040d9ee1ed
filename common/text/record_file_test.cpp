#include "common/text/record_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "common/system/failure.h"
#include "testing/faulty_file_system.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

using ::testing::ElementsAre;
using ::testing::ThrowsMessage;

// Byte i of the file holds i modulo 251, so a misplaced read shows.
std::string patterned(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

// The records of most tests are as large as the board's.
constexpr std::size_t record_size = 256;
using Record = std::vector<std::uint8_t>;

std::string as_text(const Record& record) { return {record.begin(), record.end()}; }

std::span<const std::uint8_t> as_span(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

class RecordFiles : public ::testing::Test {
 protected:
  std::string dos(const std::string& name) const { return (dir / name).string(); }
  test::TempDir dir;
};

// A record is as large as the file was opened with; a partial one at the end is not counted.
TEST_F(RecordFiles, ReadsRecordsOfTheSizeGivenWithZerosPastTheEnd) {
  const std::string bytes = patterned(1000);
  test::write_bytes(dir / "USERS.DAT", bytes);
  const struct {
    std::size_t size;
    std::uint64_t count;
  } cases[] = {{256, 3}, {100, 10}, {300, 3}, {1000, 1}, {1001, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    RecordFile file(dos("USERS.DAT"), c.size);
    EXPECT_EQ(file.length(), 1000u);
    EXPECT_EQ(file.record_count(), c.count);
    Record record(c.size);
    for (std::uint64_t n = 1; n <= c.count; ++n) {
      file.read_record(n, record);
      EXPECT_EQ(as_text(record), bytes.substr((n - 1) * c.size, c.size)) << n;
    }
    file.read_record(c.count + 1, record);
    const std::string rest = bytes.substr(c.count * c.size);
    EXPECT_EQ(as_text(record), rest + std::string(c.size - rest.size(), '\0'));
    file.read_record(c.count + 9, record);
    EXPECT_EQ(as_text(record), std::string(c.size, '\0'));
  }
}

TEST_F(RecordFiles, OpeningFindsTheFileInOtherCaseAndCreatesNothing) {
  test::write_bytes(dir / "users.dat", std::string(512, 'u'));
  test::write_bytes(dir / "EMPTY.DAT", "");
  EXPECT_EQ(RecordFile(dos("USERS.DAT"), record_size).length(), 512u);
  EXPECT_EQ(RecordFile(dos("EMPTY.DAT"), record_size).length(), 0u);
  EXPECT_THAT([&] { RecordFile file(dos("NEW.DAT"), record_size); },
              ThrowsMessage<Failure>("File not found in opening " + dos("NEW.DAT")));
  EXPECT_THAT(test::listing(dir.path()), ElementsAre("EMPTY.DAT", "users.dat"));
  EXPECT_THAT([&] { RecordFile file(dos("NOBBS\\USERS.DAT"), record_size); },
              ThrowsMessage<Failure>("Path not found in opening " + dos("NOBBS\\USERS.DAT")));
  EXPECT_THAT([] { RecordFile file("C:\\BBS\\USERS.DAT", record_size); },
              ThrowsMessage<Failure>("Path not found in opening C:\\BBS\\USERS.DAT"));
}

TEST_F(RecordFiles, WriteAtChangesExactlyTheBytesGiven) {
  const std::string level_20("\x14\x00", 2);
  std::string expected = patterned(1000);
  test::write_bytes(dir / "USERS.DAT", expected);
  {
    RecordFile file(dos("USERS.DAT"), record_size);
    file.write_at(256 + 133, as_span(level_20));
    file.write_at(998, as_span("\xff\xff\xff\xff"));  // past the end grows the file
  }
  expected.replace(256 + 133, 2, level_20);
  expected.replace(998, 2, "\xff\xff\xff\xff");
  EXPECT_EQ(test::read_bytes(dir / "USERS.DAT"), expected);
}

// Reads and writes all over a file larger than the read-ahead window, checked against a copy
// in memory: a read must show every write before it, wherever the window stands.
TEST_F(RecordFiles, ReadsShowEveryEarlierWrite) {
  const std::size_t records = 700;
  std::string model = patterned(records * record_size);
  test::write_bytes(dir / "USERS.DAT", model);
  RecordFile file(dos("USERS.DAT"), record_size);
  Record record(record_size);
  const auto write = [&](std::uint64_t offset, std::size_t size, char fill) {
    const std::string bytes(size, fill);
    file.write_at(offset, as_span(bytes));
    model.replace(offset, size, bytes);
  };
  for (std::uint64_t n = 1; n <= records; ++n) {
    file.read_record(n, record);
    ASSERT_EQ(as_text(record), model.substr((n - 1) * 256, 256)) << n;
    if (n % 7 == 0) write((n - 1) * 256 + 133, 2, 'L');   // the record just read
    if (n % 50 == 0) write(n * 256, 256, 'N');             // the next one, still unread
    if (n % 90 == 0) write((n - 2) * 256 + 200, 400, 'S'); // across records behind and ahead
  }
  write(65536 - 100, 300, 'W');  // across the edge of a window
  for (std::uint64_t n = records; n >= 1; --n) {
    file.read_record(n, record);
    ASSERT_EQ(as_text(record), model.substr((n - 1) * 256, 256)) << n;
  }
  EXPECT_EQ(test::read_bytes(dir / "USERS.DAT"), model);
}

// The records of the window read before the failure are served; the next window's read
// fails with its standard message, and a failed write changes nothing. The window is 256
// records of the size given: records of 300 bytes, so that one counted in bytes shows.
TEST_F(RecordFiles, ReadAndWriteFailuresHaveTheirStandardMessages) {
  constexpr std::size_t size = 300;
  const std::string bytes = patterned(300 * size);
  test::write_bytes(dir / "USERS.DAT", bytes);
  test::FaultyFileSystem faults;
  faults.fail(test::Call::read, "USERS.DAT", EIO, 2).fail(test::Call::write, "USERS.DAT", ENOSPC);
  {
    RecordFile file(dos("USERS.DAT"), size);
    Record record(size);
    for (std::uint64_t n = 1; n <= 256; ++n) file.read_record(n, record);
    EXPECT_EQ(as_text(record), bytes.substr(255 * size, size));
    EXPECT_THAT([&] { file.read_record(257, record); },
                ThrowsMessage<Failure>("Device I/O error in reading " + dos("USERS.DAT")));
    file.write_at(133, as_span("\x14"));
    EXPECT_THAT([&] { file.finish_writes(); },
                ThrowsMessage<Failure>("Disk full in writing " + dos("USERS.DAT")));
  }
  EXPECT_EQ(test::read_bytes(dir / "USERS.DAT"), bytes);
  EXPECT_THAT(faults.open_paths(), ::testing::IsEmpty()) << "the file is closed at the end";
}

// Writes are made behind the caller; the first that fails is the last made, and its
// failure comes back from every later hand-over, wait for the writes and read that waits.
TEST_F(RecordFiles, AFailedWriteStopsTheWritesAfterIt) {
  const std::string bytes = patterned(600 * record_size);
  test::write_bytes(dir / "USERS.DAT", bytes);
  test::FaultyFileSystem faults;
  faults.fail(test::Call::write, "USERS.DAT", EIO, 3);
  RecordFile file(dos("USERS.DAT"), record_size);
  const std::string failure = "Device I/O error in writing " + dos("USERS.DAT");
  Record record(record_size);
  const std::string level_bytes = "LV";
  const auto level = as_span(level_bytes);
  // Enough writes that the writer meets the failure while they are still handed over.
  EXPECT_THAT(
      [&] {
        for (std::uint64_t n = 1; n <= 600; ++n) {
          file.read_record(n, record);
          file.write_at((n - 1) * record_size + 133, level);
        }
        file.finish_writes();
      },
      ThrowsMessage<Failure>(failure));
  EXPECT_THAT([&] { file.write_at(133, level); }, ThrowsMessage<Failure>(failure));
  // A read that needs bytes of the writes waits for them: record 1 is read anew.
  EXPECT_THAT(
      [&] {
        file.read_record(600, record);
        file.read_record(1, record);
      },
      ThrowsMessage<Failure>(failure));
  EXPECT_THAT([&] { file.finish_writes(); }, ThrowsMessage<Failure>(failure));
  std::string expected = bytes;
  expected.replace(133, 2, "LV").replace(256 + 133, 2, "LV");
  EXPECT_EQ(test::read_bytes(dir / "USERS.DAT"), expected);
}

// The writes still waiting when the file is closed are made.
TEST_F(RecordFiles, ClosingMakesTheWritesHandedOver) {
  std::string expected = patterned(600 * record_size);
  test::write_bytes(dir / "USERS.DAT", expected);
  {
    RecordFile file(dos("USERS.DAT"), record_size);
    for (std::uint64_t n = 1; n <= 600; ++n) file.write_at((n - 1) * record_size + 133, as_span("LV"));
  }
  for (std::uint64_t n = 1; n <= 600; ++n) expected.replace((n - 1) * record_size + 133, 2, "LV");
  EXPECT_EQ(test::read_bytes(dir / "USERS.DAT"), expected);
}

#ifndef _WIN32
// Whether the thread sleeps, as one that waits for a lock or a condition does.
bool sleeping(pid_t thread) {
  std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
  std::string fields((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t name_end = fields.rfind(')');  // the state follows the name in brackets
  return name_end != std::string::npos && fields.substr(name_end + 2, 1) == "S";
}
#endif

// With the disk stuck in the writer's first write, the caller may hand over 1 024 writes
// in all, those the writer has taken counted: that is all a kill can leave unwritten. The
// caller then sleeps until writes are made; the writer sleeps in the held write, so the
// caller has nothing else to wait for.
TEST_F(RecordFiles, AtMost1024WritesAreHandedOverAndNotMade) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  constexpr std::uint64_t records = 3000;
  std::string expected = patterned(records * record_size);
  test::write_bytes(dir / "USERS.DAT", expected);
  test::FaultyFileSystem faults;
  faults.hold_writes("USERS.DAT");
  RecordFile file(dos("USERS.DAT"), record_size);
  std::atomic<pid_t> caller = 0;
  std::atomic<std::uint64_t> handed_over = 0;
  std::thread scan([&] {
    caller = ::gettid();
    for (std::uint64_t n = 1; n <= records; ++n) {
      file.write_at((n - 1) * record_size + 133, as_span("LV"));
      ++handed_over;
    }
  });
  faults.wait_for_held_write();
  while (!sleeping(caller)) std::this_thread::yield();
  EXPECT_EQ(handed_over, 1024u);
  faults.let_writes_through();
  scan.join();
  file.finish_writes();
  for (std::uint64_t n = 1; n <= records; ++n) expected.replace((n - 1) * record_size + 133, 2, "LV");
  EXPECT_EQ(test::read_bytes(dir / "USERS.DAT"), expected);
#endif
}

#ifndef _WIN32
// The threads of this process, from /proc.
std::set<std::string> tasks() {
  std::set<std::string> ids;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    ids.insert(task.path().filename().string());
  }
  return ids;
}

// The signals that thread `task` of this process holds back, from /proc.
std::uint64_t blocked_signals(const std::string& task) {
  std::ifstream status("/proc/self/task/" + task + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigBlk:")) return std::stoull(line.substr(7), nullptr, 16);
  }
  return 0;
}
#endif

// SIGINT, SIGTERM and SIGHUP never come to the writer, so that they wait while the thread
// that makes a temporary file holds them back until it has kept the file's name.
TEST_F(RecordFiles, TheWriterNeverTakesTheSignalsThatEndTheProgram) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  test::write_bytes(dir / "USERS.DAT", patterned(record_size));
  test::FaultyFileSystem faults;
  faults.hold_writes("USERS.DAT");
  // This thread, and those of an emulator that runs the test (qemu-user has its own).
  const std::set<std::string> earlier = tasks();
  RecordFile file(dos("USERS.DAT"), record_size);
  for (int n = 0; n < 64; ++n) file.write_at(133, as_span("LV"));  // a batch wakes the writer
  faults.wait_for_held_write();
  const std::uint64_t leaving = 1u << (SIGHUP - 1) | 1u << (SIGINT - 1) | 1u << (SIGTERM - 1);
  int writers = 0;
  for (const std::string& task : tasks()) {
    if (earlier.contains(task)) continue;
    ++writers;
    EXPECT_EQ(blocked_signals(task) & leaving, leaving);
  }
  EXPECT_EQ(writers, 1);
  faults.let_writes_through();
  file.finish_writes();
#endif
}

TEST(RecordFile, WritingToAFullDeviceIsDiskFull) {
  RecordFile file("/dev/full", record_size);
  file.write_at(133, as_span("level"));
  EXPECT_THAT([&] { file.finish_writes(); }, ThrowsMessage<Failure>("Disk full in writing /dev/full"));
}

}  // namespace
}  // namespace cst
