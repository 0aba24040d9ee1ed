#include "editor/elements.h"

#include "common/scheme.h"

namespace cst {

namespace {

constexpr std::array<Element, slot_count> elements = {{
    // row, marker columns, text column and text,  D   U   L   R
    {2, 18, 32, 19, "Sandhillgrove", {4, 14, 17, 2}},
    {2, 32, 41, 33, "presents", {4, 17, 1, 3}},
    {2, 41, 57, 42, "CALLERSTANDINGS", {4, 17, 2, 4}},
    {3, 20, 25, 21, "last", {9, 1, 3, 5}},
    {3, 25, 32, 26, "update", {9, 1, 4, 6}},
    {3, 32, 43, 33, "12-13-1993", {9, 1, 5, 7}},
    {3, 43, 46, 44, "at", {9, 1, 6, 8}},
    {3, 46, 55, 47, "00:06:37", {9, 1, 7, 9}},
    {4, 0, 78, 0, "", {10, 4, 8, 10}},
    {5, 3, 8, 4, "Rank", {14, 9, 9, 11}},
    {5, 11, 16, 12, "Name", {14, 9, 10, 12}},
    {5, 39, 46, 40, "Points", {14, 9, 11, 13}},
    {5, 48, 59, 49, "Rank Title", {14, 9, 12, 14}},
    {7, 6, 8, 7, "1", {1, 10, 13, 15}},
    {7, 11, 26, 12, "Brindlewhistle", {1, 10, 14, 16}},
    {7, 42, 46, 43, "658", {1, 10, 15, 17}},
    {7, 48, 56, 49, "Emerald", {1, 10, 16, 1}},
}};

constexpr std::string_view move_keys = "DULR";

constexpr int frame_width = 76;

// A frame line: its two ends, and junctions where the bars meet it.
constexpr std::array<char, frame_width> frame_line(char left_end, char junction, char right_end) {
  std::array<char, frame_width> line{};
  line.fill('\xC4');
  for (const int column : frame_bar_columns) line[static_cast<std::size_t>(column - 1)] = junction;
  line.front() = left_end;
  line.back() = right_end;
  return line;
}

constexpr auto top_line = frame_line('\xDA', '\xC2', '\xBF');
constexpr auto middle_line = frame_line('\xC3', '\xC5', '\xB4');
constexpr auto bottom_line = frame_line('\xC0', '\xC1', '\xD9');

}  // namespace

const Element& element(int slot) { return elements[static_cast<std::size_t>(slot - 1)]; }

std::optional<int> move_target(int from, std::string_view upper_key) {
  if (upper_key.size() != 1) return std::nullopt;
  const auto position = move_keys.find(upper_key);
  if (position == std::string_view::npos) return std::nullopt;
  return element(from).moves[position];
}

std::string_view top_frame_line() { return {top_line.data(), top_line.size()}; }
std::string_view middle_frame_line() { return {middle_line.data(), middle_line.size()}; }
std::string_view bottom_frame_line() { return {bottom_line.data(), bottom_line.size()}; }

}  // namespace cst
