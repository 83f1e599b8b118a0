// What elastic writes of the waves along a direction beyond their phase
// velocities, and how it reads the piezoelectric tensors beside C.
#pragma once

#include <optional>

#include "commands/numeric_text.hpp"
#include "numerical/elastic.hpp"

namespace ombrivax::commands {

// The heading of the branches' lines, once before the directions.
void WriteWaveHeading(bool stiffened);
// Each branch's polarization, energy velocity and power-flow angle along
// w.direction, then the stiffened branches when there are any.
void WriteWaveDetails(const WaveVelocities& w);

// --piezoelectric FILE (e_iL, C/m^2) with --dielectric FILE (eps^S_ij /
// eps0), read in the form of --group's point group when it is given; none
// without them. UsageError for one without the other, or without --density
// and --direction.
std::optional<PiezoelectricMedium> ReadPiezoelectricOptions(const Args& args, const FrameOptions& frame);

}  // namespace ombrivax::commands
