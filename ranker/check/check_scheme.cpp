// The check of COLORCST.DAT: a file a run cannot read, and entries that are no colour
// number, which a run writes into the display screen as they stand.

#include "common/board/colour_codes.h"
#include "common/board/scheme.h"
#include "common/system/failure.h"
#include "ranker/check/check_state.h"

namespace cst {

namespace {

const std::string file(scheme_file_name);

// "COLORCST.DAT line 3 (banner_product)".
std::string line_label(Slot slot) {
  return file + " line " + std::to_string(slot_number(slot)) + " (" + std::string(slot_name(slot)) + ")";
}

// Where reading stopped, and why a run stops there too.
void report_unread(CheckState& state, const ReadLines& scheme_file) {
  const Failure& failure = *scheme_file.failure;
  if (failure.message() != message::input_past_end) {
    state.add(file + ": " + failure.message() + "; a run stops there");
    return;
  }
  state.add(line_label(all_slots[scheme_file.lines.size()]) +
            ": the file ends before this line; a run stops there with \"" + failure.message() + "\"");
}

}  // namespace

void check_scheme(CheckState& state, const ReadLines& scheme_file) {
  if (scheme_file.failure) {
    report_unread(state, scheme_file);
    return;
  }
  for (const Slot slot : all_slots) {
    const std::string& entry = scheme_file.lines[static_cast<std::size_t>(slot_number(slot) - 1)];
    if (colour_code(entry) != entry) continue;
    state.add(line_label(slot) + ": " + in_quotes(entry) + " is not a colour number from 1 to 15; a run writes " +
              (entry.empty() ? "no colour code there"
                             : "the text " + in_quotes(entry) + " in place of the colour code"));
  }
}

}  // namespace cst
