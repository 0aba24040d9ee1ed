#pragma once
// bbsview's one phase after its options: the screen read piece by piece through the
// colour-code reader into the renderer of the chosen format, and each piece's output
// written before the next piece is read: to standard output, or to the temporary file
// of the text file writer, which replaces the file of -o only when all is written.

#include "bbsview/options.h"

namespace cst {

// Fails with the standard message: "... in opening FILE", "... in reading FILE", "...
// in writing OUTPUT" or, on standard output, "... in writing the screen".
void view_screen(const ViewOptions& options);

}  // namespace cst
