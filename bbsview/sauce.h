#pragma once
// The SAUCE record: the 128 bytes at the very end of an ANSI art file, after its Ctrl-Z,
// that tell art viewers and boards what the file holds.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace cst {

// The byte as ANSI art carries it: itself, or for a control code (0-31 and 127) its
// ASCII stand-in, so that no viewer takes it for a command.
char art_byte(char c);

struct SauceFields {
  std::string title;          // code page 437; cut to 35 characters
  std::string date;           // CCYYMMDD
  std::uint64_t file_size;    // the bytes before the Ctrl-Z
  std::uint64_t lines;
};

// The record of an 80-column ANSi character file, without author or group. A number
// too big for its field is written as 0, "not known"; a control byte of the title as
// its ASCII stand-in.
std::string sauce_record(const SauceFields& fields);

// CCYYMMDD of `moment` in local time.
std::string sauce_date(std::time_t moment);

}  // namespace cst
