#pragma once
// The colours that a VGA card shows for the sixteen DOS text colours, as 0xRRGGBB: light
// cyan (11) is 55FFFF and brown (6) AA5500, which a terminal's 16 base colours need not
// be (xterm shows 00FFFF and has no brown).

#include <array>
#include <cstdint>

namespace cst {

inline constexpr std::array<std::uint32_t, 16> vga_palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace cst
