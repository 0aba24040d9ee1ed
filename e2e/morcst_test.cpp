// morcst run in a temporary board directory, as the sysop or a cron job runs it.

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "common/system/directory_lock.h"
#include "e2e/support.h"
#include "testing/scheme_files.h"
#include "testing/user_files.h"

namespace cst::e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
constexpr std::size_t record_size = board_user_layout.record_size;
constexpr RecordField name_field = board_user_layout.name;
namespace fs = std::filesystem;

const std::vector<std::string> sample_config = {
    "Harbour Gate", "(unused)", "", "RANKING", "[page top]", "[page end]", "20",
    "1", "1", "0", "0", "Y", "Newcomer", "90", "100",
    "100", "Regular", "20", "500", "Veteran", "30"};

const std::vector<std::string> sample_scheme = test::counting_entries();

// The users with the levels that `levels` gives them (record number, level).
std::vector<test::UserRecord> with_levels(std::vector<test::UserRecord> users,
                                          const std::vector<std::pair<int, std::int16_t>>& levels) {
  for (auto [record, level] : levels) users.at(static_cast<std::size_t>(record - 1)).level = level;
  return users;
}

// A table row of the display screen as the scheme above colours it.
std::string row_line(int rank, const std::string& name, const std::string& points, const std::string& title) {
  const auto left = [](const std::string& text, std::size_t width) {
    return std::string(width - text.size(), ' ') + text;
  };
  const std::string bar = "\xB3";
  return bar + "@X0E" + left(std::to_string(rank), 6) + "  @X09" + bar + " @X0F" + name +
         std::string(25 - name.size(), ' ') + " @X09" + bar + " @X01" + left(points, 6) + " @X09" + bar +
         "@X02 " + title + std::string(27 - title.size(), ' ') + "@X09" + bar;
}

// The display screen's lines with the update line's date and time checked and replaced,
// whatever the colours around them.
std::vector<std::string> normalised_lines(const std::string& screen) {
  static const std::regex moment("\\d\\d-\\d\\d-\\d{4}(@X0[0-9A-F] at @X0[0-9A-F])\\d\\d:\\d\\d:\\d\\d");
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = screen.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(std::regex_replace(screen.substr(start, end - start), moment, "MM-DD-YYYY$1HH:MM:SS"));
  }
  EXPECT_EQ(start, screen.size()) << "text after the last CR LF";
  return lines;
}

class Morcst : public ::testing::Test {
 public:
  TempDir board;
  TempDir programs;  // for copies of the programs that another user runs
  std::vector<std::string> config = sample_config;
  std::vector<std::string> scheme = sample_scheme;
  std::vector<test::UserRecord> users;
  std::string exclusions = "GUEST\r\n";
  std::map<std::string, std::string> environment;
  // Files of the board that run_morcst() leaves out.
  std::set<std::string> missing;

  fs::path at(const std::string& name) const { return board / name; }

  // A program and its arguments that morcst runs under (setpriv, unshare), if any.
  std::vector<std::string> launcher;
  // The morcst that runs: the built one, or a copy that another user can reach.
  fs::path program = built_program("morcst");
  // morcst's own arguments.
  std::vector<std::string> arguments;

  RunResult run_morcst() {
    write_board();
    return run_in_board();
  }

  // Writes the board's files, leaving out the missing ones.
  void write_board() {
    const std::pair<std::string, std::string> files[] = {
        {"MORCST.CFG", crlf_lines(config)},
        {"COLORCST.DAT", crlf_lines(scheme)},
        {"USERS.DAT", test::user_file_bytes(users)},
        {"DONTRANK.DAT", exclusions},
    };
    for (const auto& [name, bytes] : files) {
      fs::remove(at(name));
      if (!missing.contains(name)) write_bytes(at(name), bytes);
    }
  }

  // Runs morcst on the files as they are now.
  RunResult run_in_board() {
    RunOptions options = board_options();
    if (launcher.empty()) return run(program, options);
    options.arguments.assign(launcher.begin() + 1, launcher.end());
    options.arguments.push_back(program.string());
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    return run(launcher.front(), options);
  }

  RunOptions board_options() const {
    RunOptions options;
    options.arguments = arguments;
    options.directory = board.path();
    options.environment = environment;
    options.unset_environment = {"COMSPEC"};
    return options;
  }

#ifndef _WIN32
  // Runs morcst as nobody, from copies of it and its stand-in that nobody can reach.
  void run_as_nobody() {
    launcher = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    program = copy_for_another_user(programs.path(), {"morcst", "dosshell"});
  }
#endif

  void expect_temporary_files_gone() {
    EXPECT_FALSE(fs::exists(at("RANK.DAT")));
    EXPECT_FALSE(fs::exists(at("RANK2.DAT")));
  }
};

TEST_F(Morcst, RanksTheBoardAndWritesTheDisplayScreen) {
  users = {
      {.name = "Night Owl", .level = 10, .counter_a = 600, .counter_b = 58},
      {.name = "Sysop", .level = 255, .counter_a = 9999},
      {.name = "Guest", .level = 5, .counter_a = 50},
      {.name = "Newbie", .level = 5, .counter_a = 42},
      {.name = "Regular Joe", .level = 50, .counter_a = 100},
  };
  const RunResult result = run_morcst();
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_THAT(result.out, HasSubstr("MorCallerStandings v2.0\n\n\nReading MORCST.CFG file ...\n"
                                    "Reading COLORCST.DAT file ...\nPulling data on user number 5 ...\n"
                                    "Sorting data ...\nCreating display screen RANKING.BBS ...\n"
                                    "Deleting temporary files ...\n"));
  expect_temporary_files_gone();
  // Veteran and then the top user's level; Regular's level lowered; the rest as they were.
  EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(with_levels(users, {{1, 90}, {5, 20}})));

  const std::vector<std::string> lines = normalised_lines(read_bytes(at("RANKING.BBS")));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "@X0F[page top]");
  EXPECT_EQ(lines[1], std::string(18, ' ') + "@X01Harbour Gate@X02 presents@X03 CALLERSTANDINGS");
  EXPECT_EQ(lines[2], std::string(20, ' ') + "@X04last @X05update @X06MM-DD-YYYY@X07 at @X08HH:MM:SS");
  EXPECT_EQ(lines[6], row_line(1, "Night Owl", "658", "Veteran"));
  EXPECT_EQ(lines[7], row_line(2, "Regular Joe", "100", "Regular"));
  EXPECT_EQ(lines[8], row_line(3, "Newbie", "42", "Newcomer"));
  EXPECT_EQ(lines[11], "@X0F[page end]");
}

TEST_F(Morcst, PromotesEveryRecordOfTheTopUsersName) {
  users = {
      {.name = "Rusty Nail", .level = 10, .counter_a = 700},
      {.name = "Other", .level = 10, .counter_a = 200},
      {.name = "Rusty Nail", .level = 150, .counter_a = 1},  // left out by its level, promoted all the same
      {.name = "rusty nail", .level = 10, .counter_a = 1},
  };
  const RunResult result = run_morcst();
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(read_bytes(at("USERS.DAT")),
            test::user_file_bytes(with_levels(users, {{1, 90}, {2, 20}, {3, 90}})));
}

TEST_F(Morcst, WithoutLevelUpdatesTheUserFileStaysAsItWas) {
  config[11] = "Yes";
  users = {{.name = "Rusty Nail", .level = 10, .counter_a = 700}, {.name = "Other", .counter_a = 200}};
  ASSERT_EQ(run_morcst().exit_code, 0);
  EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(users));
}

TEST_F(Morcst, LeavesThePartialRecordAtTheEndOfTheUserFileAlone) {
  users = {{.name = "Night Owl", .counter_a = 600}, {.name = "Newbie", .counter_a = 1}};
  const std::string tail(100, '\x7F');
  write_bytes(at("MORCST.CFG"), crlf_lines(config));
  write_bytes(at("COLORCST.DAT"), crlf_lines(scheme));
  write_bytes(at("USERS.DAT"), test::user_file_bytes(users) + tail);
  const RunResult result = run_in_board();
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_THAT(result.out, HasSubstr("Pulling data on user number 2 ..."));
  EXPECT_THAT(result.out, Not(HasSubstr("user number 3")));
  EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(with_levels(users, {{1, 90}})) + tail);
}

