// The line reader over the input as a file, and over the same bytes behind a line of
// filler that puts the reader's buffer boundary at a place inside them chosen by the
// input: both readings must give the lines that a reading a byte at a time gives, and
// the line count as many. Every line then goes through the number conversion, and the
// decimal forms of its value must read back to it within their precision.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/system/failure.h"
#include "common/text/line_reader.h"
#include "common/text/number.h"
#include "fuzz/fuzz_support.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

// The size of the line reader's buffer, which it refills from the file at multiples of it.
constexpr std::size_t reader_buffer_size = 64 * 1024;

std::vector<std::string> lines_of(const std::string& file_name) {
  LineReader reader(file_name);
  std::vector<std::string> lines;
  std::string line;
  while (reader.next_line(line)) lines.push_back(line);
  return lines;
}

void check_buffer_boundary(std::string_view input, const std::vector<std::string>& lines) {
  // Two input bytes choose how far into the input the boundary falls.
  const std::size_t into = input.size() < 2 ? 0
      : (static_cast<unsigned char>(input[0]) | static_cast<unsigned char>(input[1]) << 8) % (input.size() + 1);
  const std::string filler(reader_buffer_size - into, 'x');
  test::write_bytes("FILLED.TXT", filler + std::string(input));

  std::vector<std::string> expected = lines;
  if (expected.empty()) expected.emplace_back();
  expected.front().insert(0, filler);
  fuzz::require(lines_of("FILLED.TXT") == expected, "the buffer boundary changes no line");
}

// `form` reads back to `value` within a relative `precision`.
void check_reads_back(const std::string& form, double value, double precision) {
  // The form of a value at the very top of the range may round beyond the largest double.
  if (!std::isfinite(value) || std::fabs(value) > 1e308) return;
  const double back = number_value(form);
  fuzz::require(std::fabs(back - value) <= std::fabs(value) * precision +
                                               std::numeric_limits<double>::denorm_min(),
                "a decimal form reads back to its value: " + form);
}

void check_number(const std::string& text) {
  double value = 0;
  try {
    value = number_value(text);
  } catch (const Failure&) {
    return;  // beyond the largest double: Overflow
  }
  // 16 digits round by at most 5e-16 of the value, 7 by at most 5e-7; reading back adds
  // at most a half binary place.
  check_reads_back(double_decimal_form(value), value, 7e-16);
  const float single = single_precision(value);
  check_reads_back(single_decimal_form(single), single, 5.000001e-7);
  bare_single_decimal_form(single);
  round_down(value);
  fuzz::attempt([&] { fit_16_bit(round_half_even(value), "storing a level"); });
}

}  // namespace
}  // namespace cst

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cst::fuzz::InPrivateDirectory inside;
  const std::string_view input = cst::fuzz::text_of(data, size);
  cst::test::write_bytes("INPUT.TXT", std::string(input));
  const std::vector<std::string> lines = cst::lines_of("INPUT.TXT");
  cst::fuzz::require(lines == cst::fuzz::expected_lines(input), "the reader cuts lines by the rule");
  cst::fuzz::require(cst::LineReader("INPUT.TXT").count_lines() == lines.size(), "the line count counts them");
  cst::check_buffer_boundary(input, lines);
  for (const std::string& line : lines) cst::check_number(line);
  return 0;
}
