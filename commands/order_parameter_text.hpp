// The order-parameter part of the species report as text: the active
// representation of G, the order parameter in every domain state, its
// lowest-degree couplings to the polarization and the strain, the Landau
// condition, and the correlation of the representations of G with those of F.
#pragma once

#include "transitions/landaureport.hpp"
#include "transitions/magneticlandau.hpp"

namespace ombrivax::commands {

void WriteLandauReport(const LandauReport& report);

// The same for a magnetic descent: the active co-representation of G1',
// its couplings to the magnetization, the polarization and the strain, and
// the Landau condition.
void WriteMagneticLandauReport(const MagneticLandauReport& report, bool polar, bool magnetic);

}  // namespace ombrivax::commands
