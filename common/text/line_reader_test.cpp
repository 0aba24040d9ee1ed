/*
 * Feeds the reader files of chosen bytes and checks the lines it gives, its count of them, and its
 * failures. Most of the risk lies where a line end, NUL or Ctrl-Z meets the edge of the 64 KiB
 * buffer, so the two tables place those bytes on either side of it. Other tests cover a pipe,
 * which is read until its writer closes it, an injected read error, and a reader that is opened
 * repeatedly and must keep nothing from the file before.
 */
#include "common/text/line_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <future>
#include <thread>
#include <vector>

#include "common/system/failure.h"
#include "testing/faulty_file_system.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

using ::testing::ElementsAreArray;
using ::testing::ThrowsMessage;

class LineReading : public ::testing::Test {
 protected:
  // The DOS name of a file in the test directory holding `bytes`.
  std::string file_with(const std::string& bytes, const std::string& name = "T.TXT") {
    // With the default name, each call overwrites the file of the call before.
    test::write_bytes(dir / name, bytes);
    return (dir / name).string();
  }

  // Asks at_end() before each line, so read_line() is not called past the end and an empty file
  // gives an empty list.
  static std::vector<std::string> all_lines(LineReader& reader) {
    std::vector<std::string> lines;
    while (!reader.at_end()) lines.push_back(reader.read_line());
    return lines;
  }

  test::TempDir dir;
};

TEST_F(LineReading, SplitsBytesIntoLines) {
  using namespace std::string_literals;
  const std::string long_run(64 * 1024 - 1, 'x');  // puts the LF of a CR LF into the next read
  // The s suffix keeps the bytes after a NUL, which a plain literal would lose. Literals are split
  // after \x1a because a hex escape also takes the hex digits that follow: "\x1acd" would be one
  // escape.
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"abc", {"abc"}},
      {"abc\r\n", {"abc"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"a\rb", {"a", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\nb\r\n", {"a", "b"}},
      {"\n\r\n", {"", ""}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\nb", {"a", "", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\0\nb\0"s, {"a", "b"}},
      {"a\x1a\nb", {"a"}},
      {"a\0b\r\n"s, {"ab"}},
      {"\0\r\n\0"s, {"", ""}},
      {"\x1a", {}},
      {"a\x1a", {"a"}},
      {"ab\x1a" "cd\r\n", {"ab"}},
      {"a\r\n\x1a" "b\r\n", {"a"}},
      {"a\r\x1a\n", {"a"}},
      {" 1, \"two\" \t\r\n", {" 1, \"two\" \t"}},
      {long_run + "\r\nnext", {long_run, "next"}},
      {long_run + "\0\r\n"s, {long_run}},
      {long_run + "\n\r\n", {long_run, ""}},
  };
  for (const auto& c : cases) {
    LineReader reader(file_with(c.bytes));
    EXPECT_THAT(all_lines(reader), ElementsAreArray(c.lines)) << testing::PrintToString(c.bytes);
    // Counting uses up the data, so it gets a reader of its own. For "a\rb" it finds one line end
    // and adds one for the unfinished "b", giving 2.
    EXPECT_EQ(LineReader(file_with(c.bytes)).count_lines(), c.lines.size()) << testing::PrintToString(c.bytes);
  }
}

TEST_F(LineReading, StopBytesOnTheEdgeOfAFullBuffer) {
  using namespace std::string_literals;
  const std::string full(64 * 1024, 'x');  // exactly one buffer
  const std::string long_run(full.size() - 1, 'x');
  // A full buffer does not show that the file is over, so another read follows; for `full` alone
  // it returns 0 bytes and must not add a line. After a CR in the last place, only an LF opening
  // the next buffer is skipped, so the "b" is kept.
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {full, {full}},
      {long_run + "\r", {long_run}},
      {long_run + "\r" "b", {long_run, "b"}},
      {long_run + "\x1a" "more", {long_run}},
      {full + "\x1a" "more", {full}},
      {full + "\0b"s, {full + "b"}},
      {full + "\r\n", {full}},
      {full + "\n", {full}},
      {long_run + "\n" "b", {long_run, "b"}},
      {long_run + "\n\n", {long_run, ""}},
  };
  for (const auto& c : cases) {
    LineReader reader(file_with(c.bytes));
    EXPECT_THAT(all_lines(reader), ElementsAreArray(c.lines)) << c.bytes.size() << " bytes";
    EXPECT_EQ(LineReader(file_with(c.bytes)).count_lines(), c.lines.size()) << c.bytes.size() << " bytes";
  }
}

