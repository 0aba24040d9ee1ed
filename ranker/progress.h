#pragma once
// The progress screen of a ranking run, one function per row.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace cst {

// Clears the screen; row 1 holds the banner, row 2 is an empty line.
void show_banner(Console& console);
// Row 4.
void show_reading_config(Console& console);
// Row 5.
void show_reading_scheme(Console& console);
// Row 6, rewritten for every record; shown at most as often as the console refreshes.
// While nothing else writes the row, a number as wide as the one before it is written
// alone: the row's text around it is already there.
class RecordNumberRow {
 public:
  void show(Console& console, std::uint64_t record_number);

 private:
  std::size_t width_shown_ = 0;  // of the number the row shows, 0 before the first
};
// Row 7.
void show_sorting(Console& console);
// Row 8: the display screen's file name.
void show_creating_screen(Console& console, std::string_view screen_file_name);
// Row 9.
void show_deleting(Console& console);

// A warning for standard error, "morcst: warning: " and `text`, held until the run ends
// so that it does not break into the screen.
void warn_sysop(Console& console, std::string_view text);

}  // namespace cst
