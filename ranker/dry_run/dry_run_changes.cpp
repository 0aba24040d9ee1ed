#include "ranker/dry_run/dry_run_changes.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "common/text/line_reader.h"
#include "common/text/number.h"
#include "common/text/text.h"

namespace cst {

namespace {

// The report goes out in pieces of about this size.
constexpr std::size_t piece_size = 64 * 1024;

// The user file is never written, so the level as read is the level before the run.
LevelChange change_of(std::uint64_t n, const UserFields& user, std::int16_t after) {
  LevelChange change{.record = n, .before = user.level, .after = after, .name = std::string(user.name)};
  blank_control_bytes(change.name);
  return change;
}

// A line of the file: "12 10 40 Guest", the record, its level before and after, its name.
std::string file_line(const LevelChange& change) {
  return std::to_string(change.record) + ' ' + std::to_string(change.before) + ' ' + std::to_string(change.after) +
         ' ' + change.name;
}

// The number at the start of `text`, which then starts after it and its blank.
template <typename Number>
Number take_number(std::string_view& text) {
  Number value{};
  const char* end = std::from_chars(text.data(), text.data() + text.size(), value).ptr;
  text.remove_prefix(std::min(text.size(), static_cast<std::size_t>(end - text.data()) + 1));
  return value;
}

LevelChange read_file_line(std::string_view line) {
  LevelChange change;
  change.record = take_number<std::uint64_t>(line);
  change.before = take_number<std::int16_t>(line);
  change.after = take_number<std::int16_t>(line);
  change.name = line;
  return change;
}

void add_report_line(std::string& lines, const LevelChange& change) {
  if (change.before == change.after) return;
  lines += "record " + std::to_string(change.record) + ": " + change.name + ", level " +
           std::to_string(change.before) + " -> " + std::to_string(change.after) + "\n";
}

}  // namespace

LevelChanges::LevelChanges(std::string dos_name)
    : file_name_(std::move(dos_name)), passed_(file_name_, TextFileWriter::Durability::scratch) {}

// The promotion's notes of records up to the last that the scan passed are held.
void LevelChanges::note(std::uint64_t n, const UserFields& user, Level level, const std::string& place) {
  const std::int16_t after = fit_16_bit(level, place);
  if (n <= last_passed_) {
    held_.push_back(change_of(n, user, after));
  } else if (after != user.level) {
    passed_.write_line(file_line(change_of(n, user, after)));
    last_passed_ = n;
  }
}

void LevelChanges::report(const std::function<void(std::string_view)>& write) {
  passed_.commit();
  LineReader passed(file_name_);
  std::string lines;
  const auto add = [&](const LevelChange& change) {
    add_report_line(lines, change);
    if (lines.size() < piece_size) return;
    write(lines);
    lines.clear();
  };
  // No held change comes after the last in the file: their records are at most its.
  auto held = held_.begin();
  for (std::string line; passed.next_line(line);) {
    LevelChange change = read_file_line(line);
    for (; held != held_.end() && held->record < change.record; ++held) add(*held);
    if (held != held_.end() && held->record == change.record) change.after = (held++)->after;
    add(change);
  }
  if (!lines.empty()) write(lines);
}

}  // namespace cst
