#pragma once
// What the editor's phases share while it runs.

#include <string>

#include "common/board/scheme.h"

namespace cst {

struct EditorState {
  // The scheme as loaded and stepped: whatever the file held, with no range check.
  BySlot<float> colours;
  // The element whose markers are shown.
  Slot selected = Slot::banner_name;
  // The key the loop acted on last: one character, or NUL and a scan code.
  std::string last_key;
};

}  // namespace cst
