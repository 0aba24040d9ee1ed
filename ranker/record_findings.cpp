#include "ranker/record_findings.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/system/message_text.h"
#include "common/text/text.h"

namespace cst {

namespace {

// The control bytes of a name, in decimal: "13, 27".
std::string control_bytes(std::string_view name) {
  std::string codes;
  for (const char c : name) {
    if (is_control_byte(c)) codes += (codes.empty() ? "" : ", ") + std::to_string(static_cast<unsigned char>(c));
  }
  return codes;
}

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The colour codes of a name as the board reads them, "@X" and two hexadecimal digits
// in either case: "@X8F, @X00".
std::string colour_codes(std::string_view name) {
  constexpr std::string_view code_start = "@X";
  constexpr std::size_t code_size = 4;
  std::string codes;
  for (std::size_t at = name.find(code_start); at != std::string_view::npos; at = name.find(code_start, at + 1)) {
    if (name.size() - at < code_size) break;
    if (!is_hex_digit(name[at + 2]) || !is_hex_digit(name[at + 3])) continue;
    codes += (codes.empty() ? "" : ", ") + std::string(name.substr(at, code_size));
  }
  return codes;
}

// The bytes of a name that a finding may start at: the control bytes and the "@" of a
// colour code. A table, as every name of the user file is looked at byte by byte.
const auto starts_finding = [] {
  std::array<bool, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) table[byte] = byte == '@' || is_control_byte(static_cast<char>(byte));
  return table;
}();

}  // namespace

std::vector<std::string> name_findings(const std::optional<UserFields>& user) {
  if (!user) {
    return {"the name field holds no NUL byte, so the record has no name; a run neither ranks nor promotes it"};
  }
  // Most names hold neither a control byte nor an "@": one look at each byte tells.
  const auto may_start_finding = [](char c) { return starts_finding[static_cast<unsigned char>(c)]; };
  if (std::ranges::none_of(user->name, may_start_finding)) return {};
  const auto quoted = [](std::string_view text) { return '"' + std::string(text) + '"'; };
  std::vector<std::string> findings;
  if (const std::string codes = control_bytes(user->name); !codes.empty()) {
    std::string shown(user->name);  // as the rank line shows it
    blank_control_bytes(shown);
    findings.push_back("the name holds control bytes (" + codes + "); a run shows each as a blank: " + quoted(shown));
  }
  if (const std::string codes = colour_codes(user->name); !codes.empty()) {
    findings.push_back("the name holds colour codes (" + codes +
                       "); the board shows each as a change of colour, not as text: " + quoted(user->name));
  }
  return findings;
}

}  // namespace cst