TEST_F(Morcst, NobodyRankedWithThePromotionOnGivesAnEmptyTable) {
  const std::vector<std::vector<test::UserRecord>> boards = {
      {},                                               // no records at all
      {{.name = "Sysop", .level = 255, .counter_a = 5}},  // nobody below the exclusion level
      {{.name = "Guest", .counter_a = 5}},              // every candidate on the list
  };
  for (const auto& board_users : boards) {
    users = board_users;
    const RunResult result = run_morcst();
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    expect_temporary_files_gone();
    EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(users));
    const std::vector<std::string> lines = normalised_lines(read_bytes(at("RANKING.BBS")));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[8], "@X0F[page end]");
  }
}

// Standard error without the lines of the run's warnings.
std::string without_warnings(const std::string& err) {
  std::string rest;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("morcst: warning: ")) rest += line + "\n";
  }
  return rest;
}

// A failure ends the run with its report and exit code 1, and leaves the earlier display
// screen in place. The warnings of what --check finds come before the report.
struct FailureCase {
  std::string what;
  std::function<void(Morcst&)> arrange;
  std::string report;
  bool rank_file_left = false;
};

TEST_F(Morcst, FailuresAreReportedWithTheirPlace) {
  const FailureCase cases[] = {
      {"no MORCST.CFG", [](Morcst& m) { m.missing = {"MORCST.CFG"}; }, "File not found in morcst reading MORCST.CFG"},
      {"14 config lines", [](Morcst& m) { m.config.resize(14); },
       "Input past end of file in morcst reading MORCST.CFG: the file ends before line 15; morcst --check says why"},
      {"a title row cut short", [](Morcst& m) { m.config.resize(20); },
       "Input past end of file in morcst reading MORCST.CFG: the file ends before line 21; morcst --check says why"},
      {"no COLORCST.DAT", [](Morcst& m) { m.missing = {"COLORCST.DAT"}; }, "File not found in morcst reading COLORCST.DAT"},
      {"16 scheme lines", [](Morcst& m) { m.scheme.resize(16); },
       "Input past end of file in morcst reading COLORCST.DAT: the file ends before line 17; morcst --check says "
       "why"},
      {"no users directory", [](Morcst& m) { m.config[2] = "NOWHERE\\"; },
       "Path not found in morcst opening NOWHERE\\USERS.DAT"},
      {"a drive letter", [](Morcst& m) { m.config[2] = "C:\\BBS\\"; },
       "Path not found in morcst opening C:\\BBS\\USERS.DAT"},
      {"seven-digit points", [](Morcst& m) { m.config[8] = "10"; },
       "Overflow in morcst scanning user record 2"},
      {"a title level beyond 16 bits", [](Morcst& m) { m.config[20] = "32768"; },
       "Overflow in morcst scanning user record 2"},
      {"a top level beyond 16 bits", [](Morcst& m) { m.config[13] = "-32769"; },
       "Overflow in morcst promoting user record 2", true},
      {"no display screen directory", [](Morcst& m) { m.config[3] = "NODIR\\RANKING"; },
       "Path not found in morcst writing NODIR\\RANKING.BBS"},
      {"an interpreter that is not there",
       [](Morcst& m) { m.environment["COMSPEC"] = (m.board / "missing").string(); },
       "File not found in morcst starting " + (board / "missing").string() +
           " for SORT /R /+26 <RANK.DAT >RANK2.DAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    config = sample_config;
    scheme = sample_scheme;
    environment.clear();
    missing.clear();
    users = {{.name = "Low", .counter_a = 1}, {.name = "Top", .counter_b = 100000}};
    c.arrange(*this);
    fs::remove(at("RANK.DAT"));
    write_bytes(at("RANKING.BBS"), "the earlier screen");
    const RunResult result = run_morcst();
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(without_warnings(result.err), "\n" + c.report + "\n");
    EXPECT_THAT(result.out, HasSubstr("MorCallerStandings v2.0\n"));
    EXPECT_EQ(read_bytes(at("RANKING.BBS")), "the earlier screen");
    EXPECT_EQ(fs::exists(at("RANK.DAT")), c.rank_file_left);
  }
}

// Binary bytes, NULs, an endless line and Ctrl-Z in the middle of the files: the run may
// fail, but it never crashes and never changes a byte of the user file but the levels.
TEST_F(Morcst, GarbageInTheFilesNeverCorruptsTheUserFile) {
  std::mt19937 random(7);
  const auto garbage = [&random](std::size_t size) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
  };
  // Text without CR, LF and Ctrl-Z, so that the configuration keeps its lines.
  const auto line_garbage = [&garbage](std::size_t size) {
    std::string text = garbage(size);
    for (char& byte : text) byte = byte == '\r' || byte == '\n' || byte == '\x1A' ? '\x07' : byte;
    return text;
  };
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    config = sample_config;
    config[0] = line_garbage(50);
    config[7] = "1\x01\xFF\x80";
    config[8] = "0";
    config[12] = line_garbage(40);
    config.insert(config.end(), {line_garbage(10).replace(3, 1, "\0", 1), line_garbage(30), "20"});
    write_bytes(at("MORCST.CFG"), crlf_lines(config) + "\x1A" + garbage(20));
    write_bytes(at("COLORCST.DAT"), crlf_lines(scheme));
    write_bytes(at("DONTRANK.DAT"), garbage(300) + std::string(1 << 20, 'x') + "\x1A" "Guest");
    std::string user_file = garbage(record_size * 20 + 77);
    // Every other record gets a NUL in its name field, the rest keep their random bytes.
    for (std::size_t record = 0; record < 20; record += 2)
      user_file[record * record_size + name_field.offset + random() % name_field.size] = '\0';
    write_bytes(at("USERS.DAT"), user_file);

    const RunResult result = run_in_board();
    ASSERT_TRUE(result.exit_code == 0 || result.exit_code == 1) << result.exit_code << result.out;
    if (result.exit_code == 1) {
      EXPECT_THAT(result.err, HasSubstr(" in morcst "));
    }
    EXPECT_EQ(test::without_levels(read_bytes(at("USERS.DAT"))), test::without_levels(user_file));
  }
}

// What a run printed: its progress text and its failure report.
std::string printed(const RunResult& result) { return result.out + result.err; }

// The hidden files of a directory: the writers' temporary files among them.
std::vector<std::string> hidden_files(const fs::path& directory) {
  std::vector<std::string> names;
  for (const std::string& name : test::listing(directory)) {
    if (name.starts_with('.')) names.push_back(name);
  }
  return names;
}

#ifndef _WIN32
void give_to(const fs::path& path, uid_t owner) {
  ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0) << path;
}

// Everything in the board becomes nobody's, as on a board that an unprivileged user runs.
void give_board_to_nobody(const fs::path& board) {
  give_to(board, test::nobody);
  for (const auto& entry : fs::recursive_directory_iterator(board)) give_to(entry.path(), test::nobody);
}

#endif

// A command interpreter that does no more than this: writes `text` to `file` (nothing
// when `file` is empty), says `complaint` on standard error and ends with `exit_code`.
struct FakeInterpreter {
  std::string file = "";
  std::string text = "";  // without a single quote
  std::string complaint = "";
  int exit_code = 0;
};

// Puts `fake` into the board as the program `name` and gives its path: on Linux a shell
// script, on Windows a copy of the tests' interpreter, which the run's variables direct.
std::string plant_interpreter(Morcst& m, const std::string& name, const FakeInterpreter& fake) {
#ifdef _WIN32
  const fs::path program = m.at(name + ".exe");
  fs::copy_file(built_program("interpreter_probe"), program, fs::copy_options::overwrite_existing);
  m.environment["CST_PROBE_WRITE"] = fake.file.empty() ? "" : fake.file + "|" + fake.text;
  m.environment["CST_PROBE_COMPLAINT"] = fake.complaint;
  m.environment["CST_PROBE_EXIT"] = std::to_string(fake.exit_code);
#else
  const fs::path program = m.at(name);
  std::string script = "#!/bin/sh\n";
  if (!fake.file.empty()) script += "printf '%s' '" + fake.text + "' > " + fake.file + "\n";
  if (!fake.complaint.empty()) script += "echo '" + fake.complaint + "' >&2\n";
  write_bytes(program, script + "exit " + std::to_string(fake.exit_code) + "\n");
  fs::permissions(program, fs::perms(0755));
#endif
  return program.string();
}

const std::vector<test::UserRecord> two_users = {{.name = "Low", .counter_a = 1},
                                                 {.name = "Top", .counter_b = 100000}};

