// Bytes the presenter sends to the terminal: for a change of one cell, and for the
// first draw of a full 80 x 25 screen. The "bytes" counter is the figure; the time is
// the painter's own work.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "console/frame_painter.h"

namespace {

using cst::FramePainter;
using cst::GlyphSet;
using cst::Screen;
using cst::TerminalSize;

constexpr TerminalSize standard{25, 80};

// A busy screen: a double frame round all 25 rows, every row inside filled with words
// in a new colour pair every 8 columns, a table of single lines.
Screen busy_screen() {
  Screen screen;
  screen.set_colour(15, 1);
  screen.locate(1, 1);
  screen.print("\xc9" + std::string(78, '\xcd') + "\xbb");
  for (int row = 2; row <= 24; ++row) {
    screen.locate(row, 1);
    screen.set_colour(15, 1);
    screen.print("\xba");
    for (int column = 2; column < 80; column += 8) {
      screen.set_colour((row + column) % 15 + 1, row % 8);
      screen.print(std::string("Caller\xb3 ").substr(0, std::min(8, 80 - column)));
    }
    screen.locate(row, 80);
    screen.set_colour(15, 1);
    screen.print("\xba");
  }
  screen.locate(25, 1);
  screen.print("\xc8" + std::string(78, '\xcd') + "\xbc");
  screen.locate(12, 40);
  return screen;
}

void first_full_draw(benchmark::State& state) {
  const Screen screen = busy_screen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    FramePainter painter(standard, GlyphSet::utf8);
    bytes = painter.update(screen).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(first_full_draw);

// The editor's marker: one cell in the middle of the screen changes, the cursor stays.
void one_cell_change(benchmark::State& state) {
  Screen screen = busy_screen();
  FramePainter painter(standard, GlyphSet::utf8);
  painter.update(screen);
  std::size_t bytes = 0;
  bool marked = false;
  for (auto _ : state) {
    marked = !marked;
    screen.locate(13, 41);
    screen.set_colour(marked ? 31 : 14, 0);
    screen.print(marked ? "\x10" : " ");
    screen.locate(12, 40);
    bytes = std::max(bytes, painter.update(screen).size());
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);  // the larger of marking and erasing
}
BENCHMARK(one_cell_change);

}  // namespace

BENCHMARK_MAIN();
