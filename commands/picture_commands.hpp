// What stereogram gives both front ends.
#pragma once

#include "commands/command.hpp"
#include "numerical/wave_sections.hpp"
#include "pictures/canvas.hpp"

namespace ombrivax::commands {

// stereogram --classes: the symmetry elements (or with `positions` the
// general positions) of the 32 classes on one sheet.
Drawing ClassesSheet(bool positions);

// The picture to standard output (SVG only) or to -o FILE in the format of
// its extension, at --size (default 800 pixels wide) and a PNG at --dpi.
void WritePicture(const Args& args, const Drawing& drawing);

// surface --property slowness or group-velocity: the sections of the three
// sheets of the stiffness (or compliance) FILE of `type`.
int RunWaveSections(const Args& args, const TensorType& type, WaveSurface surface);

}  // namespace ombrivax::commands