TEST_F(Morcst, ASortThatFailedIsNeverShown) {
  const struct {
    std::string what;
    FakeInterpreter interpreter;
    std::string report;
  } cases[] = {
      {"an interpreter that fails, with an earlier run's RANK2.DAT left", {.exit_code = 1},
       "Device I/O error in morcst sorting: the command interpreter ended with exit code 1"},
      {"a sort that loses lines", {.file = "RANK2.DAT", .text = "Top                      100000 Newcomer\r\n"},
       "Device I/O error in morcst sorting: RANK2.DAT holds 1 of 2 lines"},
      {"a sort that says why it failed", {.complaint = "Disk full in dosshell writing RANK2.DAT", .exit_code = 1},
       "Device I/O error in morcst sorting: the command interpreter ended with exit code 1 "
       "(Disk full in dosshell writing RANK2.DAT)"},
      {"a complaint that would set the terminal's title", {.complaint = "no\x1b]0;t\asuch", .exit_code = 1},
       "Device I/O error in morcst sorting: the command interpreter ended with exit code 1 (no\\033]0;t\\007such)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    users = two_users;
    environment.clear();
    environment["COMSPEC"] = plant_interpreter(*this, "SORTER", c.interpreter);
    write_bytes(at("RANKING.BBS"), "the earlier screen");
    const std::string stale = crlf_lines({"Stale                    000001 Newcomer", "Old"});
    write_bytes(at("RANK2.DAT"), stale);
    const RunResult result = run_morcst();
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_THAT(printed(result), HasSubstr("\n" + c.report + "\n"));
    EXPECT_EQ(read_bytes(at("RANKING.BBS")), "the earlier screen");
    // The earlier run's RANK2.DAT is gone, or replaced by what the sort wrote.
    if (fs::exists(at("RANK2.DAT"))) {
      EXPECT_NE(read_bytes(at("RANK2.DAT")), stale);
    }
  }
}

// The board directory as a fresh one: the test's own, empty.
void clear_board(const fs::path& board) {
#ifndef _WIN32
  give_to(board, ::geteuid());  // back from another user that a case gave it to
#endif
  fs::permissions(board, fs::perms(0700));
  for (const auto& entry : fs::directory_iterator(board)) fs::remove_all(entry.path());
}

// A run that would change levels but cannot finish.
struct UnfinishedRun {
  std::string what;
  std::string users_dir;
  std::function<void(Morcst&)> arrange;  // after the board's files are written
  std::string report;
};

// Each run fails, and none changes a level or leaves a file behind.
void expect_failures_before_the_user_file_changes(Morcst& m, const std::vector<UnfinishedRun>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clear_board(m.board.path());
    m.environment.clear();
    m.launcher.clear();
    m.program = built_program("morcst");
    m.config = sample_config;
    m.config[2] = c.users_dir;
    m.config[3] = "DISPLAY/RANKING";
    m.users = {{.name = "Rusty Nail", .level = 10, .counter_a = 700}, {.name = "Other", .counter_a = 200}};
    m.write_board();
    c.arrange(m);
    const std::vector<std::string> files = test::listing(m.board.path());
    const RunResult result = m.run_in_board();
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_THAT(printed(result), HasSubstr("\n" + c.report + "\n"));
    EXPECT_EQ(read_bytes(m.at(c.users_dir + "USERS.DAT")), test::user_file_bytes(m.users));
    EXPECT_EQ(test::listing(m.board.path()), files);
  }
}

TEST_F(Morcst, ARunWhoseInterpreterIsNoProgramFailsBeforeTheUserFileChanges) {
  expect_failures_before_the_user_file_changes(
      *this, {{"an interpreter that is no program", "",
               [](Morcst& m) {
                 fs::create_directory(m.at("DISPLAY"));
                 write_bytes(m.at("SHELL.TXT"), "SORT\r\n");
                 m.environment["COMSPEC"] = m.at("SHELL.TXT").string();
               },
               "Illegal function call in morcst starting " + at("SHELL.TXT").string() +
                   " for SORT /R /+26 <RANK.DAT >RANK2.DAT"}});
}

#ifdef _WIN32
// The display screen DISPLAY/RANKING.BBS, there already and read-only: a run may not
// replace it.
void plant_read_only_screen(Morcst& m) {
  fs::create_directory(m.at("DISPLAY"));
  write_bytes(m.at("DISPLAY/RANKING.BBS"), "the earlier screen");
  fs::permissions(m.at("DISPLAY/RANKING.BBS"), fs::perms::owner_read);
}

// A read-only file cannot be removed with its directory.
void make_writable(const fs::path& file) { fs::permissions(file, fs::perms::owner_all); }
#endif

// On Linux as another user than root, on Windows with a read-only display screen.
TEST_F(Morcst, ARunThatMayNotWriteFailsBeforeTheUserFileChanges) {
#ifdef _WIN32
  expect_failures_before_the_user_file_changes(
      *this, {{"a read-only display screen", "", plant_read_only_screen,
               "Permission denied in morcst writing DISPLAY/RANKING.BBS"}});
  make_writable(at("DISPLAY/RANKING.BBS"));
#else
  if (const std::string why = test::why_nobody_cannot_work_here(); !why.empty()) GTEST_SKIP() << why;
  expect_failures_before_the_user_file_changes(
      *this,
      {
          {"a display directory that the user may not write", "",
           [](Morcst& m) {
             give_board_to_nobody(m.board.path());
             fs::create_directory(m.at("DISPLAY"));
             m.run_as_nobody();
           },
           "Permission denied in morcst writing DISPLAY/RANKING.BBS"},
          {"a ranking directory that takes no new files, though RANK.DAT may be written", "DATA/",
           [](Morcst& m) {
             fs::create_directory(m.at("DATA"));
             fs::create_directory(m.at("DISPLAY"));
             fs::rename(m.at("USERS.DAT"), m.at("DATA/USERS.DAT"));
             write_bytes(m.at("RANK.DAT"), "");
             for (const std::string name : {"DATA", "DATA/USERS.DAT", "DISPLAY", "RANK.DAT"}) {
               give_to(m.at(name), test::nobody);
             }
             fs::permissions(m.board.path(), fs::perms(0755));
             m.run_as_nobody();
           },
           "Permission denied in morcst writing RANK2.DAT"},
      });
#endif
}

// Holds the lock that a ranking run takes on its directory.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& directory)
      : lock_(DirectoryLock::try_lock(directory.string(), "holding the lock of another run")) {
    EXPECT_TRUE(lock_.has_value());
  }

 private:
  std::optional<DirectoryLock> lock_;
};

TEST_F(Morcst, ASecondRunAtTheSameTimeFailsAndTouchesNothing) {
  users = two_users;
  write_board();
  write_bytes(at("RANKING.BBS"), "the earlier screen");
  write_bytes(at(".RANK.DAT.Ab12cD"), "left by a killed run");
  const std::vector<std::string> files = test::listing(board.path());
  {
    HeldLock other_run(board.path());
    const RunResult result = run_in_board();
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_THAT(printed(result), HasSubstr("\nPermission denied in morcst locking the ranking directory: "
                                           "another ranking run is using it\n"));
    EXPECT_EQ(test::listing(board.path()), files);
    EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(users));
    EXPECT_EQ(read_bytes(at("RANKING.BBS")), "the earlier screen");
  }
  EXPECT_EQ(run_in_board().exit_code, 0);
  EXPECT_THAT(hidden_files(board.path()), ElementsAre());
}

