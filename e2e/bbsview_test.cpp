// The display-screen viewer on files, pipes and bad input.

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "e2e/support.h"

namespace cst::e2e {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

constexpr std::size_t sauce_size = 128;

RunResult bbsview(const TempDir& dir, std::vector<std::string> arguments,
                  std::map<std::string, std::string> environment = {}) {
  RunOptions options;
  options.arguments = std::move(arguments);
  options.directory = dir.path();
  options.environment = std::move(environment);
  options.environment.emplace("LC_ALL", "C.UTF-8");
  options.unset_environment = {"COLORTERM", "NO_COLOR"};  // as the user's terminal may set them
  options.output_bytes = true;
  return run(built_program("bbsview"), options);
}

// `text` without the SGR sequences that the terminal view and ANSI art write.
std::string without_sgr(std::string text) {
  for (std::size_t at; (at = text.find("\x1b[")) != std::string::npos;) {
    const std::size_t end = text.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || text[end] != 'm') break;  // not one of ours: it stays and shows
    text.erase(at, end - at + 1);
  }
  return text;
}

// The control bytes (0-31 and 127) in `text` other than the line end `line_end`.
std::string control_bytes(std::string text, std::string_view line_end) {
  for (std::size_t at; (at = text.find(line_end)) != std::string::npos;) text.erase(at, line_end.size());
  std::string found;
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) found += c;
  return found;
}

TEST(Bbsview, WritesColoursOnlyWhereAsked) {
  TempDir dir;
  write_bytes(dir / "RANKING.BBS", "@X0FTop\r\n\xb3@X1Ex\r\n");
  const struct {
    std::vector<std::string> options;
    bool coloured;
  } cases[] = {
      {{}, false},  // a pipe is no terminal
      {{"--color=auto"}, false},
      {{"--color=always"}, true},
      {{"--color"}, true},
      {{"--color=never"}, false},
      {{"--color=always", "--color=never"}, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.options;
    arguments.push_back("RANKING.BBS");
    const RunResult result = bbsview(dir, arguments);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(without_sgr(result.out), "Top\n\u2502x\n") << testing::PrintToString(c.options);
    EXPECT_EQ(result.out.find('\x1b') != std::string::npos, c.coloured) << testing::PrintToString(c.options);
  }
}

// The terminal view in the VGA's own colours where the terminal shows 24-bit colour, or
// where asked; light cyan is 55FFFF there, brown AA5500.
TEST(Bbsview, ShowsTheVgaColoursWhereTheTerminalShowsThem) {
  TempDir dir;
  write_bytes(dir / "RANKING.BBS", "@X0Bcyan@X06brown\r\n");
  const std::string vga = "\x1b[0;38;2;85;255;255;48;2;0;0;0mcyan\x1b[0;38;2;170;85;0;48;2;0;0;0mbrown\n\x1b[0m";
  const std::string sixteen = "\x1b[0;96;40mcyan\x1b[0;33;40mbrown\n\x1b[0m";
  const struct {
    std::vector<std::string> options;
    std::map<std::string, std::string> environment;
    std::string shown;
  } cases[] = {
      {{}, {}, sixteen},
      {{}, {{"COLORTERM", "truecolor"}}, vga},
      {{}, {{"COLORTERM", "24bit"}}, vga},
      {{}, {{"COLORTERM", "256color"}}, sixteen},
      {{"--palette=terminal"}, {{"COLORTERM", "truecolor"}}, sixteen},
      {{"--palette=vga"}, {}, vga},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"--color=always", "RANKING.BBS"});
    const RunResult result = bbsview(dir, arguments, c.environment);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, c.shown) << testing::PrintToString(c.options) << testing::PrintToString(c.environment);
  }
}

