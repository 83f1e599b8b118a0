#include "representations/characterdecomposition.hpp"

#include <algorithm>

namespace ombrivax {

std::vector<DecompositionTerm> CharacterDecomposition::Terms() const {
  std::vector<DecompositionTerm> terms;
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (multiplicities[i] > 0) terms.push_back({labels[i], multiplicities[i]});
  return terms;
}

std::string CharacterDecomposition::Text() const { return DecompositionText(labels, multiplicities); }

CharacterDecomposition DecomposeCharacter(const CharacterTable& table, const Character& chi) {
  CharacterDecomposition d;
  d.physical = std::all_of(chi.begin(), chi.end(), [](const Cyclotomic& x) { return x.is_real(); });
  if (d.physical) {
    for (const PhysicalIrrep& p : table.physical) d.labels.push_back(p.label);
    d.multiplicities = PhysicalMultiplicities(table, chi);
  } else {
    for (const Irrep& i : table.irreps) d.labels.push_back(i.label);
    d.multiplicities = IrrepMultiplicities(table, chi);
  }
  return d;
}

}  // namespace ombrivax
