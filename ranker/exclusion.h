#pragma once
// DONTRANK.DAT: names that are never ranked, one a line. The names are held in memory with
// the stamps of the file they were read from. A candidate is never compared with a look at
// the file older than a millisecond: then one stat tells whether the file is still the
// one read, and it is read again when its stamps differ or were too recent to show a
// later change.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/system/failure.h"
#include "common/text/dos_path.h"
#include "common/text/line_reader.h"

namespace cst {

inline constexpr char exclusion_file_name[] = "DONTRANK.DAT";

// The clocks the list goes by; tests give their own.
struct ExclusionClock {
  // Paces the looks at the file.
  std::function<std::chrono::steady_clock::time_point()> steady = std::chrono::steady_clock::now;
  // Tells whether the file's stamps are old enough to show any later change.
  std::function<timespec()> file_time = file_clock_now;
};

class ExclusionList {
 public:
  // How long the names held stand for the file without a look at it.
  static constexpr std::chrono::milliseconds cache_lifetime{1};

  // Told of the failure the first time the list cannot be read, and never again.
  using OnUnreadable = std::function<void(const Failure&)>;
  explicit ExclusionList(OnUnreadable on_unreadable = {}, ExclusionClock clock = {})
      : on_unreadable_(std::move(on_unreadable)), clock_(std::move(clock)) {}

  // Whether a line of the list names `user_name`. A list that is missing or cannot be
  // read counts as empty; a link that another user planted in its place is the failure
  // of the link rule (common/system/link_rule.h).
  bool excludes(std::string_view user_name);

 private:
  void look(std::chrono::steady_clock::time_point now);
  void read(const timespec& file_now);
  void forget_names();

  OnUnreadable on_unreadable_;
  ExclusionClock clock_;
  const std::string place_ = std::string("reading ") + exclusion_file_name;
  LineReader reader_;
  DirectorySearch search_;
  std::string line_;
  std::string upper_name_;
  // The lines upper-cased, one after the other, and each line's place in it, sorted by
  // the lines: built anew at each reading without an allocation per line.
  std::string names_text_;
  std::vector<std::pair<std::size_t, std::size_t>> names_;  // offset, size
  // The lengths of the names as a set of bits, so that most candidates are told apart
  // without a search.
  std::uint64_t name_length_set_ = 0;
  // What the names were read from: nothing for a list that is not there.
  std::optional<FileStamp> stamp_;
  // Whether the names stand for the file while its stamps stay the same: a plain file, or
  // no file, read without failure.
  bool held_ = false;
  bool settled_ = false;  // the stamps would show any later change
  std::chrono::steady_clock::time_point looked_{};
};

}  // namespace cst
