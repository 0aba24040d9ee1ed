#pragma once
// Writing a text file as a whole: every line ends with CR LF, nothing follows the last
// line, lines are never broken. The new text goes to a temporary file in the same
// directory, which replaces the old file (keeping its permission bits) only when
// commit() has written and flushed everything; a failure at any point leaves the old
// file whole and removes the temporary one.

#include <memory>
#include <string>
#include <string_view>

namespace cst {

class TextFileWriter {
 public:
  // Starts replacing the DOS-named file (an existing file whose name differs only in
  // case is the one replaced). Failures carry their standard messages ("Path not
  // found", "Permission denied", "Disk full", ...).
  explicit TextFileWriter(std::string_view dos_name);
  // Without commit(), the old file stays as it was.
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Writes `line` and CR LF (buffered).
  void write_line(std::string_view line);
  // Flushes, syncs and puts the new file in place of the old one.
  void commit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace cst