// The scan waits for the exclusion list, a pipe here, while RANK.DAT's temporary file is
// open; the signal comes then.
TEST_F(Morcst, ASignalRemovesTheTemporaryFileBeingWritten) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  users = two_users;
  missing = {"DONTRANK.DAT"};
  write_board();
  write_bytes(at("RANKING.BBS"), "the earlier screen");
  // An earlier run's files, which this run has not replaced yet, stay.
  write_bytes(at("RANK.DAT"), "an earlier run's rank lines\r\n");
  write_bytes(at("RANK2.DAT"), "an earlier run's sorted lines\r\n");
  ASSERT_EQ(::mkfifo(at("DONTRANK.DAT").c_str(), 0600), 0);
  const pid_t child = start(built_program("morcst"), board_options());
  int list = -1;
  while ((list = ::open(at("DONTRANK.DAT").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
    ASSERT_EQ(errno, ENXIO);  // the run has not opened the list yet
    ASSERT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "the run ended before it read the list";
    ::usleep(1000);
  }
  EXPECT_THAT(hidden_files(board.path()), ElementsAre(testing::StartsWith(".RANK.DAT.")));
  ::kill(child, SIGTERM);
  EXPECT_EQ(wait_for(child), 128 + SIGTERM);
  ::close(list);
  EXPECT_THAT(hidden_files(board.path()), ElementsAre());
  EXPECT_EQ(read_bytes(at("RANKING.BBS")), "the earlier screen");
  EXPECT_EQ(read_bytes(at("RANK.DAT")), "an earlier run's rank lines\r\n");
  EXPECT_EQ(read_bytes(at("RANK2.DAT")), "an earlier run's sorted lines\r\n");
#endif
}

// The interpreter sorts, then waits in place of ending; the signal comes then, when the
// run has made RANK.DAT and the sort RANK2.DAT. The run ends the interpreter, removes
// both (a dry run its whole directory) and ends as the signal ends a program.
TEST_F(Morcst, ASignalDuringTheSortEndsItAndRemovesTheRunsWorkingFiles) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  const TempDir scratch;  // the dry run's TMPDIR
  const TempDir signals;  // where the interpreter says that it waits
  const fs::path waiting = signals / "WAITING";
  const fs::path interpreter = signals / "interpreter";
  write_bytes(interpreter, "#!/bin/sh\n"
                           "case \"$2\" in SORT*) \"" + built_program("dosshell").string() + "\" \"$@\" || exit\n"
                           "  echo $$ > " + waiting.string() + "; exec sleep 600 ;;\n"
                           "esac\n");
  fs::permissions(interpreter, fs::perms(0755));
  users = two_users;
  write_board();
  write_bytes(at("RANKING.BBS"), "the earlier screen");
  environment = {{"COMSPEC", interpreter.string()}, {"TMPDIR", scratch.path().string()}};
  const struct {
    int number;
    std::vector<std::string> arguments;
  } cases[] = {{SIGTERM, {}}, {SIGHUP, {}}, {SIGINT, {"--dry-run"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    arguments = c.arguments;
    fs::remove(waiting);
    const std::vector<std::string> files = test::listing(board.path());
    RunOptions options = board_options();
    options.unset_environment.clear();
    const pid_t child = start(built_program("morcst"), options);
    while (!fs::exists(waiting) || fs::file_size(waiting) == 0) {
      ASSERT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "the run ended before its sort waited";
      ::usleep(1000);
    }
    ASSERT_TRUE(arguments.empty() ? fs::exists(at("RANK2.DAT")) : !fs::is_empty(scratch.path()));
    const pid_t sort = std::stoi(read_bytes(waiting));
    ::kill(child, c.number);
    EXPECT_EQ(wait_for(child), 128 + c.number);
    if (::kill(sort, 0) == 0) {
      ADD_FAILURE() << "the interpreter still runs";
      ::kill(sort, SIGKILL);  // it would hold the ranking directory's lock
    }
    EXPECT_TRUE(fs::is_empty(scratch.path()));
    EXPECT_EQ(test::listing(board.path()), files);
    EXPECT_EQ(read_bytes(at("RANKING.BBS")), "the earlier screen");
  }
#endif
}

TEST_F(Morcst, RemovesWhatKilledRunsLeftInTheDirectoriesItWritesTo) {
  config[3] = "DISPLAY/RANKING";
  fs::create_directory(at("DISPLAY"));
  for (const std::string name : {".RANK.DAT.Ab12cD", ".rank2.dat.zzzzzz", "DISPLAY/.RANKING.BBS.q1w2e3",
                                 ".COLORCST.DAT.abcdef", ".RANKING.BBS.abcdef", "DISPLAY/.RANK.DAT.abcdef"}) {
    write_bytes(at(name), "left behind");
  }
  ASSERT_EQ(run_morcst().exit_code, 0);
  // The editor's file and files of names that the run does not write there stay.
  EXPECT_THAT(hidden_files(board.path()), ElementsAre(".COLORCST.DAT.abcdef", ".RANKING.BBS.abcdef"));
  EXPECT_THAT(hidden_files(at("DISPLAY")), ElementsAre(".RANK.DAT.abcdef"));
}

// A run as root in the board user's directory, then the board's own run as that user
// (nobody here): both finish, and the screen is the board user's after each.
TEST_F(Morcst, AfterARootRunTheBoardsOwnRunStillReplacesTheScreen) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  if (const std::string why = test::why_nobody_cannot_work_here(); !why.empty()) GTEST_SKIP() << why;
  users = two_users;
  write_board();
  give_board_to_nobody(board.path());
  for (const bool board_user : {false, true}) {
    SCOPED_TRACE(board_user ? "the board user's run" : "root's run");
    if (board_user) run_as_nobody();
    const RunResult result = run_in_board();
    EXPECT_EQ(result.exit_code, 0) << printed(result);
    struct stat status {};
    ASSERT_EQ(::stat(at("RANKING.BBS").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, test::nobody);
    EXPECT_EQ(status.st_gid, test::nobody);
  }
#endif
}

// A screen that another user made before the first run, for anyone to write: a root run
// gives it to the owner of its directory, and its maker may no longer write it.
TEST_F(Morcst, AScreenThatAnotherUserPlantedBecomesTheDirectoryOwners) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the screen to another user";
  fs::permissions(board.path(), fs::perms(0755));
  write_bytes(at("RANKING.BBS"), "the planted screen");
  give_to(at("RANKING.BBS"), test::nobody);
  fs::permissions(at("RANKING.BBS"), fs::perms(0666));
  users = two_users;
  ASSERT_EQ(run_morcst().exit_code, 0);
  struct stat status {};
  ASSERT_EQ(::stat(at("RANKING.BBS").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 0u);
  EXPECT_EQ(status.st_gid, 0u);
  EXPECT_EQ(test::as_nobody([&] { return std::to_string(::access(at("RANKING.BBS").c_str(), W_OK)); }), "-1");
  EXPECT_THAT(read_bytes(at("RANKING.BBS")), testing::StartsWith("@X0F[page top]\r\n"));
#endif
}

// Run as root in a ranking directory that anyone may write into, where another user has
// put a link to a file of root's in place of one of the board's files: the run reads and
// writes nothing through it, and --check names it.
TEST_F(Morcst, ALinkThatAnotherUserPlantedInPlaceOfAFileIsNotFollowed) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link of another user";
  const struct {
    std::string name;
    std::string place;    // of the failure
    std::string finding;  // of --check
  } cases[] = {
      {"MORCST.CFG", "reading MORCST.CFG", "MORCST.CFG: a link that another user planted is on the way to it"},
      {"COLORCST.DAT", "reading COLORCST.DAT", "COLORCST.DAT: a link that another user planted is on the way to it"},
      {"DONTRANK.DAT", "reading DONTRANK.DAT", "DONTRANK.DAT: a link that another user planted is on the way to it"},
      {"USERS.DAT", "opening USERS.DAT", "USERS.DAT: a link that another user planted is on the way to it"},
      {"RANKING.BBS", "writing RANKING.BBS",
       "Permission denied in writing RANKING.BBS: a link that another user planted; a run stops"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_board(board.path());
    users = with_levels(two_users, {{1, 90}});  // a run would change both levels
    write_board();
    fs::permissions(board.path(), fs::perms(01777));
    // The file of root's holds what the board's file held.
    fs::exists(at(c.name)) ? fs::rename(at(c.name), at("ROOT-ONLY")) : write_bytes(at("ROOT-ONLY"), "root's own");
    fs::permissions(at("ROOT-ONLY"), fs::perms(0600));
    const std::string root_only = read_bytes(at("ROOT-ONLY"));
    fs::create_symlink(at("ROOT-ONLY"), at(c.name));
    give_to(at(c.name), test::nobody);
    const std::vector<std::string> files = test::listing(board.path());

    arguments.clear();
    const RunResult result = run_in_board();
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_THAT(printed(result),
                HasSubstr("\nPermission denied in morcst " + c.place + ": a link that another user planted\n"));
    arguments = {"--check"};
    const RunResult check = run_in_board();
    EXPECT_THAT(check.out, HasSubstr(c.finding));

    EXPECT_EQ(read_bytes(at("ROOT-ONLY")), root_only);
    if (c.name != "USERS.DAT") {
      EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(users));
    }
    EXPECT_EQ(test::listing(board.path()), files);
  }
#endif
}

TEST_F(Morcst, WithoutProcItNeverRunsAStandInFromTheRankingDirectory) {
  CST_POSIX_ONLY();
#ifndef _WIN32
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers cannot start without /proc";
#endif
  if (::geteuid() != 0) GTEST_SKIP() << "hiding /proc takes root";
  const fs::path unshare = program_on_path("unshare");
  if (unshare.empty() || program_on_path("mount").empty()) {
    GTEST_SKIP() << "hiding /proc takes unshare and mount (apt-get install util-linux mount)";
  }
  plant_interpreter(*this, "dosshell", {.file = "PLANTED"});
  // A mount namespace of its own, whose /proc is made private before an empty one hides
  // it; the root need not be a mount point (it is none in a chroot).
  launcher = {unshare.string(), "--mount", "--propagation", "unchanged", "--fork", "/bin/sh", "-c",
              "mount --make-private /proc && mount -t tmpfs none /proc && exec \"$@\"", "sh"};
  users = two_users;
  const RunResult result = run_morcst();
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_THAT(printed(result), HasSubstr("\nPath not found in morcst finding dosshell: "));
  EXPECT_FALSE(fs::exists(at("PLANTED")));
  EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(users));
#endif
}

