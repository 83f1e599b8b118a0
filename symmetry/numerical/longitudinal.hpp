// Directional values of a tensor of any type: T(n) = T_ij n_i n_j for rank
// 2, the longitudinal d(n) = d_ijk n_i n_j n_k for rank 3 (any rank alike),
// Young's modulus E(n) for the elastic stiffness and compliance; at given
// directions and their extremes over all directions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "numerical/directional.hpp"
#include "numerical/transverse.hpp"
#include "tensors/tensortype.hpp"

namespace ombrivax {

struct DirectionalValue {
  Vector3 direction{};  // unit vector
  double value = 0;
};

struct DirectionalReport {
  std::string quantity;  // "E(n) = 1/(s_ijkl n_i n_j n_k n_l), Young's modulus"
  bool young = false;    // E(n) of an elastic tensor, in its units
  std::vector<DirectionalValue> values;
  SphereExtreme min, max;
  std::optional<double> anisotropy;  // max/min when min > 0
  bool isotropic = false;            // the same along every direction (SameAlongEveryDirection)
  // Rank 3: the transverse value (transverse.hpp), at the pairs of the
  // directions and `across` and over all pairs.
  std::optional<TransverseReport> transverse;
};

// `t`: all 3^rank components in index order (of the stiffness or
// compliance for "elastic" and "compliance"). `across`: none, or one
// direction m perpendicular to each direction, for the transverse value.
// Throws Error for rank 0, a zero direction, values that are not finite, a
// singular elastic tensor, `across` of another count than the directions or
// given for a rank other than 3.
DirectionalReport AnalyzeDirectional(const TensorType& type, const std::vector<double>& t,
                                     const std::vector<Vector3>& directions, const std::vector<Vector3>& across = {});

}  // namespace ombrivax
