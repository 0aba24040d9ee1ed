// SORT over the input: its first byte chooses /R (bit 0), its second the column of /+n,
// the rest is the text. The output must be exactly the lines of the text, as a reader of
// lines takes them, in the order of a plain stable sort by their keys, each with CR LF.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "shell/sort.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

// The line's bytes from the column on, empty for a shorter line.
std::string_view key_of(std::string_view line, std::size_t column) {
  return column <= line.size() ? line.substr(column - 1) : std::string_view();
}

bool bytes_less(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

std::string reference_output(std::string_view text, const SortSwitches& switches) {
  std::vector<std::string> lines = fuzz::expected_lines(text);
  std::stable_sort(lines.begin(), lines.end(), [&switches](std::string_view a, std::string_view b) {
    const auto key_a = key_of(a, switches.column);
    const auto key_b = key_of(b, switches.column);
    return switches.reverse ? bytes_less(key_b, key_a) : bytes_less(key_a, key_b);
  });
  std::string output;
  for (const std::string& line : lines) output.append(line).append("\r\n");
  return output;
}

// `descriptor` stands in for standard input or output while the object lives.
class Redirected {
 public:
  Redirected(int standard, int descriptor) : standard_(standard), saved_(dup(standard)) {
    dup2(descriptor, standard);
    close(descriptor);
  }
  ~Redirected() {
    dup2(saved_, standard_);
    close(saved_);
  }
  Redirected(const Redirected&) = delete;
  Redirected& operator=(const Redirected&) = delete;

 private:
  int standard_;
  int saved_;
};

std::string sort_output(std::string_view text, const SortSwitches& switches) {
  test::write_bytes("INPUT.TXT", std::string(text));
  {
    const Redirected input(STDIN_FILENO, open("INPUT.TXT", O_RDONLY));
    CommandOutput output(std::string("OUTPUT.TXT"));
    run_sort(switches, output);
    output.finish();
  }
  return test::read_bytes("OUTPUT.TXT");
}

}  // namespace
}  // namespace cst

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cst::fuzz::InPrivateDirectory inside;
  if (size < 2) return 0;
  const cst::SortSwitches switches{.reverse = (data[0] & 1) != 0, .column = 1u + data[1] % 48};
  const std::string_view text = cst::fuzz::text_of(data + 2, size - 2);
  cst::fuzz::require(cst::sort_output(text, switches) == cst::reference_output(text, switches),
                     "SORT gives the lines in the order of a stable sort by their keys");
  return 0;
}
