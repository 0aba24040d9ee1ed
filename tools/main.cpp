// bbsview: shows a display-screen file on the terminal as a caller of the board sees it.
//   bbsview [--plain] FILE     (--plain leaves the colours out)

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "common/failure.h"
#include "tools/view.h"

namespace {

std::string read_file(const std::string& path) {
  // Binary mode keeps each byte as stored, so the CR LF pairs that shown_text looks for arrive
  // unchanged.
  std::ifstream stream(path, std::ios::binary);
  if (!stream) cst::fail(cst::message_for_errno(errno), "opening " + path);
  std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  // Reaching the end of the file sets eof, not bad, so an empty file gives an empty string and
  // only a failed read gets here.
  if (stream.bad()) cst::fail(cst::message_for_errno(errno), "reading " + path);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  bool with_colours = true;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // A second --plain does not match here, since with_colours is already false, and falls through
    // to the refusal.
    if (argument == "--plain" && with_colours) {
      with_colours = false;
    } else if (path.empty() && !argument.empty() && !argument.starts_with("--")) {
      path = argument;
    } else {
      // An empty path marks the whole command line as refused: for "a.txt b.txt" the second name
      // finds path already set, clears it and ends the loop, so the usage is shown just as when no
      // file is given.
      path.clear();
      break;
    }
  }
  if (path.empty()) {
    std::fputs("usage: bbsview [--plain] FILE\n", stderr);
    return 2;
  }
  try {
    std::string shown = cst::shown_text(read_file(path), with_colours);
    // fwrite may leave bytes in stdio's buffer, so the flush belongs to the check: a full disk may
    // show only there.
    if (std::fwrite(shown.data(), 1, shown.size(), stdout) != shown.size() || std::fflush(stdout) != 0)
      cst::fail(cst::message_for_errno(errno), "writing the screen");
  } catch (const cst::Failure& failure) {
    std::fprintf(stderr, "bbsview: %s\n", failure.what());
    return 1;
  }
  return 0;
}
