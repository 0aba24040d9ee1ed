#pragma once
// What the fuzz targets share: a private working directory, a check that stops the run,
// an input cut into parts, and the lines of a text read without the programs' code. Every target linked with this library also gets its
// LLVMFuzzerInitialize, which keeps the crashing inputs out of the private directory.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/system/failure.h"

namespace cst::fuzz {

// While it lives, the current directory is a private one, made once per process under
// the system's temporary directory and removed when the process ends. Targets that read
// and write board files work there, so that no input can reach a file elsewhere. It is
// emptied first, so that each input starts from nothing and a crash reproduces from its
// input alone.
class InPrivateDirectory {
 public:
  InPrivateDirectory();
  ~InPrivateDirectory();
  InPrivateDirectory(const InPrivateDirectory&) = delete;
  InPrivateDirectory& operator=(const InPrivateDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// Runs one use of the input; a failure with a standard message ends only that use.
template <typename Use>
void attempt(Use use) {
  try {
    use();
  } catch (const Failure&) {
  }
}

// Ends the run as a crash, naming the broken expectation, unless `holds`.
void require(bool holds, std::string_view expectation);

std::string_view text_of(const std::uint8_t* data, std::size_t size);

// Parts of a composite input are divided by this line.
inline constexpr std::string_view part_separator = "\n%%\n";

// The input cut at `separator` into at most `count` parts; the last part keeps any
// further separators. An input without a separator is one part.
std::vector<std::string_view> parts_of(std::string_view input, std::size_t count,
                                       std::string_view separator = part_separator);

// The lines of `text`, taken a byte at a time, as the programs' readers should give them:
// CR LF, CR or LF ends a line, a NUL is dropped, Ctrl-Z ends the text, and a last line
// needs no end. The oracle for the readers, so it shares none of their code.
std::vector<std::string> expected_lines(std::string_view text);

}  // namespace cst::fuzz
