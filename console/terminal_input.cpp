/*
 * Gets keys by asking the decoder first and waiting for more input only when it has no key ready.
 */
#include "console/terminal_input.h"

namespace cst {

std::optional<std::string> TerminalInput::read_key(KeyWait wait, const std::function<void()>& on_wake) {
  // Raw mode already on before the call stays on after it.
  bool raw_for_this_read = !raw_;
  enter_raw_mode();
  auto key = next_key(wait, on_wake);
  if (raw_for_this_read) leave_raw_mode();
  return key;
}

std::optional<std::string> TerminalInput::next_key(KeyWait wait, const std::function<void()>& on_wake) {
  while (true) {
    if (auto key = decoder_.next_key()) return key;
    switch (wait_for_bytes()) {
      case Wait::bytes:
        break;
      case Wait::quiet:
        if (auto key = decoder_.time_out()) return key;
        break;
      case Wait::woken:
        if (on_wake) on_wake();
        if (wait == KeyWait::until_woken) return std::nullopt;
        break;
      case Wait::end:
        // Bytes still held when the input ends may yet make a key.
        return decoder_.time_out();
    }
  }
}

}  // namespace cst
