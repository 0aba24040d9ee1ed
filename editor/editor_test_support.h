#pragma once
// What the editor's tests share: a temporary current directory for COLORCST.DAT, the
// editor run on scripted keys, and the visible screen read back. The schemes they load
// come from testing/scheme_files.h.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/system/failure.h"
#include "console/console.h"
#include "editor/editor.h"
#include "testing/file_test_support.h"
#include "testing/scheme_files.h"
#include "testing/test_terminal.h"

namespace cst::editor_test {

// The keys that type an answer at the save question and end it with Enter.
inline std::vector<std::string> typed(const std::string& answer) {
  std::vector<std::string> keys;
  for (const char c : answer) keys.emplace_back(1, c);
  keys.emplace_back("\r");
  return keys;
}

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() { std::filesystem::current_path(directory_.path()); }
  ~EditorTest() override { std::filesystem::current_path(original_directory_); }

  void write_scheme_file(const std::string& bytes) { test::write_bytes(directory_.path() / "COLORCST.DAT", bytes); }
  std::string scheme_file() const { return test::read_bytes(directory_.path() / "COLORCST.DAT"); }

  // Runs the editor afresh on `keys` exactly as given, the title screen's key included,
  // after `prepare` has drawn on its screen. True when it ended (saved); false when it
  // asked for a key after the last one, leaving the screen as it was shown then.
  // Failures come out as cst::Failure.
  bool run_raw(const std::vector<std::string>& keys,
               const std::function<void(Screen&)>& prepare = {}) {
    terminal = std::make_unique<TestTerminal>(keys);
    console = std::make_unique<Console>(*terminal);
    if (prepare) prepare(console->screen);
    try {
      run_editor(*console);
      return true;
    } catch (const TestTerminal::OutOfKeys&) {
      return false;
    }
  }
  // The same after a key that ends the title screen.
  bool edit(std::vector<std::string> keys) {
    keys.insert(keys.begin(), "x");
    return run_raw(keys);
  }
  // The message of the failure that ends the editor, or nothing.
  std::string failure_of(const std::vector<std::string>& keys) {
    try {
      edit(keys);
    } catch (const Failure& failure) {
      return failure.message();
    }
    return {};
  }

  const Screen& screen() const { return console->screen; }
  const Cell& cell(int row, int column) const { return screen().visible_cell(row, column); }
  std::string text_at(int row, int column, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(cell(row, column + i).character);
    return text;
  }

  std::unique_ptr<TestTerminal> terminal;
  std::unique_ptr<Console> console;

 private:
  std::filesystem::path original_directory_ = std::filesystem::current_path();
  test::TempDir directory_;
};

}  // namespace cst::editor_test