// The stand-in that morcst runs is the one beside itself, never a program of its name in
// the ranking directory.
TEST_F(Morcst, RunsTheStandInBesideItselfNotOneInTheRankingDirectory) {
  plant_interpreter(*this, "dosshell", {.file = "PLANTED"});
  users = two_users;
  const RunResult result = run_morcst();
  EXPECT_EQ(result.exit_code, 0) << printed(result);
  EXPECT_FALSE(fs::exists(at("PLANTED")));
  EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(with_levels(users, {{2, 90}})));
}

// A morcst copied alone says that the interpreter is missing and where it looked, before
// it changes anything.
TEST_F(Morcst, CopiedWithoutItsStandInSaysWhereItLookedForIt) {
  const TempDir copy;
  const fs::path programs = copy / "bin";
  fs::create_directory(programs);
  const fs::path morcst = copy_built_program("morcst", programs);
  users = two_users;
  write_board();
  const RunResult result = run(morcst, board_options());
  EXPECT_EQ(result.exit_code, 1);
#ifdef _WIN32
  const std::string looked_in = programs.string();
#else
  const std::string looked_in = (copy / "libexec" / "callerstandings").string() + " and " + programs.string();
#endif
  EXPECT_THAT(printed(result), HasSubstr("\nFile not found in morcst finding dosshell: looked in " + looked_in +
                                         "; set COMSPEC to the command interpreter\n"));
  EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(users));
}

// Files written by Linux tools end their lines with a lone LF: printf, echo >>, editors
// set to Unix line ends. The display screen is CR LF all the same.
TEST_F(Morcst, ReadsTextFilesWithLinuxLineEnds) {
  const auto lf_lines = [](const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
  };
  users = {
      {.name = "Guest", .level = 10, .counter_a = 600},  // would be a Veteran at level 30
      {.name = "Test Account", .level = 10, .counter_a = 200},
      {.name = "Night Owl", .level = 10, .counter_a = 50},
  };
  write_bytes(at("MORCST.CFG"), lf_lines(config));
  write_bytes(at("COLORCST.DAT"), lf_lines(scheme));
  write_bytes(at("USERS.DAT"), test::user_file_bytes(users));
  write_bytes(at("DONTRANK.DAT"), "GUEST\ntest account\n");
  const RunResult result = run_in_board();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(with_levels(users, {{3, 90}})));
  const std::string screen = read_bytes(at("RANKING.BBS"));
  const std::vector<std::string> lines = normalised_lines(screen);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 10);  // no lone LF in a line
  EXPECT_EQ(lines[1], std::string(18, ' ') + "@X01Harbour Gate@X02 presents@X03 CALLERSTANDINGS");
  EXPECT_EQ(lines[6], row_line(1, "Night Owl", "50", "Newcomer"));
}

// Control bytes in names: a CR or LF would split the rank line (the rest of this CR's
// line sorted first, a fake top user), a Ctrl-Z would end RANK2.DAT, ESC and BEL would
// reach the callers' terminals. Each is a blank in its row, and every user has one row.
TEST_F(Morcst, DamagedNamesShowBlanksAndMakeNoRowsOfTheirOwn) {
  users = {
      {.name = "Real Top", .level = 10, .counter_a = 700},
      {.name = "x\rFake Top", .level = 10, .counter_a = 55},
      {.name = "Mid\x1A" "dle", .level = 10, .counter_a = 300},
      {.name = "Esc\x1B[5mBel\x07", .level = 10, .counter_a = 200},
      {.name = "Last\nOne", .level = 10, .counter_a = 100},
  };
  const RunResult result = run_morcst();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::string screen = read_bytes(at("RANKING.BBS"));
  EXPECT_EQ(screen.find_first_of("\x1A\x1B\x07"), std::string::npos);
  const std::vector<std::string> lines = normalised_lines(screen);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[6], row_line(1, "Real Top", "700", "Veteran"));
  EXPECT_EQ(lines[7], row_line(2, "Mid dle", "300", "Regular"));
  EXPECT_EQ(lines[8], row_line(3, "Esc [5mBel ", "200", "Regular"));
  EXPECT_EQ(lines[9], row_line(4, "Last One", "100", "Regular"));
  EXPECT_EQ(lines[10], row_line(5, "x Fake Top", "55", "Newcomer"));
  EXPECT_EQ(read_bytes(at("USERS.DAT")),
            test::user_file_bytes(with_levels(users, {{1, 90}, {3, 20}, {4, 20}, {5, 20}})));
}

// The rank line loses the blank at the end of the top user's name; the comparison drops
// it from every name, so the top user is promoted, with every record of the same name.
TEST_F(Morcst, PromotesATopUserWhoseNameEndsInABlank) {
  users = {
      {.name = "Night Owl ", .level = 10, .counter_a = 700},
      {.name = "Night Owl", .level = 10, .counter_a = 200},
      {.name = "Night Owls", .level = 10, .counter_a = 100},
  };
  const RunResult result = run_morcst();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_bytes(at("USERS.DAT")),
            test::user_file_bytes(with_levels(users, {{1, 90}, {2, 90}, {3, 20}})));
}

// users_dir without its trailing slash: data + USERS.DAT is not there. An empty ranking
// must not replace the real one.
TEST_F(Morcst, AMissingUserFileFailsAndCreatesNothing) {
  config[2] = "data";
  users = {{.name = "Night Owl", .counter_a = 600}};
  missing = {"USERS.DAT"};
  fs::create_directory(at("data"));
  write_bytes(at("data") / "USERS.DAT", test::user_file_bytes(users));
  const RunResult result = run_morcst();
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "\nFile not found in morcst opening dataUSERS.DAT\n");
  EXPECT_THAT(test::listing(board.path()),
              ::testing::ElementsAre("COLORCST.DAT", "DONTRANK.DAT", "MORCST.CFG", "data"));
  EXPECT_EQ(read_bytes(at("data") / "USERS.DAT"), test::user_file_bytes(users));
}

// An argument is looked at before anything else: nothing of the board is read or written.
TEST_F(Morcst, AnswersHelpAndVersionAndRefusesOtherArguments) {
  users = {{.name = "Night Owl", .counter_a = 600}};
  const struct {
    std::vector<std::string> arguments;
    int exit_code;
    std::string out_start, err_start;
  } cases[] = {
      {{"--help"}, 0, "usage: morcst [-C DIR] [--strict]\n", ""},
      {{"--help", "extra"}, 0, "usage: morcst [-C DIR] [--strict]\n", ""},
      {{"--version"}, 0, "morcst " CST_VERSION "\n", ""},
      {{"extra"}, 2, "", "morcst: unknown or incomplete argument 'extra'\nusage: morcst [-C DIR] [--strict]\n"},
      {{"-C"}, 2, "", "morcst: unknown or incomplete argument '-C'\nusage: morcst [-C DIR] [--strict]\n"},
      {{"-C", "/no/such/dir"}, 1, "", "morcst: Path not found in changing to /no/such/dir\n"},
      {{"-C", "MORCST.CFG"}, 1, "", "morcst: Path not found in changing to MORCST.CFG: not a directory\n"},
      {{"--dry-run", "--help"}, 0, "usage: morcst [-C DIR] [--strict]\n", ""},
      {{"--output", "PREVIEW.BBS"}, 2, "",
       "morcst: --output goes only with --dry-run\nusage: morcst [-C DIR] [--strict]\n"},
      {{"--check", "--dry-run"}, 2, "", "morcst: --check and --dry-run exclude each other\n"},
      {{"--check", "--strict"}, 2, "", "morcst: --strict goes only with a run or --dry-run\n"},
      {{"--check", "-C", "/no/such/dir"}, 2, "", "morcst: Path not found in changing to /no/such/dir\n"},
      {{"--dry-run", "--output"}, 2, "", "morcst: unknown or incomplete argument '--output'\n"},
  };
  run_morcst();
  fs::remove(at("RANKING.BBS"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    RunOptions options;
    options.arguments = c.arguments;
    options.directory = board.path();
    expect_answer(run(built_program("morcst"), options), c.exit_code, c.out_start, c.err_start);
    EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(with_levels(users, {{1, 90}})));
    EXPECT_FALSE(fs::exists(at("RANKING.BBS")));
  }
}

