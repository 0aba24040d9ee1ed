#pragma once
// A dry run's record of the level changes that a real run would write into the user
// file, in place of the writes.

#include <cstdint>
#include <string>
#include <vector>

#include "ranker/config.h"
#include "ranker/user_record.h"

namespace cst {

class LevelChanges {
 public:
  // Notes that record n, read as `user`, gets `level`, where a real run would store it;
  // a level beyond 16 bits fails with "Overflow" and `place`, as storing it would.
  void note(std::uint64_t n, const UserFields& user, Level level, const std::string& place);

  // One line for each record whose level the run would change, by record number, with
  // its level before the run and its last one: "record 12: Guest, level 10 -> 40\n". A
  // record given its own level again, or given another and then its own, has none.
  std::string report() const;

 private:
  struct Change {
    std::uint64_t record;
    std::string name;  // control bytes as blanks
    std::int16_t before;
    std::int16_t after;
  };
  std::vector<Change> changes_;  // by record number
};

}  // namespace cst
