#pragma once
// Standard input and output of a command: the < and > redirections, reading the input
// whole and writing the output through one buffer.

#include <string>
#include <string_view>

#include "shell/command.h"

namespace cst {

inline constexpr int standard_input = 0;
inline constexpr int standard_output = 1;

// Puts the files of the command's < and > in place of standard input and output: the
// input must exist ("File not found"), the output is created or emptied. DOS names,
// found case-insensitively.
void redirect(const CommandLine& command);

// Everything that can be read from `fd`, in one buffer.
std::string read_all(int fd, const std::string& place);

// Writes `text` whole to `fd`.
void write_all(int fd, std::string_view text, const std::string& place);

// Collects output and writes it in large pieces.
class OutputBuffer {
 public:
  OutputBuffer(int fd, std::string place);
  void append(std::string_view text);
  void flush();

 private:
  int fd_;
  std::string place_;
  std::string buffer_;
};

}  // namespace cst