// -C names the ranking directory, so a cron line needs no cd.
TEST_F(Morcst, WorksInTheDirectoryThatDashCNames) {
  users = {{.name = "Night Owl", .counter_a = 600}};
  run_morcst();
  fs::remove(at("RANKING.BBS"));
  TempDir elsewhere;
  RunOptions options;
  options.arguments = {"-C", board.path().string()};
  options.directory = elsewhere.path();
  const RunResult result = run(built_program("morcst"), options);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(fs::exists(at("RANKING.BBS")));
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

// The list still counts as empty, so everybody is ranked, but the sysop is told once.
// A directory in its place cannot be read, by root neither.
TEST_F(Morcst, WarnsOnceOfAnExclusionListThatCannotBeRead) {
  users = {{.name = "Guest", .counter_a = 50}, {.name = "Night Owl", .counter_a = 600},
           {.name = "Newbie", .counter_a = 5}};
  write_bytes(at("MORCST.CFG"), crlf_lines(config));
  write_bytes(at("COLORCST.DAT"), crlf_lines(scheme));
  write_bytes(at("USERS.DAT"), test::user_file_bytes(users));
  fs::create_directory(at("DONTRANK.DAT"));
  const RunResult result = run_in_board();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err,
            "morcst: warning: Path/File access error in reading DONTRANK.DAT; DONTRANK.DAT counts as empty\n");
  EXPECT_THAT(result.out, HasSubstr("Deleting temporary files ...\n"));
  const std::vector<std::string> lines = normalised_lines(read_bytes(at("RANKING.BBS")));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[7], row_line(2, "Guest", "50", "Newcomer"));
}

// Every file and directory under `directory`, hidden ones included, with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    files[fs::relative(entry.path(), directory).string()] =
        entry.is_directory() ? "(a directory)" : read_bytes(entry.path());
  }
  return files;
}

// A board with nothing to report, though its files hold what is right and only looks
// odd: blanks around a number, a hexadecimal weight, a list name in other letter case,
// code page 437 letters and frames (two of them a UTF-8 sequence, the line as a whole
// not UTF-8), a trailing blank, the end of an old name after the NUL.
class MorcstCheck : public Morcst {
 public:
  MorcstCheck() {
    arguments = {"--check"};
    config[0] = "\xCD\xB9 Harbour Gate \xCC\xCD";
    config[8] = "&H1";
    config[13] = " 90 ";
    exclusions = "guest\r\n";
    users = {{.name = "Guest", .counter_a = 5},
             {.name = "Se\xa4or Byte ", .counter_a = 600},
             {.name = std::string("Ray\0mond the Magnificent", 25), .counter_a = 100}};
  }
};

