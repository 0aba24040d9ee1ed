#pragma once
// The editor's colour values: loaded from the scheme, shown as foreground colours.

#include <string>

#include "common/scheme.h"

namespace cst {

// The lenient number of every entry of COLORCST.DAT, with no range test; without the file,
// the sample board's scheme, which a save then writes as a new COLORCST.DAT.
BySlot<float> load_colours();

// The foreground that a colour value is drawn in: rounded to the nearest, a half to
// the even neighbour. Outside 0-31 it fails with "Illegal function call".
int shown_colour(float value, std::string place);

}  // namespace cst
