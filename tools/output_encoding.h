#pragma once
// Whether the terminal view may write UTF-8 or keeps to ASCII.

namespace cst {

// On Linux the user's locale decides. On Windows a console decides by its output code
// page; a file or a pipe gets UTF-8.
bool output_takes_utf8();

}  // namespace cst