TEST_F(MorcstCheck, ACleanBoardGivesNoFindings) {
  const RunResult result = run_morcst();
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

// One fault planted in the clean board at a time; its findings name the file and the
// line or record, and the check writes nothing. Exit code 1 for findings, 2 when
// MORCST.CFG could not be read.
TEST_F(MorcstCheck, NamesEachPlantedFault) {
  const std::vector<test::UserRecord> clean_users = users;
  const std::string clean_exclusions = exclusions;
  const std::vector<std::string> clean_config = config;
  const std::string missing_interpreter = (board / "missing").string();
  const struct {
    std::string what;
    std::function<void(MorcstCheck&)> arrange;  // before the board's files are written
    std::string finding;
    std::function<void(MorcstCheck&)> after_writing = [](MorcstCheck&) {};
    int exit_code = 1;
  } cases[] = {
      {"no MORCST.CFG", [](MorcstCheck& m) { m.missing = {"MORCST.CFG"}; },
       "MORCST.CFG: File not found; a run stops there", [](MorcstCheck&) {}, 2},
      {"a MORCST.CFG that cannot be read", [](MorcstCheck& m) { m.missing = {"MORCST.CFG"}; },
       "MORCST.CFG: Path/File access error; a run stops there",
       [](MorcstCheck& m) { fs::create_directory(m.at("MORCST.CFG")); }, 2},
      {"14 config lines", [](MorcstCheck& m) { m.config.resize(14); },
       "MORCST.CFG line 15 (exclusion_level): the file ends before this line; a run stops there with "
       "\"Input past end of file\""},
      {"an empty line after the last title row", [](MorcstCheck& m) { m.config.push_back(""); },
       "MORCST.CFG line 23 (title of title row 3): the file ends before this line (an empty line after the "
       "last title row starts a row of its own); a run stops there with \"Input past end of file\""},
      {"a word for a number", [](MorcstCheck& m) { m.config[13] = "ninety"; },
       "MORCST.CFG line 14 (top_user_level): \"ninety\" is not a number; a run takes it as 0"},
      {"letters after the digits", [](MorcstCheck& m) { m.config[7] = "12abc"; },
       "MORCST.CFG line 8 (weight_a): \"12abc\" is not a number; a run takes it as 12"},
      {"a thousands comma", [](MorcstCheck& m) { m.config[14] = "1,000"; },
       "MORCST.CFG line 15 (exclusion_level): \"1,000\" is not a number; a run takes it as 1"},
      {"a fraction in a level", [](MorcstCheck& m) { m.config[17] = "20.5 points"; },
       "MORCST.CFG line 18 (level of title row 1): \"20.5 points\" is not a number; a run takes it as 20"},
      {"a number beyond a double", [](MorcstCheck& m) { m.config[9] = "1E999"; },
       "MORCST.CFG line 10 (weight_c): \"1E999\" is too large a number; a run stops there with \"Overflow\""},
      {"Yes for Y", [](MorcstCheck& m) { m.config[11] = "Yes"; },
       "MORCST.CFG line 12 (update_levels): \"Yes\" is not the one letter Y; a run writes no levels and "
       "promotes nobody"},
      {"00 to switch the promotion off", [](MorcstCheck& m) { m.config[13] = "00"; },
       "MORCST.CFG line 14 (top_user_level): \"00\" is not the text \"0\" that switches the promotion off; a run "
       "gives the top user level 0"},
      {"no title rows", [](MorcstCheck& m) { m.config.resize(15); },
       "MORCST.CFG line 16: no title rows follow the 15 config lines; a run gives every ranked user the default "
       "title \"Newcomer\""},
      {"thresholds not ascending", [](MorcstCheck& m) { m.config[18] = "50"; },
       "MORCST.CFG line 19 (threshold of title row 2): 50 is not above the 100 of row 1; the lookup searches "
       "from the last row, so row 1 (\"Regular\") is never given"},
      {"a level beyond 16 bits", [](MorcstCheck& m) { m.config[20] = "40000"; },
       "MORCST.CFG line 21 (level of title row 2): \"40000\" does not fit a user record's level (-32768 to "
       "32767); a run that gives it stops there with \"Overflow\"\n"
       "USERS.DAT record 2: its 600 points earn title row 2 (\"Veteran\"), whose level 40000 does not fit a user "
       "record's level (-32768 to 32767); a run stops there with \"Overflow\" after writing the levels of the "
       "records before it"},
      {"seven-digit points",
       [](MorcstCheck& m) {
         m.users[1].counter_b = 999500;
         // Left out, by the list and by the level: the scan never gets to their points.
         m.users[0].counter_b = m.users[2].counter_b = 2000000;
         m.users[2].level = 100;
       },
       "USERS.DAT record 2: its 1000100 points do not fit the six columns of the points text; a run stops there "
       "with \"Overflow\" after writing the levels of the records before it"},
      {"a screen_path ending in a slash",
       [](MorcstCheck& m) {
         m.config[3] = "disp/";
         fs::create_directory(m.at("disp"));
       },
       "MORCST.CFG line 4 (screen_path): \"disp/\" ends in a directory separator; a run writes the display "
       "screen as disp/.BBS, a file named only .BBS (hidden on Linux)"},
      {"a screen_path with its .BBS", [](MorcstCheck& m) { m.config[3] = "ranking.bbs"; },
       "MORCST.CFG line 4 (screen_path): \"ranking.bbs\" ends in .BBS already; a run appends another and writes "
       "ranking.bbs.BBS"},
      {"a title in UTF-8",
       [](MorcstCheck& m) {
         m.config[16] = "Habitu\xC3\xA9";
         m.environment["LC_ALL"] = "C.UTF-8";
       },
       "MORCST.CFG line 17 (title of title row 1): \"Habitu\u251C\u2310\" is UTF-8 text, but the board shows "
       "code page 437, so the callers see it as it stands here; iconv -f UTF-8 -t CP437 converts the file"},
      {"no COLORCST.DAT", [](MorcstCheck& m) { m.missing = {"COLORCST.DAT"}; },
       "COLORCST.DAT: File not found; a run stops there"},
      {"16 colour lines", [](MorcstCheck& m) { m.scheme.resize(16); },
       "COLORCST.DAT line 17 (row_title): the file ends before this line; a run stops there with \"Input past "
       "end of file\""},
      {"a colour with a blank", [](MorcstCheck& m) { m.scheme[2] = " 5"; },
       "COLORCST.DAT line 3 (banner_product): \" 5\" is not a colour number from 1 to 15; a run writes the "
       "text \" 5\" in place of the colour code"},
      {"an empty colour line", [](MorcstCheck& m) { m.scheme[16] = ""; },
       "COLORCST.DAT line 17 (row_title): \"\" is not a colour number from 1 to 15; a run writes no colour "
       "code there"},
      {"users_dir without its slash",
       [](MorcstCheck& m) {
         m.config[2] = "data";
         m.missing = {"USERS.DAT"};
         fs::create_directory(m.at("data"));
         write_bytes(m.at("data/USERS.DAT"), test::user_file_bytes(m.users));
       },
       "MORCST.CFG line 3 (users_dir): \"data\" names dataUSERS.DAT, which is not there (File not found); a "
       "run stops there; with a slash at its end, \"data/\" names data/USERS.DAT, which is there"},
      {"users_dir naming no directory", [](MorcstCheck& m) { m.config[2] = "nowhere/"; },
       "MORCST.CFG line 3 (users_dir): \"nowhere/\" names nowhere/USERS.DAT, which is not there (Path not "
       "found); a run stops there"},
      {"a record cut short", [](MorcstCheck&) {},
       "USERS.DAT: its 868 bytes are 3 records of 256 bytes and 100 bytes more; a run leaves the last 100 bytes "
       "alone",
       [](MorcstCheck& m) { write_bytes(m.at("USERS.DAT"), test::user_file_bytes(m.users) + std::string(100, 'x')); }},
      {"a name field without a NUL", [](MorcstCheck& m) { m.users.push_back({.name = std::string(31, 'N')}); },
       "USERS.DAT record 4: the name field holds no NUL byte, so the record has no name; a run neither ranks nor "
       "promotes it"},
      {"control bytes in a name", [](MorcstCheck& m) { m.users[1].name = "x\rFake\x1B[5m"; },
       "USERS.DAT record 2: the name holds control bytes (13, 27); a run shows each as a blank: \"x Fake [5m\""},
      {"colour codes in a name", [](MorcstCheck& m) { m.users[1].name = "@X9F@XAf@Xa0@Xe@x01@X0Ghidden"; },
       "USERS.DAT record 2: the name holds colour codes (@X9F, @XAf, @Xa0); the board shows each as a change of "
       "colour, not as text: \"@X9F@XAf@Xa0@Xe@x01@X0Ghidden\""},
      {"a listed name that matches nobody", [](MorcstCheck& m) { m.exclusions += "Gust\r\n"; },
       "DONTRANK.DAT line 2: \"Gust\" matches no user; it leaves nobody out"},
      {"a listed name with a control sequence", [](MorcstCheck& m) { m.exclusions += "Gu\x1b[5mst\r\n"; },
       "DONTRANK.DAT line 2: \"Gu\\033[5mst\" matches no user; it leaves nobody out"},
      {"an exclusion list that cannot be read", [](MorcstCheck& m) { m.missing = {"DONTRANK.DAT"}; },
       "DONTRANK.DAT: Path/File access error; a run counts the list as empty, leaves nobody out and warns",
       [](MorcstCheck& m) { fs::create_directory(m.at("DONTRANK.DAT")); }},
      {"no display screen directory", [](MorcstCheck& m) { m.config[3] = "NODIR/RANKING"; },
       "MORCST.CFG line 4 (screen_path): Path not found in writing NODIR/RANKING.BBS; a run stops with this "
       "before it changes anything"},
      {"an interpreter that is not there",
       [&](MorcstCheck& m) { m.environment["COMSPEC"] = missing_interpreter; },
       "COMSPEC: File not found in starting " + missing_interpreter +
           " for SORT /R /+26 <RANK.DAT >RANK2.DAT; a run stops with this before it changes anything"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clear_board(board.path());
    config = clean_config;
    scheme = sample_scheme;
    users = clean_users;
    exclusions = clean_exclusions;
    missing.clear();
    environment.clear();
    c.arrange(*this);
    write_board();
    c.after_writing(*this);
    const auto files = snapshot(board.path());
    const RunResult result = run_in_board();
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.out, c.finding + "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(snapshot(board.path()), files);
  }
}

// As another user the display directory may not be written (root may write anywhere);
// on Windows a read-only display screen may not be replaced.
TEST_F(MorcstCheck, NamesADisplayScreenThatCannotBeWritten) {
  config[3] = "DISPLAY/RANKING";
  write_board();
#ifdef _WIN32
  plant_read_only_screen(*this);
#else
  if (const std::string why = test::why_nobody_cannot_work_here(); !why.empty()) GTEST_SKIP() << why;
  give_board_to_nobody(board.path());
  fs::create_directory(at("DISPLAY"));
  run_as_nobody();
#endif
  const RunResult result = run_in_board();
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out,
            "MORCST.CFG line 4 (screen_path): Permission denied in writing DISPLAY/RANKING.BBS; a run stops with "
            "this before it changes anything\n");
#ifdef _WIN32
  make_writable(at("DISPLAY/RANKING.BBS"));
#endif
}

// The sample board keeps a damaged record on purpose; nothing else in it is a fault.
TEST_F(MorcstCheck, NamesTheDamagedRecordOfTheSampleBoard) {
  fs::copy(fs::path(CST_SOURCE_DIR) / "examples/board", board.path());
  const RunResult result = run_in_board();
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out,
            "USERS.DAT record 34: the name field holds no NUL byte, so the record has no name; a run neither ranks "
            "nor promotes it\n");
}

// A board whose settings hold what --check finds, for a run and a dry run; the dry runs
// sort in a directory of their own.
class MorcstWarnings : public Morcst {
 public:
  TempDir scratch;

  MorcstWarnings() {
    for (const char* variable : {"TMPDIR", "TMP", "TEMP"}) environment[variable] = scratch.path().string();
    users = {
        {.name = "Night Owl", .counter_a = 300},
        {.name = "x\rFake", .counter_a = 50},
        {.name = "@X8F@X00hidden", .counter_a = 10},
    };
  }

  static constexpr char top_user_finding[] =
      "morcst: warning: MORCST.CFG line 14 (top_user_level): \"9O\" is not a number; a run takes it as 9\n";
  static constexpr char colour_finding[] =
      "morcst: warning: COLORCST.DAT line 3 (banner_product): \"16\" is not a colour number from 1 to 15; a run "
      "writes the text \"16\" in place of the colour code\n";
  static constexpr char records_warning[] =
      "morcst: warning: USERS.DAT: 2 records have findings; morcst --check lists them\n";
};

