#include "ranker/utf8_text.h"

#include <cstddef>
#include <cstdint>

namespace cst {

namespace {

// A lead byte: how many bytes its sequence has, and the range its second byte must lie
// in, which rules out overlong forms, surrogates and code points beyond U+10FFFF.
struct Lead {
  std::uint8_t first, last;  // the lead bytes this row covers
  std::size_t size;
  std::uint8_t second_min, second_max;
};

constexpr Lead leads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF},  // 0xC0 and 0xC1 start overlong forms only
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},  // not the surrogates
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},  // up to U+10FFFF
};

const Lead* lead_of(std::uint8_t byte) {
  for (const Lead& lead : leads) {
    if (byte >= lead.first && byte <= lead.last) return &lead;
  }
  return nullptr;
}

bool is_continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The size of the well-formed sequence at `at`, or 0.
std::size_t sequence_size(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const Lead* lead = lead_of(byte(0));
  if (!lead || text.size() - at < lead->size) return 0;
  if (byte(1) < lead->second_min || byte(1) > lead->second_max) return 0;
  for (std::size_t i = 2; i < lead->size; ++i) {
    if (!is_continuation(byte(i))) return 0;
  }
  return lead->size;
}

}  // namespace

bool is_utf8_text(std::string_view text) {
  bool multibyte = false;
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<std::uint8_t>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t size = sequence_size(text, at);
    if (size == 0) return false;
    multibyte = true;
    at += size;
  }
  return multibyte;
}

}  // namespace cst
