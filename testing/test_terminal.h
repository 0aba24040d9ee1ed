#pragma once
// The headless terminal for tests: scripted keys, no terminal, no timing.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"

namespace cst {

// Whether the program seems to run at a terminal, or with its standard input or output
// redirected.
enum class TestStreams { terminal, redirected };

class TestTerminal : public Terminal {
 public:
  // Thrown when the program asks for a key after the script's last one.
  struct OutOfKeys {};

  explicit TestTerminal(std::vector<std::string> keys = {}, TestStreams streams = TestStreams::terminal);

  void add_keys(const std::vector<std::string>& keys);

  void present(const Screen& screen) override;
  std::optional<std::string> read_key(KeyWait wait) override;
  // The script's end throws OutOfKeys instead.
  bool input_ended() const override { return false; }
  void discard_typed_keys() override;
  void finish(const Screen& screen) override;
  void write_plain(std::string_view text) override;
  void write_error(std::string_view text) override;
  bool interactive() const override { return interactive_; }
  int output_error() const override { return output_error_code; }

  int presents = 0;
  bool finished = false;
  std::string plain_output;
  std::string error_output;
  int discards = 0;
  int output_error_code = 0;  // what output_error() gives

 private:
  std::deque<std::string> keys_;
  bool interactive_;
};

}  // namespace cst
