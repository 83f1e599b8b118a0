// The order parameter of a descent G > F: the physically irreducible
// representations of G in whose space some vector has F as its stabilizer
// (its isotropy subgroup), found from their real matrices, and the
// correlation of the representations of G with those of F.
#pragma once

#include <cstddef>
#include <vector>

#include "representations/charactertable.hpp"
#include "representations/irrepmatrices.hpp"

namespace ombrivax {

// A vector space as the rows of a matrix: a basis, each row one vector.
using Basis = QuadraticMatrix;

// The matrices of every physically irreducible representation of G, in the
// order of table.physical (PhysicalIrrepMatrices).
std::vector<RepresentationMatrices> AllPhysicalIrrepMatrices(const CharacterTable& table);

// What a physically irreducible representation D of G says about F.
struct IsotropyOfF {
  std::size_t physical = 0;  // in table.physical
  Basis fixed;               // the vectors that every D(f), f in F, leaves alone
  // The operations of G that leave all of `fixed` alone: the stabilizer of
  // a general vector of it, a subgroup of G that holds F.
  OperationSet stabilizer = 0;
};

IsotropyOfF IsotropyInRepresentation(const RepresentationMatrices& d, std::size_t physical, OperationSet f);

struct OrderParameter {
  // The representations in which F is the stabilizer of a vector: a
  // general vector of `fixed` has exactly F as its stabilizer. Usually one;
  // none when F is no isotropy subgroup of any single one ("reducible").
  std::vector<IsotropyOfF> active;
  // When there is none: a few representations whose stabilizers meet in F,
  // the fewest found by taking the smallest stabilizer first (an order
  // parameter in their sum has F as its stabilizer).
  std::vector<IsotropyOfF> reducible;
};

// The identity representation never counts: its vectors are fixed by all of
// G. `matrices` as AllPhysicalIrrepMatrices gives them.
OrderParameter FindOrderParameter(const CharacterTable& table, const std::vector<RepresentationMatrices>& matrices,
                                  OperationSet f);

// The correlation: each physically irreducible representation of G
// restricted to F, as multiplicities of F's physically irreducible
// representations (rows in the order of table.physical, columns in that of
// subgroup.physical).
std::vector<std::vector<int>> Correlation(const CharacterTable& table, const CharacterTable& subgroup);

// The vectors v with (M - 1) v = 0 for every matrix M given, all square of
// one size n (n > 0): a basis in reduced form (the first nonzero entry of
// each row 1, in a column where the others have 0).
Basis FixedVectors(const std::vector<const QuadraticMatrix*>& matrices, std::size_t n);

}  // namespace ombrivax
