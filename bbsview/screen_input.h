#pragma once
// The display screen read piece by piece, from a file or from standard input ("-"),
// so that a screen of any size needs no more memory than one piece.

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace cst {

class ScreenInput {
 public:
  // Opens the file: a missing one is "File not found", a missing directory "Path not
  // found", the other errors their standard messages, "in opening PATH".
  explicit ScreenInput(const std::string& path);
  ~ScreenInput();
  ScreenInput(const ScreenInput&) = delete;
  ScreenInput& operator=(const ScreenInput&) = delete;

  // The next piece, valid until the next call; empty at the end. A failed read (a
  // directory gives "Path/File access error") fails "in reading PATH".
  std::string_view read();
  // When the file was last changed; now for standard input that is not a file.
  std::time_t modified() const;

 private:
  std::string name_;
  int fd_;
  std::vector<char> buffer_;
};

}  // namespace cst
