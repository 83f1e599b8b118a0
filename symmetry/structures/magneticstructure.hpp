// The magnetic space group of a structure with moments, from spglib's
// magnetic symmetry search, and its magnetic point group in the frame of the
// crystal's standard setting.
#pragma once

#include <string>

#include "structures/cifinput.hpp"
#include "structures/crystal.hpp"
#include "structures/structure.hpp"

namespace ombrivax {

// `nuclear` is the point group of the atoms in the standard setting, which
// x_s = p x takes the file's cell to; `translations` the crystal's within
// the file's cell.
MagneticReport FindMagneticGroup(const CifInput& in, const CellContents& cell, const PointGroup& nuclear,
                                 const RealMatrix3& p, const std::vector<Vector3>& translations, double tolerance,
                                 const std::string& source);

// The BNS symbol of a magnetic space group of type III from the symbol of
// its family space group F ("R-3c") and its magnetic point group's symbol in
// the same setting ("-3'm'1"): F's symbol with the primes of the parts at
// their positions ("R-3'c'"). Empty when the parts do not line up.
std::string PrimedSpaceGroupSymbol(const std::string& space_group, const std::string& magnetic_point_group);

}  // namespace ombrivax
