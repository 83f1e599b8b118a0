// The walls of domain pairs at given values of the spontaneous strain: the
// explicit normals of the compatible walls (J. Sapriel, Phys. Rev. B 12,
// 5128 (1975): D_ij x_i x_j = 0 in the wall, D = u(Sj) - u(S1)) and the
// disorientation of the two states across a wall (International Tables Vol.
// D, ch. 3.4; Sapriel 1975). Across a coherent wall of normal n the
// displacement gradient jumps by a n^T with D = (a n^T + n a^T) / 2, so the
// lattice of Sj is turned against that of S1 by the antisymmetric part,
// (n x a) / 2: for eigenvalues l1 < 0 = l2 < l3 of D, |a| = l3 - l1 and
// a . n = l1 + l3, an angle of sqrt(-l1 l3) radians about the eigenvector
// of l2, to first order in the strain.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "numerical/linalg.hpp"
#include "transitions/domainpairs.hpp"

namespace ombrivax {

// "u11=0.01,u22=-0.01" (or separated by spaces or semicolons): each NAME=NUMBER
// once. Throws Error, naming the strain parameter, for anything else.
std::vector<StrainValue> ParseStrainValues(std::string_view text);

// The walls for D (Cartesian, dimensionless), with (hkl) in G's axes of unit
// lengths (hexagonal or not), as the exact walls are given.
WallsAtStrain WallsForDifference(const RealMatrix3& d, bool hexagonal);

// Each class's at_strain and the report's strain, for the values of S1's
// free strain components (0 for those not given). Throws Error for a name
// that is none of them, a value that is not finite or beyond 1 in size (a
// spontaneous strain is small: the disorientation is to first order).
void ApplyStrainValues(DomainPairsReport& report, const std::vector<StrainValue>& values);

// The smallest integers (at most `most` in size) along v to 1e-6 of its
// direction, the first nonzero positive; none when v has no such ratios.
std::optional<Row3i> SmallIndices(const Vector3& v, int most = 12);

}  // namespace ombrivax
