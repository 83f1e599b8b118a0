// The invariants of a point group G that a Landau model of a descent is
// written with: polynomials in the order parameter, alone (the Landau
// condition: no invariant of degree 3) or times one component of a
// secondary quantity such as the polarization or the strain (the couplings).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "representations/charactertable.hpp"
#include "exact/exact.hpp"

namespace ombrivax {

// A quantity that G acts on linearly: its components and, per operation of
// G, the matrix of the action (X' = M X).
struct SecondaryQuantity {
  std::string name;                     // "polarization"
  std::vector<std::string> components;  // "P1", "P2", "P3"
  std::vector<QuadraticMatrix> matrices;
};

// P' = C P, C the Cartesian matrix of the operation.
SecondaryQuantity PolarizationQuantity(const GroupTable& table);
// M' = det(C) C M: an axial vector (time-odd; what time reversal does is
// left to the caller).
SecondaryQuantity MagnetizationQuantity(const GroupTable& table);
// u' = C u C^T on u11, u22, u33, u23, u13, u12.
SecondaryQuantity StrainQuantity(const GroupTable& table);
// A scalar that every operation leaves alone: invariants of the order
// parameter alone.
SecondaryQuantity ScalarQuantity(const GroupTable& table);

struct Invariants {
  int degree = 0;  // in the order parameter
  // The terms: a monomial of the order parameter times a component
  // ("eta1^2 u11"), and each invariant as coefficients over them, whole
  // numbers where the invariant allows (a basis of all the invariants of
  // that degree, in reduced form).
  std::vector<std::string> terms;
  std::vector<std::vector<int>> exponents;  // per term, the power of each component of the order parameter
  std::vector<std::size_t> components;      // per term, the component of the quantity
  std::vector<std::vector<Quadratic>> invariants;
};

// Every invariant of degree `degree` in the order parameter (whose matrices,
// one per operation of G, act on eta1 ... etad) and linear in the quantity:
// the polynomials f(eta, X) with f(D(g) eta, M(g) X) = f(eta, X) for every
// g. The order parameter is called eta when it has one component.
Invariants FindInvariants(const GroupTable& table, const std::vector<QuadraticMatrix>& order_parameter,
                          const SecondaryQuantity& x, int degree);

// How many such invariants there are, from the characters: the
// multiplicity of the identity in [D^degree] x M.
int CountInvariants(const CharacterTable& table, const std::vector<QuadraticMatrix>& order_parameter,
                    const SecondaryQuantity& x, int degree);

// The lowest degree from 1 to max_degree with an invariant, and those
// invariants; degree 0 and none when there is none up to max_degree.
Invariants LowestCoupling(const CharacterTable& table, const std::vector<QuadraticMatrix>& order_parameter,
                          const SecondaryQuantity& x, int max_degree);

// "eta1^2 u11 + eta2^2 u22 - 2 eta3^2 u33"
std::string InvariantText(const Invariants& invariants, std::size_t which);

}  // namespace ombrivax
