#include "editor/title_screen.h"

#include <optional>
#include <string_view>

#include "console/console.h"
#include "editor/shadow_box.h"

namespace cst {

namespace {

struct Colour {
  int foreground;
  int background;
};

struct TitleText {
  int row;
  int column;
  std::optional<Colour> colour;  // nothing: the colour in effect stays
  std::string_view text;
};

constexpr TitleText title_texts[] = {
    {9, 35, Colour{4, 7}, "MorCST"},
    {10, 28, Colour{4, 7}, "Colors Configuration "},
    {11, 36, std::nullopt, "v2.0"},
    {13, 29, Colour{5, 7}, "Free for every BBS"},
    {14, 30, std::nullopt, "Morvane Software"},
    {15, 31, std::nullopt, "(555) 010-4477"},
    {20, 27, Colour{15, 1}, "Press any key to begin"},
};

}  // namespace

void show_title_screen(Console& console) {
  Screen& screen = console.screen;
  screen.set_colour(7, 1);
  screen.clear();
  shadow_box(screen, 7, 26, 11, 24, 2, 7, 0);
  for (const TitleText& title : title_texts) {
    screen.locate(title.row, title.column);
    if (title.colour) screen.set_colour(title.colour->foreground, title.colour->background);
    screen.print_line(title.text);
  }
  console.wait_key();

  screen.select_pages(0, 0);
  screen.clear();
  screen.set_colour(7, 0);
}

}  // namespace cst