// The file of -o is replaced only by a whole output: after a failure, whatever the input
// or the format, the old file stays as it was, and so does its mode, and no temporary
// file is left beside it.
TEST(Bbsview, WritesTheOutputFileWholeOrNotAtAll) {
  TempDir dir;
  std::filesystem::create_directory(dir / "SCREENS");
  write_bytes(dir / "RANKING.BBS", "@X0FCopper\r\n");
  write_bytes(dir / "standings.html", "old page");
  std::filesystem::permissions(dir / "standings.html", std::filesystem::perms(0640));
  const std::vector<std::string> before = test::listing(dir.path());
  const auto mode = [&] { return static_cast<int>(std::filesystem::status(dir / "standings.html").permissions()); };
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } failures[] = {
      {{"--format=html", "-o", "standings.html", "SCREENS"},
       "Path/File access error in " + linux_or_windows("reading", "opening") + " SCREENS"},
      {{"--format=ansi", "--output=standings.html", "NOSUCH.BBS"}, "File not found in opening NOSUCH.BBS"},
      {{"--format=text", "-o", "NODIR/standings.html", "RANKING.BBS"},
       "Path not found in writing NODIR/standings.html"},
  };
  for (const auto& c : failures) {
    const RunResult result = bbsview(dir, c.arguments);
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "bbsview: " + c.message + "\n");
    EXPECT_EQ(read_bytes(dir / "standings.html"), "old page");
    EXPECT_EQ(test::listing(dir.path()), before);
  }
  const RunResult written = bbsview(dir, {"--format=html", "-ostandings.html", "RANKING.BBS"});
  EXPECT_EQ(written.exit_code, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(read_bytes(dir / "standings.html"), bbsview(dir, {"--format=html", "RANKING.BBS"}).out);
  EXPECT_EQ(test::listing(dir.path()), before);
#ifndef _WIN32
  EXPECT_EQ(mode(), 0640);
#else
  static_cast<void>(mode);
#endif
}

#ifndef _WIN32
// Whether `directory` holds a temporary file of the writer of `name`.
bool holds_temporary_file(const std::filesystem::path& directory, const std::string& name) {
  for (const std::string& entry : test::listing(directory))
    if (entry.starts_with("." + name + ".")) return true;
  return false;
}
#endif

TEST(Bbsview, EndedBySigtermItLeavesNoTemporaryFile) {
  CST_POSIX_ONLY();  // a FIFO and signals
#ifndef _WIN32
  TempDir dir;
  write_bytes(dir / "standings.html", "old page");
  ASSERT_EQ(mkfifo((dir / "SCREEN.BBS").c_str(), 0600), 0);
  RunOptions options;
  options.arguments = {"--format=html", "-o", "standings.html", "SCREEN.BBS"};
  options.directory = dir.path();
  const ChildProcess child = start(built_program("bbsview"), options);
  const int screen = open((dir / "SCREEN.BBS").c_str(), O_WRONLY | O_CLOEXEC);  // waits for bbsview
  ASSERT_GE(screen, 0);
  ASSERT_EQ(write(screen, "@X0Fhalf a screen\r\n", 20), 20);
  for (int polls = 0; polls < 1000 && !holds_temporary_file(dir.path(), "standings.html"); ++polls) usleep(10000);
  EXPECT_TRUE(holds_temporary_file(dir.path(), "standings.html"));
  kill(child, SIGTERM);
  EXPECT_EQ(wait_for(child), 128 + SIGTERM);
  close(screen);
  EXPECT_EQ(read_bytes(dir / "standings.html"), "old page");
  EXPECT_THAT(test::listing(dir.path()), testing::ElementsAre("SCREEN.BBS", "standings.html"));
#endif
}

TEST(Bbsview, ReadsStandardInputForADash) {
  TempDir dir;
  RunOptions options;
  options.arguments = {"--format=text", "-"};
  options.input = "@X0Fhi\r\nthere\n";
  options.output_bytes = true;
  const RunResult result = run(built_program("bbsview"), options);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, "hi\nthere\n");
}

TEST(Bbsview, UsesAsciiStandInsOutsideAUtf8LocaleExceptForTextFiles) {
  CST_POSIX_ONLY();  // the locale; on Windows only a console may take other text than UTF-8
  TempDir dir;
  write_bytes(dir / "RANKING.BBS", "\xda\xc4\xbf\r\n\xb3\x01\xb3\r\n");
  EXPECT_EQ(bbsview(dir, {"RANKING.BBS"}, {{"LC_ALL", "C"}}).out, "+-+\n|.|\n");
  EXPECT_EQ(bbsview(dir, {"RANKING.BBS"}).out, "\u250C\u2500\u2510\n\u2502\u263A\u2502\n");
  for (const char* text : {"--format=text", "--plain"})
    EXPECT_EQ(bbsview(dir, {text, "RANKING.BBS"}, {{"LC_ALL", "C"}}).out,
              "\u250C\u2500\u2510\n\u2502\u263A\u2502\n") << text;
}

