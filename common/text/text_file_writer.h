#pragma once
// Writing a text file as a whole: every line ends with CR LF, nothing follows the last
// line, lines are never broken. Text with line ends of its own (bbsview's exports) is
// written as bytes.
//
// The new text goes to a temporary file in the same directory (".NAME.xxxxxx"), which
// replaces the old file only when commit() has written and flushed everything; a
// failure at any point leaves the old file whole and removes the temporary one, and so
// does a signal that ends the program (common/system/signal_exit.h).
//
// The new file keeps the old one's owner, group and permission bits (less the right of
// everyone to write it) only when the old file belongs to the user running the program
// or to the owner of its directory. Otherwise, and for a file that was not there, root
// gives it to the directory's owner and group, and any other user keeps it, with
// permission bits 0644 less the umask.
//
// Where that cannot be done (the user may not give the file the old owner or group, or
// may write the file but not its directory), the file is rewritten in place instead: the
// text is kept in memory until commit(), which writes it over the old text, cuts the
// file to its new length and flushes it to the disk. A failure before commit() still
// leaves the old file whole; a failure during it can leave a damaged file. Only the file
// that was checked is written so, opened without following a link; a file with other
// names (hard links) is never written in place ("Permission denied").
//
// Symbolic links on the way to the file are followed as the link rule allows
// (common/system/link_rule.h), so that a link planted in a shared directory cannot send the
// text anywhere else ("Permission denied").

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cst {

class TextFileWriter {
 public:
  // What commit() makes sure of besides a whole text: that the text is on the disk before
  // the new file takes the old one's place, or, for a file that lives only as long as the
  // run (RANK.DAT), nothing more.
  enum class Durability { synced, scratch };

  // Starts replacing the DOS-named file (an existing file whose name differs only in
  // case is the one replaced). Failures carry their standard messages ("Path not
  // found", "Permission denied", "Disk full", ...) and the place "writing <name>".
  explicit TextFileWriter(std::string_view dos_name, Durability durability = Durability::synced);
  // Without commit(), the old file stays as it was.
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Writes `line` and CR LF (buffered).
  void write_line(std::string_view line);
  // Writes `bytes` as they are (buffered); they count as no line.
  void write_bytes(std::string_view bytes);
  // Flushes, syncs (when synced) and puts the new file in place of the old one.
  void commit();
  // How many lines have been written so far.
  std::uint64_t line_count() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Fails as a writer of `dos_name` would when no new file can be created beside it: one
// of the writer's temporary files is created there and removed again.
void check_new_file_allowed(std::string_view dos_name);

// Removes the temporary files that writers of `dos_name` left behind when they were
// killed: the regular files named "." + its name (in any case) + "." and six letters
// or digits, in the directory the writer writes to. A missing directory is left for the
// writer to report.
void remove_abandoned_temporaries(std::string_view dos_name);

}  // namespace cst
