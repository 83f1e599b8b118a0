// What stereogram gives both front ends.
#pragma once

#include "pictures/canvas.hpp"

namespace ombrivax::commands {

// stereogram --classes: the symmetry elements (or with `positions` the
// general positions) of the 32 classes on one sheet.
Drawing ClassesSheet(bool positions);

}  // namespace ombrivax::commands
