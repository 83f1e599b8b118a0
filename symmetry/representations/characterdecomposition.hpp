// A character written as a sum of representations, over the real numbers
// where it can be.
#pragma once

#include <string>
#include <vector>

#include "representations/charactertable.hpp"

namespace ombrivax {

struct DecompositionTerm {
  std::string label;
  int multiplicity = 0;
};

struct CharacterDecomposition {
  bool physical = true;                // over the physically irreducible representations, else the irreducible ones
  std::vector<std::string> labels;     // of every representation of the table it is taken over
  std::vector<int> multiplicities;     // one per label

  // The representations that occur, in the table's order.
  std::vector<DecompositionTerm> Terms() const;
  // "2 A1g + Eg", "0" (DecompositionText).
  std::string Text() const;
};

// A real character into the physically irreducible representations, a
// complex one into the irreducible ones (a product with one row of a
// complex-conjugate pair). Throws Error as IrrepMultiplicities.
CharacterDecomposition DecomposeCharacter(const CharacterTable& table, const Character& chi);

}  // namespace ombrivax
