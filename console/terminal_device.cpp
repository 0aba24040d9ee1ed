/*
 * Decides from a terminal's size whether a program can draw on it, and words the refusal.
 */
#include "console/terminal_device.h"

namespace cst {

namespace {

constexpr int minimum_rows = 24;
constexpr int minimum_columns = 80;

}  // namespace

std::optional<std::string> size_refusal(std::string_view program, const std::optional<TerminalSize>& size) {
  // Both limits are inclusive: 80 columns by 24 rows pass, 79 by 24 do not. A missing size is
  // refused as well.
  if (size && size->rows >= minimum_rows && size->columns >= minimum_columns) return std::nullopt;
  std::string text(program);
  text += " needs a terminal of at least " + std::to_string(minimum_columns) + " columns and " +
          std::to_string(minimum_rows) + " rows; ";
  if (size) {
    text += "this one has " + std::to_string(size->columns) + " x " + std::to_string(size->rows) + ".\n";
  } else {
    text += "standard output is not a terminal.\n";
  }
  return text;
}

}  // namespace cst
