/*
 * Checks the size limits with invented sizes and the terminal test with descriptors that are no
 * terminals, so no real one is needed.
 */
#include "console/terminal_device.h"

#include <gtest/gtest.h>

#include "console/test_support/test_descriptors.h"

namespace cst {
namespace {

TEST(TerminalDevice, ADrawingNeedsAtLeast80ColumnsAnd24Rows) {
  // Each limit is missed by one in turn. TerminalSize takes rows first while the message names
  // columns first, so {23, 80} reads as 80 x 23.
  const struct {
    std::optional<TerminalSize> size;
    std::optional<std::string> refusal;
  } cases[] = {
      {TerminalSize{24, 80}, std::nullopt},
      {TerminalSize{50, 132}, std::nullopt},
      {TerminalSize{23, 80}, "colorcst needs a terminal of at least 80 columns and 24 rows; this one has 80 x 23.\n"},
      {TerminalSize{24, 79}, "colorcst needs a terminal of at least 80 columns and 24 rows; this one has 79 x 24.\n"},
      {std::nullopt,
       "colorcst needs a terminal of at least 80 columns and 24 rows; standard output is not a terminal.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal.value_or("fits"));
    EXPECT_EQ(size_refusal("colorcst", c.size), c.refusal);
  }
}

// Windows' C library counts the NUL device as a terminal; a console is one.
TEST(TerminalDevice, TheNullDeviceAndAPipeAreNoTerminals) {
  const test::TestDescriptors descriptors;
  for (const int fd : {descriptors.null_device, descriptors.pipe_read, descriptors.pipe_write}) {
    SCOPED_TRACE(fd);
    EXPECT_FALSE(is_terminal(fd));
    // It must be nothing, not the default size that a terminal without a reported size gets.
    EXPECT_EQ(terminal_size(fd), std::nullopt);
  }
}

}  // namespace
}  // namespace cst
