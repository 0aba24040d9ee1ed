#pragma once
// A program running in a real terminal emulator: a detached tmux session of a given
// size on a private server (its socket in a temporary directory of its own), keys sent
// to it, and its pane read back cell by cell with colours.
//
//   if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed (apt-get install tmux)";
//   TmuxSession session("exec " + program.string(), 80, 25);
//   ASSERT_TRUE(session.wait_for_text("Press any key"));
//   session.send_keys({"Down", "Enter"});
//   auto cells = session.capture();  // cells[row - 1][column - 1]
//
// Colours are ANSI numbers (0 black, 1 red, 4 blue, ..., 8-15 the bright ones) as tmux
// keeps them; -1 is the terminal's default colour. The session and its server are
// killed when the object goes.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/support.h"

namespace cst::e2e {

struct TerminalCell {
  std::string character = " ";  // UTF-8
  int foreground = -1;
  int background = -1;
  bool blink = false;
  bool bold = false;
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

using TerminalRows = std::vector<std::vector<TerminalCell>>;

// The cells of `tmux capture-pane -e -p -N` output, `columns` to a row; the colours
// carry on from row to row as tmux writes them.
TerminalRows parse_capture(std::string_view captured, int columns);

struct TerminalCursor {
  int row = 0;  // from 1
  int column = 0;
  bool visible = false;
};

class TmuxSession {
 public:
  // Whether tmux is installed.
  static bool available();

  // Starts `command` (a /bin/sh command line, run in directory()) in a session of
  // `columns` x `rows`. The program's locale is C.UTF-8 unless `environment` says
  // otherwise.
  TmuxSession(const std::string& command, int columns, int rows,
              const std::map<std::string, std::string>& environment = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // A temporary directory for the files the program and the test share.
  const std::filesystem::path& directory() const { return directory_.path(); }

  // Keys by tmux's names: "Up", "F12", "Escape", "Enter", "C-c", or single characters.
  void send_keys(const std::vector<std::string>& keys) const;
  // Text typed as it is.
  void send_text(const std::string& text) const;
  // From now on every byte the program writes to the pane, control sequences and all,
  // is appended to `file` too (a little later than the pane shows it).
  void record_output(const std::filesystem::path& file) const;
  void resize(int columns, int rows) const;

  TerminalRows capture() const;
  // The text of the pane, rows ended by "\n".
  std::string text() const;
  TerminalCursor cursor() const;

  // Checks `condition` every 20 ms until it holds or `timeout` has passed.
  static bool wait_for(const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));
  bool wait_for_text(const std::string& text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

 private:
  std::string tmux(std::vector<std::string> arguments) const;

  TempDir directory_;
  std::string socket_;
  int columns_;
};

}  // namespace cst::e2e
