/*
 * Controls a private tmux server by running the tmux client once per command, and turns captured
 * panes into cells. The constructor writes the configuration and starts the session; later calls
 * reach the same server through the socket path that the private tmux method puts before each
 * command. Captures go through parse_capture, which carries the colours and styles in effect from
 * one character to the next. The pane changes on its own time, so tests poll it through the wait
 * methods rather than read it once.
 */
#include "e2e/tmux_session.h"

#include <sstream>
#include <stdexcept>
#include <thread>

namespace cst::e2e {

namespace {

constexpr char escape = '\x1b';
constexpr int bright = 8;

std::filesystem::path tmux_program() { return program_on_path("tmux"); }

struct Attributes {
  int foreground = -1;
  int background = -1;
  bool blink = false;
  bool bold = false;
};

// An empty parameter counts as 0, and so does an empty list: "1;;31" gives 1, 0, 31, and the bare
// sequence ESC[m gives one 0, a reset.
std::vector<int> numbers(std::string_view parameters) {
  std::vector<int> result;
  std::stringstream stream{std::string(parameters)};
  for (std::string number; std::getline(stream, number, ';');)
    result.push_back(number.empty() ? 0 : std::stoi(number));
  if (result.empty()) result.push_back(0);
  return result;
}

// One SGR sequence's parameters applied to the attributes in effect.
void apply(std::string_view parameters, Attributes& attributes) {
  auto codes = numbers(parameters);
  for (std::size_t at = 0; at < codes.size(); ++at) {
    int code = codes[at];
    // Codes act in order, so "0;1;94" clears everything, sets bold, then sets foreground 8 + 94 -
    // 90 = 12.
    if (code == 0) attributes = {};
    else if (code == 1) attributes.bold = true;
    else if (code == 5) attributes.blink = true;
    else if (code == 22) attributes.bold = false;
    else if (code == 25) attributes.blink = false;
    else if (code >= 30 && code <= 37) attributes.foreground = code - 30;
    else if (code == 39) attributes.foreground = -1;
    else if (code >= 40 && code <= 47) attributes.background = code - 40;
    else if (code == 49) attributes.background = -1;
    else if (code >= 90 && code <= 97) attributes.foreground = bright + code - 90;
    else if (code >= 100 && code <= 107) attributes.background = bright + code - 100;
    else if ((code == 38 || code == 48) && at + 2 < codes.size() && codes[at + 1] == 5) {
      (code == 38 ? attributes.foreground : attributes.background) = codes[at + 2];
      // Steps over the two operands of an indexed colour. Otherwise the 5 in "38;5;4" would be
      // taken for blink.
      at += 2;
    }
  }
}

// Judges by the lead byte alone: 0xE2 gives 3. ASCII and stray continuation bytes give 1, so the
// parser always moves on.
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

TerminalRows parse_capture(std::string_view captured, int columns) {
  TerminalRows rows(1);
  Attributes attributes;
  std::size_t at = 0;
  while (at < captured.size()) {
    char byte = captured[at];
    if (byte == '\n') {
      rows.emplace_back();
      ++at;
    } else if (byte == escape && at + 1 < captured.size() && captured[at + 1] == '[') {
      // A sequence ends at its first byte from @ to ~. In ESC[1;31m at position 0 that is the m at
      // 6, which leaves the 4 characters "1;31" as parameters.
      std::size_t end = captured.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
                                               at + 2);
      // A sequence cut off at the end of the capture ends the parse; the rows so far are kept.
      if (end == std::string_view::npos) break;
      // Sequences other than SGR are skipped without leaving a cell.
      if (captured[end] == 'm') apply(captured.substr(at + 2, end - at - 2), attributes);
      at = end + 1;
    } else {
      std::size_t length = utf8_length(static_cast<unsigned char>(byte));
      rows.back().push_back({std::string(captured.substr(at, length)), attributes.foreground,
                             attributes.background, attributes.blink, attributes.bold});
      at += length;
    }
  }
  // The newline after the last row has opened one empty row too many.
  if (rows.back().empty()) rows.pop_back();
  // Short rows are filled with default cells and long ones cut, so callers can index any column up
  // to `columns`.
  for (auto& row : rows) row.resize(static_cast<std::size_t>(columns));
  return rows;
}

bool TmuxSession::available() { return !tmux_program().empty(); }

TmuxSession::TmuxSession(const std::string& command, int columns, int rows,
                         const std::map<std::string, std::string>& environment)
    : socket_((directory_ / "tmux.socket").string()), columns_(columns) {
  // The pane stays readable after its program has ended.
  write_bytes(directory_ / "tmux.conf", "set -g remain-on-exit on\n");
  std::map<std::string, std::string> variables = {{"LC_ALL", "C.UTF-8"}};
  // Written over the default, so a caller's LC_ALL wins.
  for (const auto& [name, value] : environment) variables[name] = value;
  std::vector<std::string> arguments = {"new-session", "-d", "-x", std::to_string(columns),
                                        "-y", std::to_string(rows), "-c", directory().string()};
  for (const auto& [name, value] : variables) {
    arguments.push_back("-e");
    arguments.push_back(name + "=" + value);
  }
  // The command stays one argument, which tmux hands to a shell.
  arguments.push_back(command);
  // The configuration file must exist by now, because the server reads it as it starts.
  tmux(arguments);
}

TmuxSession::~TmuxSession() {
  try {
    // Runs while directory_, and the socket in it, still exist: members are destroyed after this
    // body. Nothing may be thrown out of a destructor.
    tmux({"kill-server"});
  } catch (...) {
    // the server has already gone
  }
}

std::string TmuxSession::tmux(std::vector<std::string> arguments) const {
  // Options for tmux itself have to stand before the command name.
  arguments.insert(arguments.begin(), {"-u", "-S", socket_, "-f", (directory_ / "tmux.conf").string()});
  RunOptions options;
  options.arguments = std::move(arguments);
  // Lets the tests run from inside a tmux session without its variables reaching this client.
  options.unset_environment = {"TMUX", "TMUX_PANE"};
  RunResult result = run(tmux_program(), options);
  if (result.exit_code != 0) throw std::runtime_error("tmux failed: " + result.err);
  return result.out;
}

void TmuxSession::send_keys(const std::vector<std::string>& keys) const {
  std::vector<std::string> arguments = {"send-keys"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

// With -l tmux does not look up key names, so "Enter" is typed as five letters.
void TmuxSession::send_text(const std::string& text) const { tmux({"send-keys", "-l", text}); }

void TmuxSession::record_output(const std::filesystem::path& file) const {
  // The path stands in single quotes for the shell, so it must not contain one. With -o a pipe is
  // opened only if the pane has none.
  tmux({"pipe-pane", "-o", "cat >> '" + file.string() + "'"});
}

void TmuxSession::resize(int columns, int rows) const {
  tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

TerminalRows TmuxSession::capture() const {
  // -e keeps the colour sequences and -N the trailing blanks, whose background would otherwise be
  // lost.
  return parse_capture(tmux({"capture-pane", "-e", "-p", "-N"}), columns_);
}

std::string TmuxSession::text() const { return tmux({"capture-pane", "-p"}); }

TerminalCursor TmuxSession::cursor() const {
  std::stringstream values(tmux({"display-message", "-p", "#{cursor_y} #{cursor_x} #{cursor_flag}"}));
  TerminalCursor cursor;
  values >> cursor.row >> cursor.column >> cursor.visible;
  // tmux counts from 0, TerminalCursor from 1: "24 0 1" becomes row 25, column 1, visible.
  ++cursor.row;
  ++cursor.column;
  return cursor;
}

bool TmuxSession::wait_for(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Tested before the deadline, so even a zero timeout checks the condition once.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxSession::wait_for_text(const std::string& text, std::chrono::milliseconds timeout) const {
  // Rows are joined by newlines, so text that wraps onto a second row is not found as one piece.
  return wait_for([&] { return this->text().find(text) != std::string::npos; }, timeout);
}

}  // namespace cst::e2e
