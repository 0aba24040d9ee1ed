#pragma once
// The save question behind S, and saving.

#include "editor/editor_state.h"

namespace cst {

class Console;

// Asks on row 15. A lone y or Y replaces COLORCST.DAT with the colours, clears the
// screen, says so and returns true; any other answer blanks the question and returns
// false.
bool offer_save(Console& console, const EditorState& state);

}  // namespace cst
