// Spectroscopic selection rules of a point group: which representations a
// vibration (or any excitation) must transform as to be seen.
#pragma once

#include "representations/charactertable.hpp"

namespace ombrivax {

struct SelectionRules {
  bool infrared = false;     // occurs in the polar vector V (the dipole moment)
  bool raman = false;        // occurs in [V2], the symmetric rank 2 tensor (the polarisability)
  bool hyper_raman = false;  // occurs in V[V2], the first hyperpolarisability beta_ijk = beta_ikj
  bool Silent() const { return !infrared && !raman; }
};

// The rules for a representation with the given (irreducible) character.
SelectionRules RulesOf(const CharacterTable& table, const Character& irreducible);

// The characters of V, [V2] and V[V2] on the table's classes.
Character PolarVectorCharacter(const CharacterTable& table);
Character PolarisabilityCharacter(const CharacterTable& table);
Character HyperpolarisabilityCharacter(const CharacterTable& table);

}  // namespace ombrivax
