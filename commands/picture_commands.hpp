// What stereogram gives both front ends.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "commands/command.hpp"
#include "tensors/units.hpp"
#include "numerical/wave_sections.hpp"
#include "pictures/canvas.hpp"

namespace ombrivax::commands {

// stereogram --classes: the symmetry elements (or with `positions` the
// general positions) of the 32 classes on one sheet.
Drawing ClassesSheet(bool positions);

// The picture to standard output (SVG only) or to -o FILE in the format of
// its extension, at --size (default 800 pixels wide) and a PNG at --dpi.
void WritePicture(const Args& args, const Drawing& drawing);

// The stiffness C_IJ in GPa of a stiffness or compliance t (all 81
// components) given in `unit` (S in its inverse); Error for another type, a
// magnitude no crystal has in the unit, a singular compliance.
Matrix6 StiffnessInGigapascals(const TensorType& type, const std::vector<double>& t, const StressUnit& unit);
// The sections of the slowness or group-velocity sheets of C (GPa) by the
// planes, each its normal and label. UsageError for no plane.
Drawing WaveSectionsPicture(const Matrix6& c, double density, WaveSurface surface,
                            const std::vector<std::pair<Vector3, std::string>>& planes);

// surface --property slowness or group-velocity: the sections of the three
// sheets of the stiffness (or compliance) FILE of `type`.
int RunWaveSections(const Args& args, const TensorType& type, WaveSurface surface);

}  // namespace ombrivax::commands
