// The BNS and OG symbols of the 1,651 magnetic space-group types, derived
// from spglib's magnetic database (its numbers and its operations in the
// BNS setting, after H. T. Stokes and B. J. Campbell's tables), which has
// no symbols of its own in Debian's spglib 2.0.2.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace ombrivax {

struct MagneticSymbols {
  std::string bns;  // "C_c2/c", "R-3'c'"; empty when the parts do not line up
  std::string og;   // types I to III: the BNS symbol (the two coincide); type IV: empty (not derived)
};

// By the type's UNI number, 1 to 1,651. Type I: the family group's short
// Hermann-Mauguin symbol F; type II: F1'; type III: F with the primes of the
// magnetic point group at their positions; type IV: F's lattice letter with
// the anti-translation's letter as subscript (P_I4/mnc: t0 = (1/2, 1/2, 1/2)
// of P4/mnc), F being the group of the operations without time reversal.
MagneticSymbols MagneticSpaceGroupSymbols(int uni_number);

// The subscript of a type-IV BNS lattice from its family group's lattice
// letter ('P', 'A', 'C', 'I', 'F', 'R'), whether it is triclinic, and the
// anti-translation t0 (fractional, in the BNS cell) with the centrings:
// a, b, c for one half along that axis, A, B, C for two (the letter of the
// axis without), I for three; of the representatives of t0 modulo the
// centrings the one with fewest halves, then the first letter; S for the
// triclinic and the face-centred lattices, I for the rhombohedral.
char AntiTranslationLetter(char lattice, bool triclinic, const std::array<double, 3>& t0,
                           const std::vector<std::array<double, 3>>& centrings);

}  // namespace ombrivax
