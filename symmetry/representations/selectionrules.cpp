#include "representations/selectionrules.hpp"

namespace ombrivax {

namespace {

// The trace of R^k for an operation R.
Cyclotomic TraceOfPower(const CharacterTable& table, std::size_t r, int k) {
  Matrix3i m = IdentityMatrix();
  for (int i = 0; i < k; ++i) m = m * table.group.group.operations[r];
  return Cyclotomic(Trace(m));
}

bool Occurs(const CharacterTable& table, const Character& irreducible, const Character& chi) {
  return !InnerProduct(table, chi, irreducible).is_zero();
}

}  // namespace

Character PolarVectorCharacter(const CharacterTable& table) {
  return ClassFunction(table, [&](std::size_t r) { return TraceOfPower(table, r, 1); });
}

Character PolarisabilityCharacter(const CharacterTable& table) {
  // [V2](g) = (chi(g)^2 + chi(g^2)) / 2.
  return ClassFunction(table, [&](std::size_t r) {
    const Cyclotomic chi = TraceOfPower(table, r, 1);
    return (chi * chi + TraceOfPower(table, r, 2)) / Cyclotomic(2);
  });
}

Character HyperpolarisabilityCharacter(const CharacterTable& table) {
  return ProductCharacter(PolarVectorCharacter(table), PolarisabilityCharacter(table));
}

SelectionRules RulesOf(const CharacterTable& table, const Character& irreducible) {
  SelectionRules rules;
  rules.infrared = Occurs(table, irreducible, PolarVectorCharacter(table));
  rules.raman = Occurs(table, irreducible, PolarisabilityCharacter(table));
  rules.hyper_raman = Occurs(table, irreducible, HyperpolarisabilityCharacter(table));
  return rules;
}

}  // namespace ombrivax
