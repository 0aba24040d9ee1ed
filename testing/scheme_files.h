#pragma once
// Colour schemes for tests, made from the slot table: a new slot changes no test but
// those about slots.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "common/board/dos_colours.h"
#include "common/board/scheme.h"
#include "testing/file_test_support.h"

namespace cst::test {

// The counting scheme's entries, one for each slot in the order of COLORCST.DAT: the
// colours blue to bright white in turn, so that the first fifteen elements each have a
// colour of their own and every entry is a colour number.
inline std::vector<std::string> counting_entries() {
  std::vector<std::string> entries;
  for (int slot = 1; slot <= slot_count; ++slot) entries.push_back(std::to_string((slot - 1) % bright_white + 1));
  return entries;
}

// COLORCST.DAT of the counting scheme, with the entries that `changed` gives in place of
// those of their slots.
inline std::string counting_scheme(const std::map<Slot, std::string>& changed = {}) {
  std::vector<std::string> entries = counting_entries();
  for (const auto& [slot, entry] : changed) entries.at(static_cast<std::size_t>(slot) - 1) = entry;
  return crlf_lines(entries);
}

// The counting scheme without the last slot's line: a COLORCST.DAT that ends too soon.
inline std::string counting_scheme_without_last_slot() {
  std::vector<std::string> entries = counting_entries();
  entries.pop_back();
  return crlf_lines(entries);
}

}  // namespace cst::test