// Each finding of --check in MORCST.CFG and COLORCST.DAT is one warning, the records with
// findings one more; the run goes on as it would without them, lenient numbers and all.
TEST_F(MorcstWarnings, ARunWarnsOfWhatTheCheckFindsAndRanksAsBefore) {
  config[7] = "2,5";
  config[13] = "9O";
  scheme[2] = "16";
  const std::string warnings =
      "morcst: warning: MORCST.CFG line 8 (weight_a): \"2,5\" is not a number; a run takes it as 2\n" +
      std::string(top_user_finding) + colour_finding + records_warning;
  arguments = {"--dry-run"};
  const RunResult dry_run = run_morcst();
  ASSERT_EQ(dry_run.exit_code, 0) << dry_run.err;
  EXPECT_EQ(dry_run.err, warnings);

  arguments.clear();
  const RunResult result = run_in_board();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, warnings);
  // 600 points give Veteran, then the top user's level 9; 100 points Regular's 20.
  EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(with_levels(users, {{1, 9}, {2, 20}})));
  const std::vector<std::string> lines = normalised_lines(read_bytes(at("RANKING.BBS")));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], std::string(18, ' ') + "@X01Harbour Gate@X02 presents16 CALLERSTANDINGS");
}

// With --strict, a finding in MORCST.CFG or COLORCST.DAT ends a run or a dry run before
// the user file is opened: not a byte of the board changes, a killed run's leftover and
// the earlier screen included. Findings in the user file alone do not stop it.
TEST_F(MorcstWarnings, StrictRefusesARunWithFindingsInTheSettings) {
  const struct {
    std::string what;
    std::function<void(MorcstWarnings&)> arrange;
    std::string findings, count;
  } cases[] = {
      {"a configuration line", [](MorcstWarnings& m) { m.config[13] = "9O"; }, top_user_finding, "1 finding"},
      {"a colour line", [](MorcstWarnings& m) { m.scheme[2] = "16"; }, colour_finding, "1 finding"},
      {"both",
       [](MorcstWarnings& m) {
         m.config[13] = "9O";
         m.scheme[2] = "16";
       },
       std::string(top_user_finding) + colour_finding, "2 findings"},
  };
  const std::vector<std::string> strict_runs[] = {{"--strict"}, {"--dry-run", "--strict"}};
  for (const auto& c : cases) {
    for (const auto& strict_arguments : strict_runs) {
      SCOPED_TRACE(c.what + " with " + strict_arguments.front());
      config = sample_config;
      scheme = sample_scheme;
      c.arrange(*this);
      write_board();
      write_bytes(at(".RANK.DAT.abc123"), "a killed run's");
      write_bytes(at("RANKING.BBS"), "the earlier screen");
      const auto files = snapshot(board.path());
      arguments = strict_arguments;
      const RunResult result = run_in_board();
      EXPECT_EQ(result.exit_code, 1);
      EXPECT_EQ(result.err, c.findings + "\nIllegal function call in morcst checking MORCST.CFG and COLORCST.DAT: " +
                                c.count + ", and --strict runs only without any\n");
      EXPECT_EQ(snapshot(board.path()), files);
      EXPECT_TRUE(fs::is_empty(scratch.path()));
    }
  }
  config = sample_config;
  scheme = sample_scheme;
  arguments = {"--strict"};
  const RunResult result = run_morcst();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, records_warning);
  EXPECT_THAT(read_bytes(at("RANKING.BBS")), HasSubstr("Night Owl"));
}

// A level change: record number, level before, level after.
using LevelChange = std::tuple<int, int, int>;

// The "record N: NAME, level A -> B" lines of a dry run.
std::vector<LevelChange> listed_changes(const std::string& out) {
  static const std::regex listed("^record (\\d+): .*, level (-?\\d+) -> (-?\\d+)$");
  std::vector<LevelChange> changes;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_match(line, match, listed)) changes.emplace_back(std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3]));
  }
  return changes;
}

// The records whose levels differ; nothing but levels may differ.
std::vector<LevelChange> changed_levels(const std::string& before, const std::string& after) {
  EXPECT_EQ(test::without_levels(before), test::without_levels(after)) << "more than levels changed";
  const std::vector<int> old_levels = test::levels_of(before);
  const std::vector<int> new_levels = test::levels_of(after);
  std::vector<LevelChange> changes;
  for (std::size_t i = 0; i < std::min(old_levels.size(), new_levels.size()); ++i) {
    if (old_levels[i] != new_levels[i]) changes.emplace_back(static_cast<int>(i + 1), old_levels[i], new_levels[i]);
  }
  return changes;
}

class MorcstDryRun : public Morcst {
 public:
  TempDir scratch;    // the dry runs' temporary directory (TMPDIR; TMP and TEMP on Windows)
  TempDir elsewhere;  // where --output writes

  MorcstDryRun() {
    fs::copy(fs::path(CST_SOURCE_DIR) / "examples/board", board.path());
    for (const char* variable : {"TMPDIR", "TMP", "TEMP"}) environment[variable] = scratch.path().string();
  }

  // Replaces line `number` of the board's MORCST.CFG.
  void replace_config_line(std::size_t number, const std::string& text) {
    std::vector<std::string> lines = normalised_lines(read_bytes(at("MORCST.CFG")));
    lines.at(number - 1) = text;
    write_bytes(at("MORCST.CFG"), crlf_lines(lines));
  }
};

// The sample board's scan changes levels up and down, and its top user's level twice.
TEST_F(MorcstDryRun, ListsTheLevelsARealRunChangesAndChangesNothing) {
  const auto files = snapshot(board.path());
  const std::string preview = (elsewhere / "PREVIEW.BBS").string();
  arguments = {"--dry-run"};
  const RunResult plain = run_in_board();
  ASSERT_EQ(plain.exit_code, 0) << plain.err;
  arguments = {"--dry-run", "--output", preview};
  const RunResult with_output = run_in_board();
  ASSERT_EQ(with_output.exit_code, 0) << with_output.err;
  EXPECT_EQ(snapshot(board.path()), files);
  EXPECT_TRUE(fs::is_empty(scratch.path()));
  // The progress names the board's display screen, not the file written instead.
  EXPECT_THAT(with_output.out, HasSubstr("\nCreating display screen RANKING.BBS ...\n"));
  EXPECT_THAT(plain.out, testing::EndsWith("\ndisplay screen: RANKING.BBS (not written)\n"));
  EXPECT_THAT(with_output.out,
              testing::EndsWith("\ndisplay screen: RANKING.BBS (not written; written to " + preview + " instead)\n"));
  const std::vector<LevelChange> listed = listed_changes(plain.out);
  EXPECT_EQ(listed_changes(with_output.out), listed);
  EXPECT_EQ(plain.err, "morcst: warning: USERS.DAT: 1 record has findings; morcst --check lists them\n");

  const std::string users_before = read_bytes(at("USERS.DAT"));
  arguments.clear();
  ASSERT_EQ(run_in_board().exit_code, 0);
  EXPECT_EQ(listed, changed_levels(users_before, read_bytes(at("USERS.DAT"))));
  // The top user: 60 before, Grandmaster's 70 from the scan, then the top user's 90.
  EXPECT_THAT(plain.out, HasSubstr("\nrecord 3: Captain Zed, level 60 -> 90\n"));
  EXPECT_EQ(normalised_lines(read_bytes(preview)), normalised_lines(read_bytes(at("RANKING.BBS"))));
}

// A dry run fails where a real run would, before or during the ranking, and leaves the
// board as it was all the same.
TEST_F(MorcstDryRun, FailsWhereARealRunWouldAndChangesNothing) {
  const struct {
    std::string what;
    std::function<void(MorcstDryRun&)> arrange;
    std::string report;
  } cases[] = {
      {"no display screen directory",
       [](MorcstDryRun& m) { m.replace_config_line(4, "NODIR/RANKING"); },
       "Path not found in morcst writing NODIR/RANKING.BBS"},
      {"a title level beyond 16 bits", [](MorcstDryRun& m) { m.replace_config_line(21, "40000"); },
       "Overflow in morcst scanning user record 7"},
      {"--output naming the board's display screen",
       [](MorcstDryRun& m) { m.arguments = {"--dry-run", "--output", "ranking.bbs"}; },
       "Bad file name in morcst writing ranking.bbs: it is the board's display screen, which a dry run leaves "
       "alone"},
  };
  const std::string sample_config_file = read_bytes(at("MORCST.CFG"));
  write_bytes(at("RANKING.BBS"), "the earlier screen");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes(at("MORCST.CFG"), sample_config_file);
    arguments = {"--dry-run"};
    c.arrange(*this);
    const auto files = snapshot(board.path());
    const RunResult result = run_in_board();
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_THAT(result.err, HasSubstr("\n" + c.report + "\n"));
    EXPECT_EQ(snapshot(board.path()), files);
    EXPECT_TRUE(fs::is_empty(scratch.path()));
  }
}

}  // namespace
}  // namespace cst::e2e
