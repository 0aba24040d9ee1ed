// One candidate's comparison with DONTRANK.DAT. The list is held in memory and looked at
// again at most once a millisecond; these clocks make every candidate's look happen, so
// that each cost shows alone:
//   BM_HeldList     the comparison with the names held (no look), or with no list, for
//                   a candidate of a size that no line has and one of a line's size;
//   BM_Look         a look at a list that has not changed: one stat;
//   BM_Reread       a look that reads the list again (lines ended by CR LF, or by LF as
//                   Linux tools write them), as after every edit;
//   BM_NoList       a look for a list that is not there, in a small directory and in a
//                   large one: the search of the directory for the name in other case is
//                   remembered while the directory is unchanged.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "ranker/exclusion.h"
#include "testing/file_test_support.h"

namespace {

// Each reading is a look's time later than the one before.
cst::ExclusionClock looking_every_time() {
  return {.steady = [now = std::chrono::steady_clock::time_point{}]() mutable {
    return now += cst::ExclusionList::cache_lifetime;
  }};
}

// Besides, no stamp is ever old enough to be trusted, so every look reads the list.
cst::ExclusionClock reading_every_time() {
  cst::ExclusionClock clock = looking_every_time();
  clock.file_time = [] { return timespec{}; };
  return clock;
}

void write_list(std::int64_t lines, const char* line_end) {
  std::string list;
  for (int n = 1; n <= lines; ++n) list += "Not A User " + std::to_string(n) + line_end;
  cst::test::write_bytes("DONTRANK.DAT", list);
}

void compare(benchmark::State& state, cst::ExclusionList& exclusions, const char* name = "Some User") {
  for (auto _ : state) benchmark::DoNotOptimize(exclusions.excludes(name));
}

// 0 lines: no list at all. The second argument 1 takes a candidate of the size of a
// line, which the sizes of the names alone do not tell apart.
void BM_HeldList(benchmark::State& state) {
  cst::test::TempDir dir;
  cst::test::InDirectory inside(dir.path());
  if (state.range(0) > 0) write_list(state.range(0), "\r\n");
  cst::ExclusionList exclusions;
  compare(state, exclusions, state.range(1) ? "Not A User 0" : "Some User");
}
BENCHMARK(BM_HeldList)->Args({0, 0})->Args({1, 0})->Args({100, 0})->Args({1, 1})->Args({100, 1});

void BM_Look(benchmark::State& state) {
  cst::test::TempDir dir;
  cst::test::InDirectory inside(dir.path());
  write_list(state.range(0), "\r\n");
  cst::ExclusionList exclusions({}, looking_every_time());
  compare(state, exclusions);
}
BENCHMARK(BM_Look)->Arg(1)->Arg(100);

void BM_Reread(benchmark::State& state) {
  cst::test::TempDir dir;
  cst::test::InDirectory inside(dir.path());
  write_list(state.range(0), state.range(1) == 0 ? "\r\n" : "\n");
  cst::ExclusionList exclusions({}, reading_every_time());
  compare(state, exclusions);
  const auto lines = static_cast<double>(state.iterations() * state.range(0));
  state.counters["lines"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
}
// The second number: 0 for CR LF, 1 for LF. 100 000 lines give the cost of a line.
BENCHMARK(BM_Reread)->ArgsProduct({{1, 100, 100000}, {0, 1}});

// No list, in a directory of that many other files.
void BM_NoList(benchmark::State& state) {
  cst::test::TempDir dir;
  cst::test::InDirectory inside(dir.path());
  for (int n = 0; n < state.range(0); ++n) {
    cst::test::write_bytes("FILE" + std::to_string(n) + ".DAT", "");
  }
  cst::ExclusionList exclusions({}, looking_every_time());
  compare(state, exclusions);
}
BENCHMARK(BM_NoList)->Arg(8)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
