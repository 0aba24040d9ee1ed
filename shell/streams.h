#pragma once
// Standard input and output of a command: the < and > redirections, reading the input
// whole, and the output lines, which go to the file of the > or to standard output.

#include <optional>
#include <string>
#include <string_view>

#include "common/text/text_file_writer.h"
#include "shell/command.h"

namespace cst {

inline constexpr int standard_input = 0;
inline constexpr int standard_output = 1;

// Puts the file of the command's < in place of standard input: it must exist ("File not
// found"). A DOS name, found case-insensitively.
void redirect_input(const CommandLine& command);

// Everything that can be read from `fd`, in one buffer.
std::string read_all(int fd, const std::string& place);

// The output lines of a command, each ended with CR LF. The file of a > (a DOS name) is
// replaced whole by finish() and stays as it was when the command fails before; without
// a > the lines go to standard output in large pieces.
class CommandOutput {
 public:
  explicit CommandOutput(const std::optional<std::string>& file);
  void write_line(std::string_view line);
  void finish();

 private:
  void flush();

  std::optional<TextFileWriter> file_;
  std::string buffer_;
};

}  // namespace cst
