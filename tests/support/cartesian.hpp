// An operation's matrix in Cartesian axes as doubles, from the exact one:
// what tests of the numeric geometry compare the pictures and stereograms with;
// and a cubic stiffness in Voigt's notation, as the elastic tests build them.
#pragma once

#include "numerical/linalg.hpp"
#include "groups/pointgroup.hpp"

namespace ombrivax::test {

inline RealMatrix3 Real(const Matrix3i& m, bool hexagonal) {
  const QuadraticMatrix3 q = CartesianMatrix(m, hexagonal);
  RealMatrix3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = q[i][j].to_double();
  return r;
}

inline Matrix6 Cubic(double c11, double c12, double c44) {
  Matrix6 c{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) c[i][j] = i == j ? c11 : c12;
    c[i + 3][i + 3] = c44;
  }
  return c;
}

}  // namespace ombrivax::test
