#pragma once
// The fields of a 256-byte user record that the ranking reads and writes. Everything
// else in a record belongs to the board and is never touched.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/record_file.h"
#include "ranker/run_state.h"

namespace cst {

// The DOS name of the user file: users_dir followed directly by USERS.DAT.
std::string users_dos_name(const Config& config);

// The number of whole records in the file; a partial record at its end is never visited.
std::uint64_t record_count(const RecordFile& users);

// The bytes of the 31-byte name field before its first NUL, or nothing when the field
// has no NUL.
std::optional<std::string_view> user_name(const Record& record);

std::int16_t security_level(const Record& record);

// The four counters in the order of their weights (not of their offsets).
struct Counters {
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t c = 0;
  std::int32_t d = 0;
};
Counters counters(const Record& record);

// A level line's value: its number, brought to single precision, rounded down.
double level_value(std::string_view text);

// Stores `level` (a whole number) as record n's security level, in `record` and in the
// file, where only the level's two bytes are written. Outside the 16-bit range it fails
// with "Overflow" before anything is written.
void store_level(RecordFile& users, std::uint64_t n, Record& record, double level,
                 const std::string& place);

}  // namespace cst
