#pragma once
// The checks that come before the run's first write to the user file, so that a run
// that could not finish fails before it has changed anything.

#include <functional>
#include <string>
#include <vector>

#include "common/system/failure.h"
#include "ranker/run_files.h"

namespace cst {

// One thing a run must be able to do before it changes anything.
struct RunNeed {
  enum Kind { replace_file, new_file, start_interpreter } kind;
  std::string name;  // the DOS name of the file, or the command for the interpreter
};

// RANK.DAT and the display screen replaced, RANK2.DAT made anew (it is removed before
// the sort), the command interpreter started for the sort.
std::vector<RunNeed> run_needs(const RunFiles& files);

// Fails with the failure that the run would meet later when one of the needs cannot be
// met. Files are tried with writers that are never committed, which leave the files as
// they are but make and remove a temporary file beside each.
void check_run_can_finish(const RunFiles& files);

// The same needs judged by access rights alone, so that nothing at all is written:
// `found` is told of each need a run would fail on, with the failure it would meet.
using ForeseenFailure = std::function<void(const RunNeed& need, const Failure& failure)>;
void foresee_run_failures(const RunFiles& files, const ForeseenFailure& found);

}  // namespace cst
