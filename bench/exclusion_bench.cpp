// One candidate's look at DONTRANK.DAT, as the scan makes it for every candidate: the
// list (lines ended by CR LF, or by LF as Linux tools write them) opened, read to its end
// (it names nobody here) and closed; or the look for a list that is not there, in a small
// directory and in a large one: the search of the directory for the name in other case is
// remembered while the directory is unchanged.
#include <benchmark/benchmark.h>

#include <string>

#include "common/file_test_support.h"
#include "ranker/exclusion.h"

namespace {

void BM_ListOfLines(benchmark::State& state) {
  cst::test::TempDir dir;
  cst::test::InDirectory inside(dir.path());
  std::string list;
  const char* line_end = state.range(1) == 0 ? "\r\n" : "\n";
  for (int n = 1; n <= state.range(0); ++n) list += "Not A User " + std::to_string(n) + line_end;
  cst::test::write_bytes("DONTRANK.DAT", list);
  cst::ExclusionList exclusions;
  for (auto _ : state) benchmark::DoNotOptimize(exclusions.excludes("Some User"));
  const auto lines = static_cast<double>(state.iterations() * state.range(0));
  state.counters["lines"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
}
// The second number: 0 for CR LF, 1 for LF. 100 000 lines give the cost of a line.
BENCHMARK(BM_ListOfLines)->ArgsProduct({{1, 100, 100000}, {0, 1}});

// No list, in a directory of that many other files.
void BM_NoList(benchmark::State& state) {
  cst::test::TempDir dir;
  cst::test::InDirectory inside(dir.path());
  for (int n = 0; n < state.range(0); ++n) {
    cst::test::write_bytes("FILE" + std::to_string(n) + ".DAT", "");
  }
  cst::ExclusionList exclusions;
  for (auto _ : state) benchmark::DoNotOptimize(exclusions.excludes("Some User"));
}
BENCHMARK(BM_NoList)->Arg(8)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
