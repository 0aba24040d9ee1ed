#include "editor/elements.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "common/text/text.h"

namespace cst {

namespace {

using layout::Field;
using Moves = std::array<Slot, 4>;
using enum Slot;

// The sample board; the title field of a rank line starts with a blank.
constexpr std::string_view sample_bbs_name = "Sandhillgrove";
constexpr std::string_view sample_date = "12-13-1993";
constexpr std::string_view sample_time = "00:06:37";
constexpr std::string_view sample_rank = "1";
constexpr std::string_view sample_name = "Brindlewhistle";
constexpr std::string_view sample_points = "658";
constexpr std::string_view sample_title_field = " Emerald";

// A field's sample text as the display screen shows it, in its width.
std::string sample_text(Field field) {
  switch (field) {
    case Field::bbs_name: return std::string(sample_bbs_name);
    case Field::banner_indent: return std::string(layout::banner_indent(sample_bbs_name.size()), ' ');
    case Field::date: return std::string(sample_date);
    case Field::time: return std::string(sample_time);
    case Field::rank: return pad_left(sample_rank, layout::number_width);
    case Field::name: return pad_right(sample_name, layout::name_width);
    case Field::points: return pad_left(sample_points, layout::number_width);
    case Field::title: return std::string(sample_title_field);
    case Field::title_fill:
      return std::string(layout::blanks_to_fill(layout::title_width, sample_title_field.size()), ' ');
    case Field::page_top_text:
    case Field::page_end_text: break;
  }
  return {};
}


// A stretch of a preview line in one colour: a slot's, or none for a fixed colour.
struct Stretch {
  int row;
  int column;
  std::optional<Slot> slot;
  std::string text;
};

// The preview's lines: a page header, one table row and the page footer.
constexpr std::span<const layout::LinePieces> preview_lines[] = {layout::page_header, layout::table_row,
                                                                 layout::page_footer};

// The preview's lines as the display screen writes them, with sample data, each colour
// holding to the next.
std::vector<Stretch> preview_stretches() {
  std::vector<Stretch> stretches;
  std::optional<Slot> colour;
  int row = 0;
  for (const std::span<const layout::LinePieces> lines : preview_lines) {
    for (const layout::LinePieces pieces : lines) {
      stretches.push_back({++row, 1, colour, {}});
      for (const layout::Piece& piece : pieces) {
        const Stretch& last = stretches.back();
        const int column = last.column + static_cast<int>(last.text.size());
        if (const auto* slot = std::get_if<Slot>(&piece)) {
          stretches.push_back({row, column, colour = *slot, {}});
        } else if (std::holds_alternative<layout::FixedColour>(piece)) {
          stretches.push_back({row, column, colour = std::nullopt, {}});
        } else if (!layout::append_fixed_text(stretches.back().text, piece)) {
          stretches.back().text += sample_text(std::get<Field>(piece));
        }
      }
    }
  }
  return stretches;
}

// The elements that D, U, L and R select from each element, in slot order.
struct SlotMoves {
  Slot slot;
  Moves moves;
};
constexpr SlotMoves slot_moves[] = {
    {banner_name, {update_last, row_rank, row_title, banner_presents}},
    {banner_presents, {update_last, row_title, banner_name, banner_product}},
    {banner_product, {update_last, row_title, banner_presents, update_last}},
    {update_last, {frame, banner_name, banner_product, update_word}},
    {update_word, {frame, banner_name, update_last, update_date}},
    {update_date, {frame, banner_name, update_word, update_at}},
    {update_at, {frame, banner_name, update_date, update_time}},
    {update_time, {frame, banner_name, update_at, frame}},
    {frame, {head_rank, update_last, update_time, head_rank}},
    {head_rank, {row_rank, frame, frame, head_name}},
    {head_name, {row_rank, frame, head_rank, head_points}},
    {head_points, {row_rank, frame, head_name, head_title}},
    {head_title, {row_rank, frame, head_points, row_rank}},
    {row_rank, {banner_name, head_rank, head_title, row_name}},
    {row_name, {banner_name, head_rank, row_rank, row_points}},
    {row_points, {banner_name, head_rank, row_name, row_title}},
    {row_title, {banner_name, head_rank, row_points, banner_name}},
};
static_assert(in_slot_order(slot_moves));

constexpr Moves moves_of(Slot slot) { return slot_moves[slot_number(slot) - 1].moves; }

// The position of a key here is its index into an element's moves, so both must keep the same
// order.
constexpr std::string_view move_keys = "DULR";

struct Preview {
  std::vector<Stretch> stretches;
  BySlot<Element> elements{};
  std::vector<FramePiece> frame_pieces{};
};

// Each slot's stretch is its element: the text without the blanks around it, a marker
// just before and just after it. The frame's stretches, trimmed, are its pieces; its
// one marker stands two columns right of the end of its first.
Preview built_preview() {
  Preview preview{.stretches = preview_stretches()};
  for (const Stretch& stretch : preview.stretches) {
    const std::size_t lead = stretch.text.find_first_not_of(' ');
    if (!stretch.slot || lead == std::string::npos) continue;
    const std::string_view text =
        std::string_view(stretch.text).substr(lead, stretch.text.find_last_not_of(' ') + 1 - lead);
    const int column = stretch.column + static_cast<int>(lead);
    if (stretch.slot == frame) {
      preview.frame_pieces.push_back({stretch.row, column, text});
    } else {
      preview.elements[*stretch.slot] = {.slot = *stretch.slot,
                                         .row = stretch.row,
                                         .right_pointing_marker_column = column - 1,
                                         .left_pointing_marker_column = column + static_cast<int>(text.size()),
                                         .text_column = column,
                                         .text = text,
                                         .moves = moves_of(*stretch.slot)};
    }
  }
  const FramePiece& first = preview.frame_pieces.front();
  preview.elements[frame] = {.slot = frame,
                             .row = first.row,
                             .left_pointing_marker_column = first.column + static_cast<int>(first.text.size()) + 1,
                             .moves = moves_of(frame)};
  return preview;
}

const Preview& preview() {
  static const Preview built = built_preview();
  return built;
}

}  // namespace

const Element& element(Slot slot) { return preview().elements[slot]; }

std::optional<Slot> move_target(Slot from, std::string_view upper_key) {
  if (upper_key.size() != 1) return std::nullopt;
  const auto position = move_keys.find(upper_key);
  if (position == std::string_view::npos) return std::nullopt;
  return element(from).moves[position];
}

std::span<const FramePiece> frame_pieces() { return preview().frame_pieces; }

int preview_rows() {
  int last = 0;
  for (const Element& shown : preview().elements.values) last = std::max(last, shown.row);
  for (const FramePiece& piece : frame_pieces()) last = std::max(last, piece.row);
  return last;
}

}  // namespace cst
