#pragma once
// The rank line, one ranked user in RANK.DAT and, sorted, in RANK2.DAT: the name filled
// with blanks to 25 columns, the points text in columns 26 to 31, a blank, and the rank
// title from column 33 to the end of the line.

#include <cstddef>
#include <string>
#include <string_view>

namespace cst {

inline constexpr char rank_file_name[] = "RANK.DAT";
inline constexpr char sorted_rank_file_name[] = "RANK2.DAT";

inline constexpr std::size_t rank_name_width = 25;
inline constexpr std::size_t rank_points_width = 6;
// Columns counted from 1, as SORT counts them.
inline constexpr std::size_t rank_points_column = rank_name_width + 1;
inline constexpr std::size_t rank_title_column = rank_points_column + rank_points_width + 1;

// What the command interpreter does with the files: sorts the rank lines by their text
// from the points on, largest first, and deletes the two files at the end of the run.
inline const std::string sort_command = "SORT /R /+" + std::to_string(rank_points_column) + " <" +
                                        rank_file_name + " >" + sorted_rank_file_name;
inline const std::string delete_rank_command = std::string("DEL ") + rank_file_name;
inline const std::string delete_sorted_rank_command = std::string("DEL ") + sorted_rank_file_name;

// The name as the rank line shows it is its first 25 characters, every control byte a
// blank. A name holding a line end or Ctrl-Z can so never split the rank line or end
// RANK2.DAT, nor send ESC or BEL on to callers.

// Whether the name as shown, without the blanks at its end, is `trimmed` (a text with no
// blank at its end), compared without making the shown name.
bool shows_as(std::string_view name, std::string_view trimmed);

// The rank line without its line end: the shown name filled to 25 characters, the
// points text, a blank and the title.
void make_rank_line(std::string& line, std::string_view name, std::string_view points_text,
                    std::string_view title);

// The fields of a rank line read back, views into it. A line cut short (RANK2.DAT edited
// by hand) gives less of a field, or nothing.
struct RankLineFields {
  std::string_view name;                 // as filled to 25 characters
  std::string_view points;               // the points text
  std::string_view separator_and_title;  // the blank before the title, then the title
};
RankLineFields read_rank_line(std::string_view line);

}  // namespace cst
