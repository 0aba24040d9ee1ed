#pragma once
// Sequential reading of text lines, cut by the one rule of line_splitter.h: CR LF, a CR
// alone or an LF alone ends a line, a NUL byte is dropped, a Ctrl-Z byte (26) is the end
// of the file, and the end of the file ends a last line. Lines have no length limit.
// Reading at the end fails with "Input past end of file".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/text/dos_path.h"

namespace cst {

class LineReader {
 public:
  // A closed reader; open() it. Reopening reuses the reader's buffer, so a file read
  // again and again (the exclusion list) costs no allocation per pass.
  LineReader();
  // Opens the DOS-named file: a missing file is "File not found", a missing directory
  // "Path not found", the other errors their standard messages.
  explicit LineReader(std::string_view dos_name);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  void open(std::string_view dos_name);
  // Opens like open(), except that a file or directory that is not there leaves the
  // reader closed and gives false instead of failing; other errors still fail.
  bool open_if_present(std::string_view dos_name);
  void close();
  // The stamps of the open file, taken now; not regular when it cannot be examined.
  FileStamp stamp() const;

  // True at the end of the data or when the next byte is Ctrl-Z.
  bool at_end();
  std::string read_line();
  // The same, into `line`, whose storage is reused.
  void read_line(std::string& line);
  // Reads the next line into `line` and gives true, or gives false at the end: at_end()
  // and read_line() in one call.
  bool next_line(std::string& line);
  // How many lines next_line() would still give, counted without making them.
  std::uint64_t count_lines();

 private:
  struct State;
  // Closes the reader and sets the place of its failures for `dos_name`.
  const std::string& named(std::string_view dos_name);
  std::unique_ptr<State> state_;
};

}  // namespace cst