TEST(Bbsview, RefusesWhatItDoesNotKnowAndAnswersHelpAndVersion) {
  TempDir dir;
  write_bytes(dir / "A.BBS", "a\r\n");
  const std::vector<std::vector<std::string>> refused = {
      {},           {"--plain"},        {"A.BBS", "A.BBS"},       {"--colour", "A.BBS"},
      {"--color=sometimes", "A.BBS"},   {"--format=pdf", "A.BBS"}, {"--format", "A.BBS"},
      {"--format"}, {"-x", "A.BBS"},            {"--palette=ega", "A.BBS"}, {"A.BBS", "-o"},
      {"--output=", "A.BBS"},
  };
  for (const auto& arguments : refused) {
    const RunResult result = bbsview(dir, arguments);
    EXPECT_EQ(result.exit_code, 2) << testing::PrintToString(arguments);
    EXPECT_EQ(result.out, "") << testing::PrintToString(arguments);
    EXPECT_THAT(result.err, HasSubstr("usage: bbsview")) << testing::PrintToString(arguments);
  }
  EXPECT_THAT(bbsview(dir, {"--help"}).out, StartsWith("usage: bbsview"));
  EXPECT_THAT(bbsview(dir, {"A.BBS", "--version"}).out, StartsWith("bbsview "));
}

// A file that bbsview may not read while this object lives. On Linux it has no
// permissions, and as root bbsview reads it as nobody; on Windows this process holds it
// open and shares it with no other.
class UnreadableFile {
 public:
  explicit UnreadableFile(const std::filesystem::path& file) {
    write_bytes(file, "secret\r\n");
#ifdef _WIN32
    held_ = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(held_, INVALID_HANDLE_VALUE);
#else
    std::filesystem::permissions(file, std::filesystem::perms::none);
#endif
  }
  ~UnreadableFile() {
#ifdef _WIN32
    ::CloseHandle(held_);
#endif
  }
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;

  // Runs `program` as a user who may not read the file; gives why it cannot, or "".
  std::string run_as_reader([[maybe_unused]] std::filesystem::path& program,
                            [[maybe_unused]] RunOptions& options) const {
#ifndef _WIN32
    // Root reads any file.
    if (geteuid() != 0) return "";
    if (std::string why = test::why_nobody_cannot_work_here(); !why.empty()) return why;
    const std::filesystem::path copy = copy_for_another_user(programs_.path(), {program.filename().string()});
    options.arguments.insert(options.arguments.begin(),
                             {"--reuid=65534", "--regid=65534", "--clear-groups", copy.string()});
    program = "/usr/bin/setpriv";
#endif
    return "";
  }

 private:
  TempDir programs_;  // the copy of the program that the reader runs
#ifdef _WIN32
  HANDLE held_;
#endif
};

TEST(Bbsview, BadInputIsOneLineOnStandardErrorAndNothingElse) {
  TempDir dir;
  std::filesystem::create_directory(dir / "SCREENS");
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  const UnreadableFile locked(dir / "LOCKED.BBS");
  const struct {
    std::vector<std::string> arguments;
    std::string message;
    bool as_reader = false;
  } cases[] = {
      // Linux opens a directory and fails to read it; Windows fails to open it.
      {{"SCREENS"}, "Path/File access error in " + linux_or_windows("reading", "opening") + " SCREENS"},
      {{"NOSUCH.BBS"}, "File not found in opening NOSUCH.BBS"},
      {{"NODIR/RANKING.BBS"}, "Path not found in opening NODIR/RANKING.BBS"},
      {{"LOCKED.BBS"}, "Permission denied in opening LOCKED.BBS", true},
  };
  for (const auto& c : cases) {
    for (const char* format : {"--format=ansi", "--format=html", "--format=text", "--color=always"}) {
      RunOptions options;
      options.directory = dir.path();
      options.arguments = {format};
      options.arguments.insert(options.arguments.end(), c.arguments.begin(), c.arguments.end());
      std::filesystem::path program = built_program("bbsview");
      if (c.as_reader) {
        if (const std::string why = locked.run_as_reader(program, options); !why.empty()) GTEST_SKIP() << why;
      }
      const RunResult result = run(program, options);
      SCOPED_TRACE(testing::PrintToString(options.arguments));
      EXPECT_EQ(result.exit_code, 1);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, "bbsview: " + c.message + "\n");
    }
  }
}

