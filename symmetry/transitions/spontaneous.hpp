// A property tensor across the domain states of a descent G > F: the form G
// allows, the form F allows (domain state 1), the components that appear
// spontaneously, and the tensor of every domain state g F g^-1, which is g
// applied to that of domain state 1 (International Tables Vol. D, section
// 3.4.2.3).
#pragma once

#include <cstddef>
#include <vector>

#include "transitions/domainstates.hpp"
#include "transitions/magneticdescent.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax {

// A tensor's components, each a combination of the free components of a form.
using TensorValues = std::vector<std::vector<TensorTerm>>;

struct SpontaneousTensor {
  TensorForm parent;  // allowed by G
  TensorForm state;   // allowed by F: the tensor of domain state 1 in its free components
  // Per domain state, per component: its value in the free components of
  // domain state 1 (state.free).
  std::vector<TensorValues> values;
  // The spontaneous (morphic) components: free in F but not in G, as
  // positions in state.components. Every component free in G is free in F
  // (F's conditions are some of G's), so there are as many as F allows
  // parameters more than G.
  std::vector<std::size_t> spontaneous;
  // The spontaneous part without a basis: the combinations of state.free
  // that vanish for every tensor G allows (u33 - u11 of 4/mmm in m-3m, where
  // "u33" alone would depend on which components are called free), as many
  // as `spontaneous`, one coefficient per component of state.free.
  std::vector<std::vector<Quadratic>> spontaneous_parts;
  // Per domain state, the first domain state with the same tensor.
  std::vector<std::size_t> same_as;
  std::size_t distinct = 0;  // the number of different tensors among the domain states
};

// The spontaneous parts as text, "u33 - u11".
std::vector<std::string> SpontaneousPartTexts(const SpontaneousTensor& s);

// `states` as DomainStates gives them for the descent from the table's group.
SpontaneousTensor SolveSpontaneousTensor(const TensorType& type, const GroupTable& table,
                                         const std::vector<DomainState>& states);

// The same for a magnetic descent from the magnetic group g (in the table's
// operations): with time reversal a time-odd type changes sign.
SpontaneousTensor SolveMagneticSpontaneousTensor(const TensorType& type, const GroupTable& table,
                                                 const MagneticSet& g, const std::vector<MagneticDomainState>& states);

}  // namespace ombrivax
