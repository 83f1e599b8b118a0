// Directional values of a tensor of any type: T(n) = T_ij n_i n_j for rank
// 2, the longitudinal d(n) = d_ijk n_i n_j n_k for rank 3 (any rank alike),
// Young's modulus E(n) for the elastic stiffness and compliance; at given
// directions and their extremes over all directions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "numerical/directional.hpp"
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
};

// `t`: all 3^rank components in index order (of the stiffness or
// compliance for "elastic" and "compliance"). Throws Error for rank 0, a
// zero direction, values that are not finite, or a singular elastic tensor.
DirectionalReport AnalyzeDirectional(const TensorType& type, const std::vector<double>& t,
                                     const std::vector<Vector3>& directions);

}  // namespace ombrivax