TEST_F(LineReading, NextLineGivesFalseAtTheEndInsteadOfFailing) {
  LineReader reader(file_with("a\r\n\r\nb\x1a" "c"));
  std::string line;
  std::vector<std::string> lines;
  while (reader.next_line(line)) lines.push_back(line);
  // The empty second line is given with true, so an empty `line` alone does not mean the end.
  EXPECT_THAT(lines, ElementsAreArray({"a", "", "b"}));
  EXPECT_FALSE(reader.next_line(line));
  // The line is cleared before the end is noticed, so the earlier "b" does not linger.
  EXPECT_EQ(line, "");
}

// A pipe's writer may pause in the middle of a line: a short read is not its end.
TEST_F(LineReading, APipeEndsOnlyWhenItsWriterCloses) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  const std::string fifo = (dir / "PIPE.TXT").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::promise<void> first_line_read;
  // Opening a FIFO for writing waits for a reader and the other way round, so the writer needs its
  // own thread.
  std::thread writer([&fifo, resume = first_line_read.get_future()] {
    std::ofstream out(fifo, std::ios::binary);
    // The flush sends these 7 bytes on their own, so the reader's first read is short and stops
    // inside the second line.
    out << "one\r\ntw" << std::flush;
    resume.wait();
    out << "o\r\n";
  });
  LineReader reader(fifo);
  EXPECT_EQ(reader.read_line(), "one");
  // Released only after the first line has arrived, so the rest of "two" cannot have been part of
  // the same read.
  first_line_read.set_value();
  EXPECT_EQ(reader.read_line(), "two");
  // Waits until the writer's stream is destroyed and closes the pipe, as only then does read()
  // give 0.
  EXPECT_TRUE(reader.at_end());
  writer.join();
#endif
}

TEST_F(LineReading, ReadingAtTheEndFails) {
  for (const std::string bytes : {"", "last", "last\r\n", "last\r\n\x1a" "after\r\n"}) {
    LineReader reader(file_with(bytes, "MORCST.CFG"));
    all_lines(reader);
    EXPECT_TRUE(reader.at_end());
    EXPECT_THAT([&] { reader.read_line(); },
                ThrowsMessage<Failure>(::testing::EndsWith("Input past end of file in reading " +
                                                           (dir / "MORCST.CFG").string())));
  }
}

// The lines of the buffer read before the failure are given; then the read fails with
// its standard message.
TEST_F(LineReading, AReadFailureInTheMiddleOfTheFileHasItsStandardMessage) {
  const std::string line(99, 'x');
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += line + "\r\n";  // a buffer and a half
  const std::string name = file_with(bytes);
  // Declared before the reader and so destroyed after it: the reader closes its descriptor through
  // the file system that opened it.
  test::FaultyFileSystem faults;
  faults.fail(test::Call::read, "T.TXT", EIO, 2);
  LineReader reader(name);
  std::string got;
  for (int i = 0; i < 648; ++i) ASSERT_TRUE(reader.next_line(got));  // the whole lines of 64 KiB
  EXPECT_EQ(got, line);
  EXPECT_THAT([&] { reader.next_line(got); }, ThrowsMessage<Failure>("Device I/O error in reading " + name));
  reader.close();
  // A failed read leaves the descriptor open; close() must still give it back.
  EXPECT_THAT(faults.open_paths(), ::testing::IsEmpty());
}

