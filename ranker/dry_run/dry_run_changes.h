#pragma once
// A dry run's record of the level changes that a real run would write into the user
// file, in place of the writes. The scan's changes come in record order and go to a file
// in the dry run's directory as they come, so that a board of any size costs no more
// memory; the promotion comes back to records already passed, and only its few changes
// are held, to be merged into their places when the report is made.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/text_file_writer.h"
#include "ranker/config.h"
#include "ranker/user_record.h"

namespace cst {

// One record's level before the run and the last one the run gives it.
struct LevelChange {
  std::uint64_t record;
  std::int16_t before;
  std::int16_t after;
  std::string name;  // control bytes as blanks
};

class LevelChanges {
 public:
  // Keeps the changes in record order in the file `dos_name`, which it makes.
  explicit LevelChanges(std::string dos_name);

  // Notes that record n, read as `user`, gets `level`, where a real run would store it;
  // a level beyond 16 bits fails with "Overflow" and `place`, as storing it would. The
  // scan's notes come in record order, then the promotion's, in record order too.
  void note(std::uint64_t n, const UserFields& user, Level level, const std::string& place);

  // Gives `write` the report in pieces: one line for each record whose level the run
  // would change, by record number, with its level before the run and its last one:
  // "record 12: Guest, level 10 -> 40\n". A record given its own level again, or given
  // another and then its own, has none. Once, after the last note.
  void report(const std::function<void(std::string_view)>& write);

 private:
  std::string file_name_;
  TextFileWriter passed_;  // the changes of records after every one noted before them
  std::uint64_t last_passed_ = 0;
  std::vector<LevelChange> held_;  // changes of records already passed, by record number
};

}  // namespace cst
