// The tensor solver's method for groups that hold every rotation (the limit
// groups with two continuous axes): the invariants come from products of
// Kronecker deltas and a Levi-Civita symbol instead of from orbits of tuples.
#pragma once

#include <vector>

#include "exact/exact.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax {

// A move of index positions with a sign: (B T)_I = sign T_p(I), where
// p(I)[k] = I[image[k]].
struct PositionMove {
  std::vector<int> image;
  int sign = 1;
};

// The tensors of the form's type that every rotation leaves unchanged and
// that the moves (the index symmetry, and each further operation as the
// sign it acts by with the positions it permutes) keep: orbit sums of the
// isotropic tensors under the moves, each as its values at the components'
// named tuples (form.components and form.places are read).
std::vector<SparseVector<Quadratic>> IsotropicInvariants(const TensorForm& form, const std::vector<PositionMove>& moves);

}  // namespace ombrivax
