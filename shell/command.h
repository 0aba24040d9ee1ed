#pragma once
// Taking a command apart the way the command interpreter does: the command name, its
// words and switches, and the < and > redirections.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cst {

struct CommandLine {
  std::string name;                    // upper-cased, empty for a blank command
  std::vector<std::string> arguments;  // words and switches in order, as written
  std::optional<std::string> input;    // the file after <
  std::optional<std::string> output;   // the file after >
};

// The command of an interpreter tail: "/C" (either case), then the command. The tail
// may come as one argument or split over several, which are joined with blanks.
// Nothing without the "/C".
std::optional<std::string> command_of_tail(std::span<const std::string_view> arguments);

// Blanks and TABs separate words; a switch starts at "/" and ends before the next
// one, so "SORT/R/+26" is SORT, /R and /+26. "<" and ">" take the following name,
// with or without blanks in front of it, and may stand anywhere; the last of each
// kind counts. Nothing for a "<" or ">" without a name.
std::optional<CommandLine> parse_command(std::string_view text);

}  // namespace cst
