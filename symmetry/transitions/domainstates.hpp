// The domain states of a symmetry descent G > F (International Tables
// Vol. D, section 3.4.2): one per left coset g F, each with the symmetry
// g F g^-1 and the operations g that map domain state 1 onto it.
#pragma once

#include <cstddef>
#include <vector>

#include "groups/finitegroup.hpp"

namespace ombrivax {

struct DomainState {
  // The left coset g F: every operation of G that maps domain state 1 onto
  // this one, the representative g first (the earliest in the group's
  // order, the identity for state 1), then the others in the group's order.
  std::vector<std::size_t> coset;
  OperationSet group;  // g F g^-1, its symmetry
};

// n = |G| / |F| states: state 1 is F itself, the others in the order of
// their representatives. Throws Error when f is not a subgroup.
std::vector<DomainState> DomainStates(const GroupTable& table, OperationSet f);

}  // namespace ombrivax
