/*
 * Describes the sample preview in two tables built at compile time: one element per colour slot,
 * with its text, place, marker columns and moves, and one list of the pieces that make up the
 * frame. Text columns are worked out from the layout constants and the lengths of the sample
 * texts, so a longer sample pushes along whatever follows it on its line. Element lookup is by
 * slot number, key moves go through that lookup, and the row count is taken from both tables.
 * Nothing here changes at run time, so the returned references and spans stay valid throughout and
 * calls need no order.
 */
#include "editor/elements.h"

#include <algorithm>
#include <cstddef>

namespace cst {

namespace {

using layout::cell_column;
using layout::field_column;
using layout::heading;
using layout::TableCell;
using Moves = std::array<Slot, 4>;

// The sample board; the title field of a rank line starts with a blank.
constexpr std::string_view sample_bbs_name = "Sandhillgrove";
constexpr std::string_view sample_date = "12-13-1993";
constexpr std::string_view sample_time = "00:06:37";
constexpr std::string_view sample_rank = "1";
constexpr std::string_view sample_name = "Brindlewhistle";
constexpr std::string_view sample_points = "658";
constexpr std::string_view sample_title_field = " Emerald";

constexpr int width(std::string_view text) { return static_cast<int>(text.size()); }

// Where the texts of the banner and of the update line begin, each after the one before.
constexpr int bbs_name_column = 1 + static_cast<int>(layout::banner_indent(sample_bbs_name.size()));
// The 13 letters of the board name start at column 19, so this is 32. The ten characters of the
// next text, its blanks included, then put the product at 42.
constexpr int presents_column = bbs_name_column + width(sample_bbs_name);
constexpr int product_column = presents_column + width(layout::presents);
constexpr int last_column = 1 + static_cast<int>(layout::update_indent);
constexpr int update_column = last_column + width(layout::last);
constexpr int date_column = update_column + width(layout::update);
constexpr int at_column = date_column + width(sample_date);
constexpr int time_column = at_column + width(layout::at);

// Where a number right-aligned in a table cell begins.
constexpr int right_aligned(TableCell cell, std::string_view number) {
  // Keeps the last digit in place whatever the length: in the points cell "658" begins at column
  // 43 and ends at 45, where a single digit would stand alone.
  return field_column(cell) + static_cast<int>(layout::number_width) - width(number);
}

// The element of a text that the display screen shows from `column`: the text without
// the blanks around it, a marker just before and just after it.
constexpr Element text_element(Slot slot, int row, int column, std::string_view shown,
                               Moves moves) {
  // For " Emerald" printed from column 48, lead is 1, the text starts at 49 and the markers stand
  // at 48 and 56. The text must hold a character other than a blank: for a blank one the search
  // finds nothing and substr throws, which stops compilation of the constexpr table.
  const std::size_t lead = shown.find_first_not_of(' ');
  const std::string_view text = shown.substr(lead, shown.find_last_not_of(' ') + 1 - lead);
  const int text_column = column + static_cast<int>(lead);
  return {slot, row, text_column - 1, text_column + width(text), text_column, text, moves};
}

// The frame's one marker stands two columns right of its top-right corner.
constexpr Element frame_element(Moves moves) {
  // A first marker column of 0 makes the marker drawing skip the left arrow. The text stays empty
  // because the frame is drawn from its pieces instead.
  return {frame, layout::table_top_line, 0, layout::table_width + 2, 0, "", moves};
}

using enum layout::HeaderLine;
using enum layout::TableCell;
constexpr int row_line = layout::first_row_line;

// R walks through the slots in order and wraps from the last to the first, and L is the exact
// reverse. D and U go from line to line, wrapping between banner and table row, and mostly land on
// the first element of the line they reach; U from the banner's second and third texts goes to
// row_title instead. A new element has to be linked into its neighbours' moves as well as its own.
constexpr std::array<Element, slot_count> elements = {{
    // slot, row, column and the text shown there; D, U, L and R
    text_element(banner_name, banner_line, bbs_name_column, sample_bbs_name,
                 {update_last, row_rank, row_title, banner_presents}),
    text_element(banner_presents, banner_line, presents_column, layout::presents,
                 {update_last, row_title, banner_name, banner_product}),
    text_element(banner_product, banner_line, product_column, layout::product,
                 {update_last, row_title, banner_presents, update_last}),
    text_element(update_last, update_line, last_column, layout::last,
                 {frame, banner_name, banner_product, update_word}),
    text_element(update_word, update_line, update_column, layout::update,
                 {frame, banner_name, update_last, update_date}),
    text_element(update_date, update_line, date_column, sample_date,
                 {frame, banner_name, update_word, update_at}),
    text_element(update_at, update_line, at_column, layout::at,
                 {frame, banner_name, update_date, update_time}),
    text_element(update_time, update_line, time_column, sample_time,
                 {frame, banner_name, update_at, frame}),
    frame_element({head_rank, update_last, update_time, head_rank}),
    text_element(head_rank, heading_line, cell_column(rank_cell), heading(rank_cell),
                 {row_rank, frame, frame, head_name}),
    text_element(head_name, heading_line, cell_column(name_cell), heading(name_cell),
                 {row_rank, frame, head_rank, head_points}),
    text_element(head_points, heading_line, cell_column(points_cell), heading(points_cell),
                 {row_rank, frame, head_name, head_title}),
    text_element(head_title, heading_line, cell_column(title_cell), heading(title_cell),
                 {row_rank, frame, head_points, row_rank}),
    text_element(row_rank, row_line, right_aligned(rank_cell, sample_rank), sample_rank,
                 {banner_name, head_rank, head_title, row_name}),
    text_element(row_name, row_line, field_column(name_cell), sample_name,
                 {banner_name, head_rank, row_rank, row_points}),
    text_element(row_points, row_line, right_aligned(points_cell, sample_points), sample_points,
                 {banner_name, head_rank, row_name, row_title}),
    text_element(row_title, row_line, field_column(title_cell), sample_title_field,
                 {banner_name, head_rank, row_points, banner_name}),
}};
// Lookup uses the position in the table and not the slot field, so an entry out of order would
// give one slot another's text and moves.
static_assert(in_slot_order(elements));

// The position of a key here is its index into an element's moves, so both must keep the same
// order.
constexpr std::string_view move_keys = "DULR";

// The frame's rows: a rule, or (without one) a bar at each bar column.
struct FrameRow {
  int row;
  // Empty means that the row gets bars; both the counting and the filling below decide by this.
  std::string_view rule;
};
constexpr FrameRow frame_rows[] = {
    {table_top_line, layout::top_rule},
    {heading_line, {}},
    {heading_rule_line, layout::middle_rule},
    {row_line, {}},
    {row_line + 1, layout::bottom_rule},  // under the preview's one table row
};

// Counted in a pass of its own because the array needs its size as a constant: three rules and two
// rows of five bars make 13 pieces.
constexpr std::size_t frame_piece_count = [] {
  std::size_t count = 0;
  for (const FrameRow& frame_row : frame_rows)
    count += frame_row.rule.empty() ? layout::bar_columns.size() : 1;
  return count;
}();

// Must split rows into pieces exactly as the count does, or the array would overflow or keep empty
// entries at its end. The order of frame_rows and bar_columns carries over to the result.
constexpr auto frame_piece_table = [] {
  std::array<FramePiece, frame_piece_count> pieces{};
  std::size_t next = 0;
  for (const FrameRow& frame_row : frame_rows) {
    if (!frame_row.rule.empty()) {
      pieces[next++] = {frame_row.row, 1, frame_row.rule};
      continue;
    }
    for (const int column : layout::bar_columns) pieces[next++] = {frame_row.row, column, layout::bar};
  }
  return pieces;
}();

}  // namespace

// Slots count from 1 and the array from 0; slot must lie in 1 to slot_count.
const Element& element(int slot) { return elements[static_cast<std::size_t>(slot - 1)]; }

std::optional<int> move_target(int from, std::string_view upper_key) {
  // The search below looks for a substring, so without this check an empty key would match at 0
  // and act as D, and "UL" would act as U.
  if (upper_key.size() != 1) return std::nullopt;
  const auto position = move_keys.find(upper_key);
  if (position == std::string_view::npos) return std::nullopt;
  return element(from).moves[position];
}

std::span<const FramePiece> frame_pieces() { return frame_piece_table; }

// Both tables are needed: the lowest element stands on row 7, but the frame's bottom rule is on
// row 8.
int preview_rows() {
  int last = 0;
  for (const Element& shown : elements) last = std::max(last, shown.row);
  for (const FramePiece& piece : frame_piece_table) last = std::max(last, piece.row);
  return last;
}

}  // namespace cst
