// The check of COLORCST.DAT: a file a run cannot read, and entries that are no colour
// number, which a run writes into the display screen as they stand.

#include "common/failure.h"
#include "common/scheme.h"
#include "ranker/check_state.h"

namespace cst {

void check_scheme(CheckState& state) {
  const std::string file(scheme_file_name);
  BySlot<std::string> entries;
  try {
    entries = read_scheme();
  } catch (const Failure& failure) {
    if (failure.message() == message::input_past_end) {
      state.add(file + ": it holds fewer than " + std::to_string(slot_count) +
                " lines; a run stops there with \"" + failure.message() + "\"");
    } else {
      state.add(file + ": " + failure.message() + "; a run stops there");
    }
    return;
  }
  for (int slot = 1; slot <= slot_count; ++slot) {
    const std::string& entry = entries[slot];
    if (colour_code(entry) != entry) continue;
    state.add(file + " line " + std::to_string(slot) + " (" + std::string(slot_name(slot)) +
              "): " + in_quotes(entry) + " is not a colour number from 1 to 15; a run writes " +
              (entry.empty() ? "no colour code there"
                             : "the text " + in_quotes(entry) + " in place of the colour code"));
  }
}

}  // namespace cst
