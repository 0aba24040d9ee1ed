#pragma once
// colorcst: the title screen, the scheme, the preview, and keys until a confirmed save.

#include <string_view>

namespace cst {

class Console;

// Returns after the scheme has been saved; every failure is thrown as cst::Failure.
void run_editor(Console& console);

// The program once its command line has been accepted: the editor, then the normal end
// or the failure report. Gives the exit code, 0 or 1.
int edit_and_report(Console& console, std::string_view program);

}  // namespace cst
