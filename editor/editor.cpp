#include "editor/editor.h"

#include <string>

#include "common/system/failure.h"
#include "common/text/text.h"
#include "console/console.h"
#include "editor/colours.h"
#include "editor/editor_state.h"
#include "editor/elements.h"
#include "editor/markers.h"
#include "editor/preview.h"
#include "editor/save.h"
#include "editor/stepping.h"
#include "editor/title_screen.h"

namespace cst {

namespace {

std::string next_key(Console& console) {
  for (;;) {
    if (auto key = console.poll_key()) return *key;
  }
}

// Acts on the last key; true once the scheme has been saved. Keys other than the
// commands, extended keys such as the arrows included, do nothing.
bool act_on_key(Console& console, EditorState& state) {
  const std::string& key = state.last_key;
  const std::string command = upper_case(key);
  if (key == "+") {
    step_colour(console.screen, state, step_forward);
  } else if (key == "-") {
    step_colour(console.screen, state, step_backward);
  } else if (const auto target = move_target(state.selected, command)) {
    state.selected = *target;
  } else if (command == "S") {
    return offer_save(console, state);
  }
  return false;
}

// Without a COLORCST.DAT the sample colours, and a note for the end, off the screen.
BySlot<float> starting_colours(Console& console) {
  if (auto colours = load_colours()) return *colours;
  console.warn(
      "colorcst: COLORCST.DAT was not there, so the editor started from the sample colours; S saves them "
      "as a new COLORCST.DAT");
  return sample_colours;
}

}  // namespace

void run_editor(Console& console) {
  EditorState state;
  show_title_screen(console);
  state.colours = starting_colours(console);
  console.screen.clear();
  draw_preview(console.screen, state.colours);
  draw_legend(console.screen);
  do {
    draw_markers(console.screen, state.selected);
    state.last_key = next_key(console);
    erase_markers(console.screen, state.selected);
  } while (!act_on_key(console, state));
}

int edit_and_report(Console& console, std::string_view program) {
  try {
    run_editor(console);
    console.finish();
    return 0;
  } catch (const Failure& failure) {
    console.report_failure(failure, program);
  }
  return 1;
}

}  // namespace cst
