// The decimal form and the lenient conversion run once per ranked user; these
// measure one call each over typical points and points fields.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "common/text/number.h"

namespace {

// Whole points, points with a short fraction and points from fractional weights.
constexpr std::array<float, 8> points = {658.f, 0.f, 100000.f, 12.5f, 55.f, 0.1f, 1234.567f, -5.f};

// Points fields of rank lines and typical configuration numbers.
constexpr std::array<std::string_view, 8> texts = {"000658", "000000", "100000", "0012.5",
                                                   "0000-5", " 1.5",   "100",    "2.5E+1"};

template <auto decimal_form>
void BM_DecimalForm(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(decimal_form(points[i++ % points.size()]));
}
BENCHMARK_TEMPLATE(BM_DecimalForm, cst::single_decimal_form);
BENCHMARK_TEMPLATE(BM_DecimalForm, cst::double_decimal_form);

// Whole points only, as a board with whole weights has them: their digits are their form.
void BM_SingleDecimalFormWhole(benchmark::State& state) {
  constexpr std::array<float, 8> whole = {658.f, 0.f, 100000.f, 55.f, -5.f, 2500.f, 31337.f, 7.f};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(cst::single_decimal_form(whole[i++ % whole.size()]));
}
BENCHMARK(BM_SingleDecimalFormWhole);

// A fraction whose exact expansion is long: the slow end of the decimal form.
void BM_SingleDecimalFormLongExpansion(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(cst::single_decimal_form(1.0e-30f));
}
BENCHMARK(BM_SingleDecimalFormLongExpansion);

void BM_NumberValue(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(cst::number_value(texts[i++ % texts.size()]));
}
BENCHMARK(BM_NumberValue);

}  // namespace

BENCHMARK_MAIN();
