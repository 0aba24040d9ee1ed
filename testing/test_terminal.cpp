#include "testing/test_terminal.h"

namespace cst {

TestTerminal::TestTerminal(std::vector<std::string> keys, TestStreams streams)
    : keys_(keys.begin(), keys.end()), interactive_(streams == TestStreams::terminal) {}

void TestTerminal::add_keys(const std::vector<std::string>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void TestTerminal::present(const Screen&) { ++presents; }

// Waiting or not, the next scripted key is there at once.
std::optional<std::string> TestTerminal::read_key(KeyWait) {
  if (keys_.empty()) throw OutOfKeys{};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

// The script holds keys still to be typed, so nothing is dropped.
void TestTerminal::discard_typed_keys() { ++discards; }

void TestTerminal::finish(const Screen&) { finished = true; }

void TestTerminal::write_plain(std::string_view text) { plain_output += text; }

void TestTerminal::write_error(std::string_view text) { error_output += text; }

}  // namespace cst
