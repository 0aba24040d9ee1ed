#include "console/open_terminal.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <optional>
#include <string>

#include "console/ansi_terminal.h"
#include "console/plain_terminal.h"
#include "console/terminal_restore.h"
#include "console/text_output.h"

namespace cst {

namespace {

constexpr int minimum_rows = 24;
constexpr int minimum_columns = 80;

std::string refusal(std::string_view program, const std::optional<TerminalSize>& size) {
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

}  // namespace

bool locale_is_utf8() {
  std::string previous = std::setlocale(LC_CTYPE, nullptr);
  bool utf8 = std::setlocale(LC_CTYPE, "") && std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  std::setlocale(LC_CTYPE, previous.c_str());
  return utf8;
}

std::unique_ptr<Terminal> open_terminal(TerminalNeed need, std::string_view program) {
  bool utf8 = locale_is_utf8();
  auto size = terminal_size(STDOUT_FILENO);
  bool fits = size && size->rows >= minimum_rows && size->columns >= minimum_columns;
  if (!fits && need == TerminalNeed::full_screen) {
    write_to_terminal(STDERR_FILENO, refusal(program, size));
    return nullptr;
  }
  terminal_restore::install_handlers();
  if (!fits) return std::make_unique<PlainTerminal>(STDIN_FILENO, STDOUT_FILENO, utf8, terminal_restore::wake_fd());
  return std::make_unique<AnsiTerminal>(STDIN_FILENO, STDOUT_FILENO, utf8);
}

}  // namespace cst
