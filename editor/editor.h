#pragma once
// colorcst: the title screen, the scheme, the preview, and keys until a confirmed save.

namespace cst {

class Console;

// Returns after the scheme has been saved; every failure is thrown as cst::Failure.
void run_editor(Console& console);

}  // namespace cst
