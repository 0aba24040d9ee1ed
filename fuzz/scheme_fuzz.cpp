// COLORCST.DAT from the input, read as both programs read it: the ranking's colour
// codes; the editor's values, its preview and a step of every colour each way. The
// values written back must read again as their written forms.

#include <string>

#include "common/board/colour_codes.h"
#include "common/board/scheme.h"
#include "common/system/failure.h"
#include "common/text/number.h"
#include "console/screen.h"
#include "editor/colours.h"
#include "editor/preview.h"
#include "editor/stepping.h"
#include "fuzz/fuzz_support.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

void edit(EditorState& state) {
  Screen screen;
  fuzz::attempt([&] { draw_preview(screen, state.colours); });
  for (const Slot slot : all_slots) {
    state.selected = slot;
    fuzz::attempt([&] { step_colour(screen, state, step_forward); });
    fuzz::attempt([&] { step_colour(screen, state, step_backward); });
  }
}

void check_written_scheme(const BySlot<float>& values) {
  write_scheme(values);
  const BySlot<std::string> entries = read_scheme();
  for (const Slot slot : all_slots) {
    fuzz::require(entries[slot] == bare_single_decimal_form(values[slot]),
                  "a written colour reads again as its form");
  }
}

}  // namespace
}  // namespace cst

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cst::fuzz::InPrivateDirectory inside;
  cst::test::write_bytes(cst::scheme_file_name, std::string(cst::fuzz::text_of(data, size)));
  cst::EditorState state;
  try {
    for (const std::string& entry : cst::read_scheme().values) cst::colour_code(entry);
    state.colours = cst::load_colours().value();
  } catch (const cst::Failure&) {
    return 0;
  }
  cst::edit(state);
  cst::check_written_scheme(state.colours);
  return 0;
}
