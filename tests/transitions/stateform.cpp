/*
 * Compares coefficients rather than sampled values: each component of state d is expanded in state
 * 1's free components, and the relations in `own` must hold for each of these separately.
 */
#include "tests/transitions/stateform.hpp"

namespace ombrivax::test {

testing::AssertionResult ObeysOwnForm(const SpontaneousTensor& s, std::size_t d, const TensorForm& own) {
  // The coefficient of state 1's free component k in component j of state d.
  const auto coefficient = [&](std::size_t j, std::size_t k) {
    for (const TensorTerm& term : s.values[d][j])
      if (term.free == k) return term.coefficient;
    // A component without a term in k does not depend on it, so its coefficient is zero.
    return Quadratic();
  };
  for (std::size_t j = 0; j < own.components.size(); ++j)
    for (std::size_t k = 0; k < s.state.free.size(); ++k) {
      // own.free turns a term's free index into a component index of state d, whose own expansion
      // is then substituted.
      Quadratic expected;
      for (const TensorTerm& term : own.values[j]) expected += term.coefficient * coefficient(own.free[term.free], k);
      if (coefficient(j, k) != expected)
        return testing::AssertionFailure() << own.components[j].name << " has " << coefficient(j, k).to_string()
                                           << " times free component " << k << " where its relation gives "
                                           << expected.to_string();
    }
  return testing::AssertionSuccess();
}

}  // namespace ombrivax::test
