/*
 * Paints a blue page, has the shadowed box drawn over a copy of it, prints the texts from a table
 * on top and waits for a key before going back to page 0.
 */
#include "editor/title_screen.h"

#include <optional>
#include <string_view>

#include "console/console.h"
#include "editor/shadow_box.h"

namespace cst {

namespace {

struct TitleText {
  int row;
  int column;
  std::optional<Colours> colours;  // nothing: the colour in effect stays
  std::string_view text;
};

// Order matters: an entry without colours takes those of the entry before it, so "v2.0" is red on
// light grey.
constexpr TitleText title_texts[] = {
    {9, 35, Colours{red, light_grey}, "MorCST"},
    {10, 28, Colours{red, light_grey}, "Colors Configuration "},
    {11, 36, std::nullopt, "v2.0"},
    {13, 29, Colours{magenta, light_grey}, "Free for every BBS"},
    {14, 30, std::nullopt, "Morvane Software"},
    {15, 31, std::nullopt, "(555) 010-4477"},
    {20, 27, Colours{bright_white, blue}, "Press any key to begin"},
};

// Covers rows 7 to 17, so the prompt on row 20 lies outside it and needs the page's blue as
// background.
constexpr Box title_box = {7, 26, 11, 24};

}  // namespace

void show_title_screen(Console& console) {
  Screen& screen = console.screen;
  // Page 0 must be blue before the box is drawn, since its copy becomes the background.
  screen.set_colour(light_grey, blue);
  screen.clear();
  shadow_box(screen, title_box, double_line_box, Colours{black, light_grey});
  for (const TitleText& title : title_texts) {
    screen.locate(title.row, title.column);
    if (title.colours) screen.set_colour(title.colours->foreground, title.colours->background);
    screen.print_line(title.text);
  }
  console.wait_key();

  screen.select_pages(0, 0);
  screen.clear();
  screen.set_colour(light_grey, black);
}

}  // namespace cst
