// Puts the real terminal through its paces for the end-to-end tests and the benchmarks.
//   console_driver colours <pid file>  the colour test screen; a key changes one cell, the
//                                      next key ends
//   console_driver keys                shows the keys read, one a row, until "q"
//   console_driver progress            a few rows of progress, as the ranking program
//                                      shows them, then the end
//   console_driver idle <usage file>   waits in the keyboard poll until a key comes, then
//                                      writes the CPU time the wait used (microseconds)

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "console/open_terminal.h"
#include "console/screen.h"

namespace {

using cst::Screen;

void print_at(Screen& screen, int row, int column, int foreground, int background, std::string_view text) {
  screen.locate(row, column);
  screen.set_colour(foreground, background);
  screen.print(text);
}

// All 16 foregrounds on five backgrounds (12 shows as 4), blinking text, line drawing
// and the glyphs of the codes below 32.
void draw_colour_test(Screen& screen) {
  const char digits[] = "0123456789ABCDEF";
  print_at(screen, 1, 1, 15, 1, "Console colours");
  const int backgrounds[] = {0, 1, 4, 7, 12};
  for (int line = 0; line < 5; ++line)
    for (int foreground = 0; foreground < 16; ++foreground)
      print_at(screen, 3 + line, 1 + foreground * 3, foreground, backgrounds[line],
               std::string{digits[foreground], '#'});
  print_at(screen, 9, 1, 30, 1, "Blink");
  print_at(screen, 9, 7, 18, 0, "Go");
  print_at(screen, 11, 1, 7, 0, "\xc9\xcd\xcd\xcd\xcd\xbb");
  print_at(screen, 12, 1, 7, 0, "\xba\xb0\xb1\xb2\xdb\xba");
  print_at(screen, 13, 1, 7, 0, "\xc8\xcd\xcd\xcd\xcd\xbc");
  print_at(screen, 11, 10, 11, 0, "\xda\xc4\xc2\xbf");
  print_at(screen, 12, 10, 11, 0, "\xc3\xc4\xc5\xb4");
  print_at(screen, 13, 10, 11, 0, "\xc0\xc4\xc1\xd9");
  std::string low_codes;
  for (int code = 1; code < 32; ++code) low_codes += static_cast<char>(code);
  low_codes += '\x7f';
  print_at(screen, 16, 1, 14, 0, low_codes);
  print_at(screen, 25, 1, 10, 0, "Last row");
  screen.locate(20, 10);
}

int colours(cst::Terminal& terminal, const char* pid_file) {
  Screen screen;
  draw_colour_test(screen);
  terminal.present(screen);
  std::ofstream(pid_file) << getpid() << '\n';
  terminal.read_key(cst::KeyWait::for_key);
  print_at(screen, 20, 40, 14, 4, "X");
  screen.locate(20, 10);
  terminal.present(screen);
  terminal.read_key(cst::KeyWait::for_key);
  terminal.finish(screen);
  return 0;
}

std::string key_text(const std::string& key) {
  std::string text;
  for (unsigned char byte : key) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", byte);
    text += hex;
  }
  return text;
}

int progress(cst::Terminal& terminal) {
  Screen screen;
  print_at(screen, 1, 1, 11, 0, "Progress \x1a done");
  print_at(screen, 4, 3, 15, 1, "\xc9\xcd\xbb   ");
  terminal.present(screen);
  terminal.finish(screen);
  return 0;
}

int keys(cst::Terminal& terminal) {
  Screen screen;
  screen.print_line("Keys:");
  while (true) {
    terminal.present(screen);
    auto key = terminal.read_key(cst::KeyWait::for_key);
    if (!key || *key == "q") break;
    screen.print_line(key_text(*key));
  }
  terminal.finish(screen);
  return 0;
}

#ifdef _WIN32
long long cpu_microseconds() {
  FILETIME created, ended, kernel, user;
  ::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto microseconds = [](const FILETIME& time) {  // counted in 100 ns
    return ((static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10;
  };
  return microseconds(kernel) + microseconds(user);
}
#else
long long cpu_microseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto microseconds = [](const timeval& time) { return time.tv_sec * 1000000LL + time.tv_usec; };
  return microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
}
#endif

int idle(cst::Terminal& terminal, const char* usage_file) {
  Screen screen;
  screen.print_line("Waiting for a key");
  terminal.present(screen);
  long long before = cpu_microseconds();
  while (!terminal.read_key(cst::KeyWait::until_woken)) {
  }
  long long used = cpu_microseconds() - before;
  terminal.finish(screen);
  std::ofstream(usage_file) << used << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view mode = argc > 1 ? argv[1] : "";
  bool needs_file = mode == "colours" || mode == "idle";
  if ((mode != "keys" && mode != "progress" && !needs_file) || (needs_file && argc < 3)) {
    std::fputs("usage: console_driver colours <pid file> | keys | progress | idle <usage file>\n", stderr);
    return 2;
  }
  auto need = mode == "progress" ? cst::TerminalNeed::progress : cst::TerminalNeed::full_screen;
  auto terminal = cst::open_terminal(need, "console_driver");
  if (!terminal) return 1;
  if (mode == "colours") return colours(*terminal, argv[2]);
  if (mode == "keys") return keys(*terminal);
  if (mode == "progress") return progress(*terminal);
  return idle(*terminal, argv[2]);
}
