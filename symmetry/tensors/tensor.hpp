// Property tensors under Neumann's principle: the components that the
// symmetry of a point group leaves free, solved exactly.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "exact/exact.hpp"
#include "groups/limitgroup.hpp"
#include "groups/pointgroup.hpp"
#include "tensors/tensortype.hpp"

namespace ombrivax {

// One symmetry operation as the solver takes it: the active matrix C in
// Cartesian axes (exact in Q(sqrt 3), orthogonal), its determinant, and
// whether the operation carries time reversal. The solver refuses (Error)
// a matrix that is not orthogonal or whose determinant differs.
//
// Under C a tensor becomes T'_i..l = s C_ip ... C_ls T_p..s, where
// s = (det C)^axial * (-1)^(time_odd and time_reversal); with time reversal
// the indices are then permuted by the type's time_reversal permutation. The
// solver finds the tensors with T' = T for every operation given.
//
// Operations may repeat and need not form a group: the solver keeps each
// distinct one once and works from a small generating set of them, so the
// cost does not grow with repeats. A proper rotation without time reversal
// whose order exceeds the rank (a 12-fold axis, or one of infinite order)
// is taken as the continuous rotation about its axis, which it equals for
// every rank up to kMaxTensorRank: the finite stand-ins of the limit groups.
struct CartesianOperation {
  QuadraticMatrix3 matrix;
  int determinant = 1;
  bool time_reversal = false;
};

// The operations of the group in Cartesian axes (CartesianMatrix), without
// time reversal (magnetictensor.hpp gives those of a magnetic group).
std::vector<CartesianOperation> CartesianOperations(const PointGroup& group);
// The generators of a limit group's finite stand-in (exact below rank 12).
std::vector<CartesianOperation> CartesianOperations(const LimitGroupSymbol& group);

struct TensorComponent {
  std::string name;          // "d14", "eps12", "T1123", "C456"
  std::vector<int> indices;  // 1-based: the index tuple the name stands for
  // The named entry is factor times that tensor component: 1 unless the
  // form is in the standard tables' matrix notation (d14 = 2 d_123 there).
  Rational factor = 1;
};

struct TensorTerm {
  std::size_t free;  // position in TensorForm::free
  Quadratic coefficient;
};

// Where an index tuple's value comes from: T_I = sign * (the component), the
// component's value being its named entry divided by its factor. Sign 0:
// the index symmetry makes T_I zero ({V2} has T_11 = 0).
struct TensorPlace {
  std::size_t component = 0;
  int sign = 0;
};

// The tensor's components up to its index symmetry, each a combination of
// the free ones (free components are themselves, zero components empty).
struct TensorForm {
  TensorType type;
  // Index positions taken together in matrix notation (pairs of a symmetric
  // pair, counted 1 2 3 4 5 6 for 11 22 33 23 31 12), when the names use it:
  // rank 3 with one pair (d_iL, r_Lk), and types made only of pairs (c_LM,
  // C_LMN). Empty when names list every index (eps12, T123).
  std::vector<std::vector<int>> blocks;
  bool table_factors = false;  // a preset in its table's notation (ApplyTableFactors)
  std::vector<TensorComponent> components;  // sorted by name
  std::vector<TensorPlace> places;  // of every index tuple, i1 i2 ... as base-3 digits from 0
  // Positions in components, in order: the longitudinal ones (all indices
  // equal) taken first where there is a choice, then the earliest by name.
  std::vector<std::size_t> free;
  std::vector<std::vector<TensorTerm>> values;  // per component, in named entries

  // Names in matrix notation.
  bool voigt() const { return !blocks.empty(); }
};

TensorForm SolveTensorForm(const TensorType& type, const std::vector<CartesianOperation>& operations);
TensorForm SolveTensorForm(const TensorType& type, const PointGroup& group);

// Puts a preset's form into the matrix notation of its standard table: each
// named entry becomes the component times the product of the preset's block
// weights over the pairs of unequal indices (d_i4 = 2 d_i23, s_44 = 4 s_2323,
// pi_14 = 2 pi_1123), and the coefficients follow. Presets without weights
// keep their entries; types that are no preset have no table and stay as
// they are (table_factors false). Where the tables keep another of two equal
// components free than the rule does (the electro-optic r51 = r42 of 4mm,
// 6mm and 3m), the form keeps the tables' one.
void ApplyTableFactors(TensorForm& form);

// "r51 rather than the equal r42" when ApplyTableFactors kept the tables'
// name of a free component, "" otherwise.
std::string TableNameRule(const TensorForm& form);

// The display layout: rows of places. A scalar is 1 x 1, a vector 1 x 3,
// rank 2 is 3 x 3, matrix notation with two blocks 3 x 6, 6 x 3 or 6 x 6;
// empty for the other types.
std::vector<std::vector<TensorPlace>> TensorMatrix(const TensorForm& form);

// The flat position of an index tuple (indices from 0) in TensorForm::places.
std::size_t TupleIndex(const std::vector<int>& indices);

}  // namespace ombrivax
