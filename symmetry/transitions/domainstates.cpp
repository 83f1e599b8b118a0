#include "transitions/domainstates.hpp"

#include "core/error.hpp"

namespace ombrivax {

std::vector<DomainState> DomainStates(const GroupTable& table, OperationSet f) {
  if (Closure(table, f) != f) Fail("the operations of F do not form a group");
  std::vector<DomainState> states;
  OperationSet covered = 0;
  std::vector<std::size_t> order{table.identity};
  for (std::size_t g = 0; g < table.Order(); ++g)
    if (g != table.identity) order.push_back(g);
  for (std::size_t g : order) {
    if (covered & Bit(g)) continue;
    DomainState state;
    OperationSet coset = 0;
    for (std::size_t r : SetMembers(f)) coset |= Bit(table.product[g][r]);
    state.coset = {g};
    for (std::size_t r : SetMembers(coset & ~Bit(g))) state.coset.push_back(r);
    state.group = Conjugate(table, g, f);
    covered |= coset;
    states.push_back(std::move(state));
  }
  return states;
}

}  // namespace ombrivax
