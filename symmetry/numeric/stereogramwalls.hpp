// The walls between two domain states on the stereogram of G: each W wall,
// whose orientation symmetry fixes, as the great circle of its plane; walls
// of any orientation and S walls, which turn with the values of the strain,
// in words.
#pragma once

#include <cstddef>

#include "domainpairs.hpp"
#include "frame.hpp"
#include "stereogram.hpp"

namespace ombrivax {

// The class of domain pairs that the pair {S1, Sj} shows (j from 1). Throws
// Error naming the j of every class when j shows none.
const DomainPairClass& GetDomainPairClass(const DomainPairsReport& pairs, std::size_t j);

// Adds the walls of the class to the report, the normals of W walls in the
// lattice's Cartesian axes.
void AddDomainWalls(StereogramReport& report, const DomainPairClass& pair, const Lattice& lattice);

}  // namespace ombrivax
