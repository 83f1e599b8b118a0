// Wigner's co-representations of a magnetic point group (spinless: time
// reversal squares to the identity), derived from the irreducible
// representations of its unitary part H, the operations without time
// reversal.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "representations/charactertable.hpp"
#include "magnetic/magneticgroup.hpp"

namespace ombrivax {

// E. P. Wigner, Group Theory (1959), chapter 26; C. J. Bradley and
// A. P. Cracknell, The Mathematical Theory of Symmetry in Solids (1972),
// section 7.3: for a representation D of H and the operations a of the group
// that carry time reversal, (1/|H|) sum_a chi(a^2) is
// +1 (type a: one co-representation of the same dimension),
// -1 (type b: D taken twice, of twice the dimension), or
//  0 (type c: D joined with its partner h -> D(a0^-1 h a0)*, which differs
//     from it, into one of twice the dimension).
enum class WignerType { kA, kB, kC };

// "a", "b", "c".
const char* WignerTypeName(WignerType type);

struct CoRepresentation {
  std::string label;  // H's label; for type c the two joined, "A2+B2", or the pair's real label ("E" for 1E+2E)
  WignerType type = WignerType::kA;
  int dimension = 1;
  std::vector<std::size_t> irreps;  // of H's table: the one it comes from, or the two of type c
  Character characters;             // on H's classes: of its restriction to H
};

struct CoRepresentationTable {
  CharacterTable unitary;  // H: the group itself for a grey group
  std::vector<CoRepresentation> corepresentations;  // in the order of H's rows, each once
};

// Throws Error for a group without time reversal (an ordinary group).
CoRepresentationTable MakeCoRepresentationTable(const MagneticPointGroup& group);

}  // namespace ombrivax
