#pragma once
// The title box on display page 1 until a key is pressed; then page 0 again, blank.

namespace cst {

class Console;

void show_title_screen(Console& console);

}  // namespace cst
