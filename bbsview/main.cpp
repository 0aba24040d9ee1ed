// bbsview: shows a display-screen file as a caller of the board sees it, or writes it
// as ANSI art, as a web page or as plain text.

#include <cstdio>
#include <new>

#include "bbsview/options.h"
#include "bbsview/view.h"
#include "common/system/failure.h"
#include "common/system/signal_exit.h"

namespace {

void report(const cst::Failure& failure) { std::fprintf(stderr, "bbsview: %s\n", failure.what()); }

}  // namespace

int main(int argc, char** argv) {
  const cst::ViewOptions options = cst::read_options(argc, argv);
  cst::handle_leaving_signals(cst::leave_on_signal);  // removes the temporary file of -o
  try {
    cst::view_screen(options);
    return 0;
  } catch (const cst::Failure& failure) {
    report(failure);
  } catch (const std::bad_alloc&) {
    report(cst::Failure(cst::message::out_of_memory, "viewing " + options.path));
  }
  return 1;
}
