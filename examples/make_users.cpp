// make_users: writes a board's user file, USERS.DAT, of 256-byte records.
//   make_users OUT                      the sample board's users
//   make_users OUT --count N [--seed S] N generated users, the same for the same seed
// Besides the name, level and four counters that the ranking reads, every record
// carries the rest of a board's data (city, password, phones, dates, flags, settings),
// so a changed byte anywhere shows.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "ranker/user_record.h"

namespace {

using namespace std::string_view_literals;
using cst::put_integer;
using Record = std::vector<std::uint8_t>;

// The records of a board, whose other data this program knows the places of.
constexpr const cst::UserLayout& layout = cst::board_user_layout;

struct User {
  std::string_view name_field;  // up to 31 bytes; a NUL inside ends the name
  std::int16_t level;
  std::int16_t counter_a;  // calls
  std::int32_t counter_b;  // messages posted
  std::int32_t counter_c;  // kilobytes downloaded
  std::int32_t counter_d;  // files uploaded
};

// The sample board: the sysop and co-sysop at or above the exclusion level, two users
// on the exclusion list, two records of one name, a renamed user whose name field
// still holds the end of the old name, a name of exactly 25 characters, one with a
// trailing blank, code page 437 letters, ties, and a name field without a NUL.
constexpr User sample_users[] = {
    {"Ellis Marlowe", 255, 3120, 4410, 88000, 950},
    {"Wren Calloway", 100, 2675, 3020, 61000, 700},
    {"Captain Zed", 60, 1450, 2890, 52340, 812},
    {"dark_phoenix", 40, 980, 1432, 23000, 301},
    {"MEGAHERTZ", 30, 760, 215, 41000, 150},
    {"Professor Quillsby-Hawkes", 50, 1210, 1900, 15000, 420},
    {"Moonlight Drifter ", 30, 402, 377, 9000, 61},
    {"Rusty Nail", 35, 515, 640, 7000, 88},
    {"Guest", 10, 2210, 0, 0, 0},
    {"Se\xa4or Byte", 45, 880, 1010, 33000, 640},
    {"Zo\x89 Bright", 25, 233, 190, 4100, 22},
    {"sKaTeR gIrL", 20, 150, 88, 1200, 3},
    {"McAllister", 30, 640, 502, 12000, 140},
    {"o'Brien", 20, 99, 0, 10, 0},
    {"Hedgehog Harry", 20, 100, 0, 0, 0},
    {"Test Account", 99, 40, 40, 0, 0},
    {"The Lurker", 10, 820, 0, 64000, 0},
    {"Ray\0mond the Magnificent"sv, 40, 1320, 760, 18000, 210},
    {"Amber Lantern", 35, 700, 505, 5000, 58},
    {"Binary Bard", 35, 610, 540, 6000, 62},
    {"Glitch", 15, 45, 12, 300, 1},
    {"Midnight Modem", 45, 1600, 1205, 27000, 300},
    {"Pixel Pusher", 25, 300, 150, 2000, 20},
    {"Velvet Thunder", 55, 1900, 2400, 60000, 560},
    {"Kilobyte Kate", 30, 455, 300, 8000, 45},
    {"Old Man Winter", 20, 60, 30, 500, 4},
    {"ThunderBolt", 25, 350, 200, 3000, 30},
    {"Rusty Nail", 10, 12, 3, 150, 0},
    {"Cyber Sparrow", 20, 180, 90, 1000, 10},
    {"Neon Nomad", 30, 500, 250, 9000, 50},
    {"Quiet Storm", 15, 20, 5, 100, 0},
    {"Data Dragon", 50, 1100, 900, 30000, 250},
    {"Lady Ada", 45, 950, 1400, 20000, 200},
    {"TheLongestHandleOnThisBoardEver", 20, 310, 120, 2500, 12},
    {"Frosty", 5, 3, 0, 0, 0},
    {"Nova Skye", 70, 1300, 1700, 40000, 400},
};

constexpr std::string_view cities[] = {
    "Springfield, IL", "Bakersfield, CA", "Duluth, MN",   "Tallahassee, FL",
    "Albany, NY",      "Boise, ID",       "Eugene, OR",   "Hattiesburg, MS",
    "Lubbock, TX",     "Scranton, PA",    "Missoula, MT", "Burlington, VT"};
constexpr std::string_view passwords[] = {"MODEM", "FIDO", "ZMODEM", "BAUDRATE", "ANSI",
                                          "SHAREWARE", "DOORGAME", "CARRIER"};
constexpr std::string_view comments[] = {
    "Found the board on the Friday BBS list", "Likes the door games",
    "Uploads shareware utilities", "Asked for more time online",
    "Runs a board of his own", "Message base regular"};
constexpr std::string_view first_words[] = {
    "Silver", "Crimson", "Lazy", "Midnight", "Electric", "Rusty", "Quantum", "Velvet",
    "Hidden", "Turbo", "Cosmic", "Frozen", "Golden", "Shadow", "Neon", "Wandering"};
constexpr std::string_view second_words[] = {
    "Falcon", "Modem", "Wizard", "Coyote", "Byte", "Pirate", "Sparrow", "Knight",
    "Lantern", "Nomad", "Drifter", "Baron", "Hacker", "Otter", "Comet", "Gopher"};

// A small generator of its own, so the files are the same on every system.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  // A whole number from `low` to `high`.
  std::int32_t between(std::int32_t low, std::int32_t high) {
    return low + static_cast<std::int32_t>(next() % static_cast<std::uint64_t>(high - low + 1));
  }
  template <typename T, std::size_t N>
  const T& pick(const T (&table)[N]) {
    return table[next() % N];
  }

