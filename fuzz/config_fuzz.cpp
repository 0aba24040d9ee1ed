// MORCST.CFG from the input, read as the ranking reads it; then every value a run takes
// from it: the weights and points, each title row's threshold and level, the promotion, and a display screen of a few rank lines in pages of the
// configured length.

#include <string>

#include "common/system/failure.h"
#include "common/text/number.h"
#include "fuzz/fuzz_support.h"
#include "ranker/config.h"
#include "ranker/display_screen.h"
#include "ranker/points.h"
#include "ranker/promotion.h"
#include "ranker/rank_line.h"
#include "ranker/title_lookup.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

// The title of points at, below and above each row's threshold, and the row's level.
void use_title_row(const Config& config, const TitleRow& row) {
  const float threshold = single_precision(row.threshold);
  for (const float points : {threshold, threshold - 1, threshold + 1}) title_row_for(points, config.titles);
  fit_16_bit(row.level, "storing a level");
}

void write_screen(RunState& state) {
  // The screen stays in the private directory.
  std::erase_if(state.config.screen_path, [](char c) { return c == '/' || c == '\\'; });
  state.files.screen = screen_file_name(state.config);
  test::write_bytes(sorted_rank_file_name,
                    "Night Owl                000658 Veteran\r\n"
                    "Rusty Nail               000100 Regular\r\n"
                    "Guest                    0000-5 Newcomer\r\n");
  LineReader sorted(sorted_rank_file_name);
  write_display_screen(state, sorted, [] { return DateTime{"01-02-1993", "12:34:56"}; });
}

void use_config(RunState& state) {
  fuzz::attempt([&] { points_text(points({1, 100, 10000, -5}, state.config.weights)); });
  for (const TitleRow& row : state.config.titles) fuzz::attempt([&] { use_title_row(state.config, row); });
  if (promotion_configured(state.config)) {
    fuzz::attempt([&] { fit_16_bit(*state.config.top_user_level, "promoting"); });
  }
  fuzz::attempt([&] { write_screen(state); });
}

}  // namespace
}  // namespace cst

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cst::fuzz::InPrivateDirectory inside;
  cst::test::write_bytes(cst::config_file_name, std::string(cst::fuzz::text_of(data, size)));
  cst::RunState state;
  try {
    state.config = cst::read_config();
  } catch (const cst::Failure&) {
    return 0;
  }
  cst::use_config(state);
  return 0;
}
