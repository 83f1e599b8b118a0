// The functions that transform as each physically irreducible representation,
// as character tables list them beside the rows.
#pragma once

#include <string>
#include <vector>

#include "representations/charactertable.hpp"

namespace ombrivax {

// Sets of partner functions, each a list of functions that together carry one
// copy of the representation ("(x, y)" is one set of two): UTF-8 text.
using PartnerSets = std::vector<std::vector<std::string>>;

struct BasisFunctions {
  PartnerSets linear;     // x, y, z
  PartnerSets rotations;  // Rx, Ry, Rz: the axial vector
  PartnerSets quadratic;  // x², xy, ...: the symmetric rank 2 tensor
};

// One entry per physically irreducible representation of the table. The
// functions transform as f(r) -> f(R^-1 r) under the Cartesian matrix R of
// each operation. Within the functions of a representation the sets are
// chosen as the tables choose them: from a list of simple functions in order
// (x²+y², z², x²-y², xy, xz, yz about a principal axis z of order 3 or more;
// x²+y²+z², 2z²-x²-y², x²-y², xy, xz, yz in the cubic groups; x², y², z²,
// xy, xz, yz otherwise), each that transforms as the representation and
// whose images under the group span one copy of it starts a set, whose
// partners are again taken from the list where they can be. Functions the
// list cannot give (an axis off x, y and z) are the projections of its
// members.
std::vector<BasisFunctions> PhysicalBasisFunctions(const CharacterTable& table);

// "(x, y), (Rx, Ry)": the sets, those of more than one function in brackets.
std::string PartnerSetsText(const PartnerSets& sets);

}  // namespace ombrivax