TEST(Bbsview, AFullDiskIsAFailure) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  TempDir dir;
  write_bytes(dir / "RANKING.BBS", "a\r\n");
  RunOptions options;
  options.directory = dir.path();
  options.arguments = {"-c", "exec \"$0\" --format=html RANKING.BBS > /dev/full", built_program("bbsview").string()};
  const RunResult result = run("/bin/sh", options);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "bbsview: Disk full in writing the screen\n");
#endif
}

TEST(Bbsview, LetsNoControlByteOfTheFileThrough) {
  TempDir dir;
  const std::string hostile =
      std::string("@X0FName\x1b[2J\x1b]0;title\x07\x1b[31m\x08\x7f\x1a\x00\x0c\t\x9b" "6n end\r\n", 42) +
      "                  @X01Gate\x1b[1m@X02 presents@X03 CALLERSTANDINGS\r\n";
  write_bytes(dir / "RANKING.BBS", hostile);
  const struct {
    std::vector<std::string> arguments;
    std::string_view line_end;
  } cases[] = {
      {{"--color=always"}, "\n"},
      {{"--format=text"}, "\n"},
      {{"--format=html"}, "\n"},
      {{"--format=ansi"}, "\r\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("RANKING.BBS");
    RunResult result = bbsview(dir, arguments);
    SCOPED_TRACE(testing::PrintToString(arguments));
    ASSERT_EQ(result.exit_code, 0);
    std::string output = result.out;
    if (c.line_end == "\r\n") {
      ASSERT_GT(output.size(), sauce_size + 1);
      EXPECT_THAT(output.substr(output.size() - sauce_size), StartsWith("SAUCE00Gate<[1m  "));
      EXPECT_EQ(output[output.size() - sauce_size - 1], '\x1a');
      output.resize(output.size() - sauce_size - 1);
    }
    EXPECT_EQ(control_bytes(without_sgr(output), c.line_end), "");
    EXPECT_THAT(output, HasSubstr("[2J"));  // what follows the ESC still shows
  }
}

#ifndef _WIN32
// The most memory (in kilobytes) that a running program has used so far.
long peak_kilobytes(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return 0;
}

// Reads `bytes` of what bbsview writes of an endless screen, or less when it goes above
// `most_kilobytes` of memory (it is stopped there) or writes nothing for a minute; gives
// its peak memory. Under qemu-user, whose own memory is counted with the program's, that
// is the growth from the first output on.
long peak_kilobytes_while_writing(const std::string& format, std::size_t bytes, long most_kilobytes) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // /dev/full reads as endless NUL bytes without a line end.
  std::vector<std::string> words = {built_program("bbsview").string(), format, "/dev/full"};
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (error != 0) return -1;
  std::vector<char> buffer(1 << 16);
  std::size_t read_so_far = 0;
  long peak = 0;
  // Under qemu-user: the emulator's own memory, taken when the first output comes.
  long emulator_kilobytes = 0;
  bool counting = !test::running_under_qemu_user();
  for (int quiet_polls = 0; read_so_far < bytes && peak <= most_kilobytes && quiet_polls < 600;) {
    pollfd ready{out[0], POLLIN, 0};
    if (poll(&ready, 1, 100) == 1) {
      const ssize_t got = read(out[0], buffer.data(), buffer.size());
      if (got <= 0) break;
      read_so_far += static_cast<std::size_t>(got);
      quiet_polls = 0;
      if (!counting) emulator_kilobytes = peak_kilobytes(child);
      counting = true;
    } else {
      ++quiet_polls;
    }
    if (counting) peak = std::max(peak, peak_kilobytes(child) - emulator_kilobytes);
  }
  close(out[0]);
  kill(child, SIGKILL);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  EXPECT_GE(read_so_far, bytes) << format;
  return peak;
}
#endif

// Holding the input or the output would pass the limit before the end.
TEST(Bbsview, StreamsAnEndlessScreenInLittleMemory) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  constexpr std::size_t output_bytes = 20 << 20;
  constexpr long most_kilobytes = 16 << 10;
  for (const char* format : {"--format=ansi", "--format=html", "--format=text"})
    EXPECT_LE(peak_kilobytes_while_writing(format, output_bytes, most_kilobytes), most_kilobytes) << format;
#endif
}

}  // namespace
}  // namespace cst::e2e