TEST_F(LineReading, AtEndBeforeCtrlZ) {
  LineReader reader(file_with("a\r\n\x1a" "b"));
  // Looking for the end fills the buffer but takes nothing from it, so "a" is still there to read.
  EXPECT_FALSE(reader.at_end());
  EXPECT_EQ(reader.read_line(), "a");
  EXPECT_TRUE(reader.at_end());
}

TEST_F(LineReading, TakesAFiftyMegabyteLineWhole) {
  // Exactly 800 buffers, so the line is joined from 800 stretches and its CR LF opens the next
  // read.
  const std::size_t size = 50u << 20;
  std::string bytes(size, 'w');
  bytes += "\r\nend";
  LineReader reader(file_with(bytes));
  std::string line;
  reader.read_line(line);
  EXPECT_EQ(line.size(), size);
  EXPECT_EQ(line.find_first_not_of('w'), std::string::npos);
  EXPECT_EQ(reader.read_line(), "end");
}

TEST_F(LineReading, ReopeningStartsAgainAndMatchesCase) {
  file_with("one\r\ntwo\r\n", "dontrank.dat");
  file_with("other\r\n", "OTHER.DAT");
  test::InDirectory inside(dir.path());
  LineReader reader;
  EXPECT_TRUE(reader.at_end());  // a closed reader has nothing to read
  std::string line;
  // Each pass leaves "two" unread in the buffer; reopening must drop it and start again at offset
  // 0.
  for (int pass = 0; pass < 3; ++pass) {
    reader.open("DONTRANK.DAT");
    reader.read_line(line);
    EXPECT_EQ(line, "one");
  }
  reader.open("OTHER.DAT");
  EXPECT_THAT(all_lines(reader), ElementsAreArray({"other"}));
  reader.open("Dontrank.Dat");
  EXPECT_THAT(all_lines(reader), ElementsAreArray({"one", "two"}));
}

TEST_F(LineReading, FailsForAMissingFileOrDirectoryAndForADirectory) {
  test::InDirectory inside(dir.path());
  EXPECT_THAT([] { LineReader reader("COLORCST.DAT"); },
              ThrowsMessage<Failure>("File not found in reading COLORCST.DAT"));
  EXPECT_THAT([] { LineReader reader("NOBBS\\MORCST.CFG"); },
              ThrowsMessage<Failure>("Path not found in reading NOBBS\\MORCST.CFG"));
  // A directory fails when it is opened (Windows) or read (Linux opens one).
  EXPECT_THAT([] { LineReader(".").at_end(); }, ThrowsMessage<Failure>("Path/File access error in reading ."));
}

TEST_F(LineReading, OpenIfPresentFailsOnlyForWhatIsThere) {
  file_with("x", "MORCST.CFG");
  test::InDirectory inside(dir.path());
  LineReader reader;
  // The last name uses a file as a directory, which also counts as not there.
  for (const char* missing : {"DONTRANK.DAT", "NOBBS\\DONTRANK.DAT", "MORCST.CFG\\DONTRANK.DAT"}) {
    EXPECT_FALSE(reader.open_if_present(missing)) << missing;
    EXPECT_TRUE(reader.at_end());
  }
  const std::string too_long(300, 'N');
  if (!test::running_under_wine()) {
    EXPECT_THAT([&] { reader.open_if_present(too_long); },
                ThrowsMessage<Failure>("Bad file name in reading " + too_long));
  }
  file_with("guest\r\n", "dontrank.dat");
  // The reader is usable after the failed open, because it was closed before that open was tried.
  ASSERT_TRUE(reader.open_if_present("DONTRANK.DAT"));
  EXPECT_THAT(all_lines(reader), ElementsAreArray({"guest"}));
}

}  // namespace
}  // namespace cst
