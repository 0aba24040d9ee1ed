// morcst: ranks the board's users and writes the display screen; checks a board, or
// rehearses a run, without changing anything.

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "common/system/command_line.h"
#include "common/system/write_all.h"
#include "console/console.h"
#include "console/open_terminal.h"
#include "console/text_output.h"
#include "ranker/check/check.h"
#include "ranker/dry_run/dry_run.h"
#include "ranker/real_run.h"
#include "ranker/run.h"

namespace {

constexpr cst::ProgramUsage usage{
    .name = "morcst",
    .synopsis =
        "usage: morcst [-C DIR] [--strict]\n"
        "       morcst [-C DIR] --check\n"
        "       morcst [-C DIR] --dry-run [--strict] [--output FILE]\n",
    .summary = "Ranks the board's users and writes the display screen, as MORCST.CFG here says.",
    .options =
        "  -C DIR       work in DIR instead of the current directory\n"
        "  --check      say what is wrong with the board, changing nothing\n"
        "  --dry-run    rank without changing anything; say which levels would change\n"
        "  --strict     do not run when --check finds anything in MORCST.CFG or COLORCST.DAT\n"
        "  --output FILE\n"
        "               with --dry-run, write the display screen into FILE\n",
};

// --check's exit codes, as diff and grep have them.
constexpr int board_clean = 0;
constexpr int board_has_findings = 1;
// Also the exit code when the -C directory cannot be entered or the check ends in a failure, so
// that 1 keeps meaning findings.
constexpr int board_not_checked = 2;

enum class Mode { rank, check, dry_run };

// The accepted command line. Without -C the directory stays empty and the run works where it was
// started.
struct Request {
  std::optional<std::string> directory;
  Mode mode = Mode::rank;
  bool strict = false;
  std::optional<std::string> output;  // relative to the ranking directory
};

Request read_request(int argc, char** argv) {
  cst::Arguments arguments(argc, argv, usage);
  Request request;
  // Mode::rank doubles as "none chosen yet", so giving --check twice passes, while --check
  // followed by --dry-run, or the reverse, is refused.
  const auto choose = [&](Mode mode) {
    if (request.mode != Mode::rank && request.mode != mode) {
      arguments.refuse_with("--check and --dry-run exclude each other");
    }
    request.mode = mode;
  };
  // An option given again replaces its earlier value: with "-C A -C B" the directory is B.
  while (arguments.next()) {
    if (auto directory = arguments.value_of("-C")) {
      request.directory = std::move(directory);
    } else if (arguments.is("--check")) {
      choose(Mode::check);
    } else if (arguments.is("--dry-run")) {
      choose(Mode::dry_run);
    } else if (arguments.is("--strict")) {
      request.strict = true;
    } else if (auto output = arguments.value_of("--output")) {
      request.output = std::move(output);
    } else {
      arguments.refuse();
    }
  }
  // Options that depend on the mode are judged only after the loop, when the mode is final;
  // "--output X --dry-run" is thus as good as "--dry-run --output X".
  if (request.output && request.mode != Mode::dry_run) {
    arguments.refuse_with("--output goes only with --dry-run");
  }
  if (request.strict && request.mode == Mode::check) {
    arguments.refuse_with("--strict goes only with a run or --dry-run");
  }
  return request;
}

void report_on_stderr(const cst::Failure& failure) {
  // %s needs a terminated string, which data() gives here because the name comes from a whole
  // literal.
  std::fprintf(stderr, "%s: %s\n", usage.name.data(), failure.what());
}

// The findings on standard output, one a line.
int check() {
  try {
    const cst::GlyphSet glyphs = cst::locale_glyphs();
    const cst::BoardCheck board = cst::check_board();
    for (const std::string& finding : board.findings) {
      std::fputs(cst::plain_text(finding + "\n", glyphs).c_str(), stdout);
    }
    // Flushed inside the try and before a result is chosen, so that a Failure thrown here ends in
    // 2 instead of passing for 0 or 1.
    cst::flush_standard_output();
    // Tested before the findings, which are already printed: a board with two findings but an
    // unread configuration gives 2, not 1.
    if (!board.config_read) return board_not_checked;
    return board.findings.empty() ? board_clean : board_has_findings;
  } catch (const cst::Failure& failure) {
    report_on_stderr(failure);
  } catch (const std::bad_alloc&) {
    report_on_stderr(cst::Failure(cst::message::out_of_memory, "checking"));
  }
  // Reached only from the two handlers, after the failure has been told.
  return board_not_checked;
}

// A real run, or a dry run that changes nothing.
std::unique_ptr<cst::RunKind> run_kind(const Request& request) {
  if (request.mode == Mode::dry_run) return std::make_unique<cst::DryRun>(request.output);
  return std::make_unique<cst::RealRun>();
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing is read or written before the whole command line has been accepted.
  const Request request = read_request(argc, argv);
  // Entered before the check or the run, because both work in the current directory and --output
  // is relative to it.
  if (request.directory && !cst::enter_directory(*request.directory, usage)) {
    return request.mode == Mode::check ? board_not_checked : 1;
  }
  // Leaves before the terminal is opened, so a check does not depend on one.
  if (request.mode == Mode::check) return check();
  auto terminal = cst::open_terminal(cst::TerminalNeed::progress, usage.name);
  if (!terminal) return 1;
  // The console works on the terminal, so it is declared after it and destroyed before it.
  cst::Console console(*terminal);
  const std::unique_ptr<cst::RunKind> kind = run_kind(request);
  return cst::rank_and_report(console, usage.name, *kind, request.strict);
}