 private:
  std::uint64_t state_;
};

// The text filled with blanks to the field's width.
void put_text(Record& record, std::size_t offset, std::size_t width, std::string_view text) {
  std::memset(record.data() + offset, ' ', width);
  std::memcpy(record.data() + offset, text.data(), std::min(width, text.size()));
}

std::string two_digits(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// The draws are taken one statement at a time: the operands of + have no fixed order.
std::string date(Random& random) {
  std::string month = two_digits(random.between(1, 12));
  std::string day = two_digits(random.between(1, 28));
  return month + "-" + day + "-" + two_digits(random.between(90, 93));
}

std::string clock_time(Random& random) {
  std::string hours = two_digits(random.between(0, 23));
  return hours + ":" + two_digits(random.between(0, 59));
}

std::string phone(Random& random) {
  std::string exchange = std::to_string(random.between(200, 999));
  return "555-" + exchange + "-" + std::to_string(random.between(1000, 9999));
}

// The board's own data around the ranked fields, made up from `random`.
void fill_board_data(Record& record, Random& random) {
  put_text(record, 31, 25, random.pick(cities));
  put_text(record, 56, 15, random.pick(passwords));
  put_text(record, 71, 12, phone(random));
  put_text(record, 83, 12, phone(random));
  put_text(record, 95, 8, date(random));
  put_text(record, 103, 5, clock_time(random));
  for (std::size_t offset = 108; offset < 133; ++offset)  // settings flags
    record[offset] = static_cast<std::uint8_t>(random.between(0, 3) == 0 ? 'N' : 'Y');
  put_integer(record, {137, 2}, random.between(1, 9));    // calls today
  put_integer(record, {139, 2}, random.between(10, 90));  // minutes today
  put_integer(record, {141, 2}, 24);                      // page length
  put_integer(record, {143, 2}, 80);                      // screen width
  for (std::size_t offset = 145; offset < 165; offset += 2)  // last message read, per area
    put_integer(record, {offset, 2}, random.between(257, 9999));
  put_integer(record, {173, 4}, random.between(300, 99999));  // kilobytes uploaded
  put_integer(record, {177, 4}, random.between(500, 20000));  // file credits
  put_text(record, 185, 40, random.pick(comments));
  put_text(record, 225, 8, date(random));  // first call
  put_text(record, 233, 8, date(random));  // birth date
  for (std::size_t offset = 241; offset < record.size(); ++offset)  // protocol, colours, editor
    record[offset] = static_cast<std::uint8_t>(random.between('A', 'Z'));
}

Record make_record(const User& user, Random& random) {
  Record record(layout.record_size);
  fill_board_data(record, random);
  // Blanks in the name field after the name's NUL.
  put_text(record, layout.name.offset, layout.name.size, "");
  cst::put_user_fields(layout, record,
                       {.name = user.name_field,
                        .level = user.level,
                        .counters = {user.counter_a, user.counter_b, user.counter_c, user.counter_d}});
  return record;
}

// A made-up user of a large board; the name is kept until the record is written.
User generated_user(Random& random, std::string& name) {
  name = random.pick(first_words);
  name += ' ';
  name += random.pick(second_words);
  name += ' ' + std::to_string(random.between(1, 9999));
  bool staff = random.between(1, 50) == 1;
  return {name,
          static_cast<std::int16_t>(staff ? random.between(100, 255) : random.between(5, 99)),
          static_cast<std::int16_t>(random.between(0, 2000)),
          random.between(0, 5000),
          random.between(0, 90000),
          random.between(0, 1000)};
}

bool parse_number(std::string_view text, std::uint64_t& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  std::uint64_t count = 0;
  std::uint64_t seed = 1;
  bool generated = false;
  bool usable = !arguments.empty() && !arguments.front().starts_with("--");
  for (std::size_t i = 1; usable && i < arguments.size(); i += 2) {
    bool has_value = i + 1 < arguments.size();
    if (arguments[i] == "--count" && has_value) {
      usable = parse_number(arguments[i + 1], count);
      generated = true;
    } else if (arguments[i] == "--seed" && has_value) {
      usable = parse_number(arguments[i + 1], seed);
    } else {
      usable = false;
    }
  }
  if (!usable) {
    std::fputs("usage: make_users OUT [--count N] [--seed S]\n", stderr);
    return 2;
  }

  std::ofstream out(std::string(arguments.front()), std::ios::binary | std::ios::trunc);
  Random random(seed);
  auto write = [&out](const Record& record) {
    out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  };
  if (generated) {
    std::string name;
    for (std::uint64_t n = 0; n < count; ++n) write(make_record(generated_user(random, name), random));
  } else {
    for (const User& user : sample_users) write(make_record(user, random));
  }
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_users: cannot write %s\n", std::string(arguments.front()).c_str());
    return 1;
  }
  return 0;
}
