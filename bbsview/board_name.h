#pragma once
// The board's name, as the first page of a display screen shows it: its second line,
// the banner, is blanks that centre it, the name and the banner's fixed texts after it.
// The finder watches the runs of the screen's start and decides after the banner, or
// sooner when the start is too long to be a page header.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cst {

class BoardNameFinder {
 public:
  void text(std::string_view characters);
  void line_end();
  // The screen ended before the finder decided.
  void finish();

  bool decided() const { return decided_; }
  // The name without the blanks around it, in code page 437; nothing when the screen
  // has no banner or an empty name.
  const std::optional<std::string>& name() const { return name_; }

 private:
  void decide();

  int line_ = 1;  // counted from 1
  std::size_t bytes_seen_ = 0;
  std::string banner_;
  bool decided_ = false;
  std::optional<std::string> name_;
};

}  // namespace cst
