#pragma once
// What the console's input events give the key decoder: the characters of the keys
// pressed, and whether the console's buffer changed size. Key releases, keys without a
// character (Shift alone), focus, menu and mouse events give nothing.

#include <windows.h>

#include <cstddef>
#include <string>

namespace cst {

struct ConsoleEvents {
  std::string bytes;  // UTF-8, as a terminal sends them
  bool resized = false;
};

ConsoleEvents console_events(const INPUT_RECORD* events, std::size_t count);

}  // namespace cst
