#include "groups/operation.hpp"

#include <cmath>
#include <numbers>

#include "exact/real3.hpp"

namespace ombrivax {

namespace {

// Columns are the basis vectors in Cartesian coordinates (x along a, z along c).
RealMatrix3 Basis(bool hexagonal) {
  if (!hexagonal) return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const double h = std::numbers::sqrt3 / 2;
  return {{{1, -0.5, 0}, {0, h, 0}, {0, 0, 1}}};
}

RealMatrix3 InverseBasis(bool hexagonal) {
  if (!hexagonal) return Basis(false);
  const double s = 1 / std::numbers::sqrt3;
  return {{{1, s, 0}, {0, 2 * s, 0}, {0, 0, 1}}};
}

}  // namespace

Matrix3i operator*(const Matrix3i& a, const Matrix3i& b) { return Product(a, b); }

int Determinant(const Matrix3i& m) { return Determinant3(m); }

int Trace(const Matrix3i& m) { return Trace3(m); }

Matrix3i IdentityMatrix() { return Identity3<int>(); }

std::optional<Matrix3i> OperationMatrix(const AxisDirection& direction, const SymmetryElement& element) {
  RealMatrix3 op{};
  if (element.order == 1) {
    op = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  } else {
    if (direction.u == 0 && direction.v == 0 && direction.w == 0) return std::nullopt;
    const RealMatrix3 basis = Basis(element.hexagonal);
    const double lattice[3] = {double(direction.u), double(direction.v), double(direction.w)};
    double axis[3] = {};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) axis[i] += basis[i][j] * lattice[j];
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    for (double& a : axis) a /= length;
    // Rodrigues' formula, right-handed about the axis.
    const double angle = 2 * std::numbers::pi / element.order;
    const double c = std::cos(angle), s = std::sin(angle);
    const RealMatrix3 cross = {{{0, -axis[2], axis[1]}, {axis[2], 0, -axis[0]}, {-axis[1], axis[0], 0}}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) op[i][j] = (i == j ? c : 0) + s * cross[i][j] + (1 - c) * axis[i] * axis[j];
  }
  if (element.sign < 0)
    for (auto& row : op)
      for (double& x : row) x = -x;
  RealMatrix3 power = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  for (int k = 0; k < element.times; ++k) power = Product(op, power);

  const RealMatrix3 lattice = Product(InverseBasis(element.hexagonal), Product(power, Basis(element.hexagonal)));
  Matrix3i r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double rounded = std::round(lattice[i][j]);
      // Entries that are not integers lie at least 1/6 away from one.
      if (std::abs(lattice[i][j] - rounded) > 1e-6) return std::nullopt;
      r[i][j] = static_cast<int>(rounded);
    }
  return r;
}

std::vector<QueryKeyParts> KeysOfMatrix(const Matrix3i& m, bool hexagonal) {
  std::vector<QueryKeyParts> keys;
  for (const auto& d : AxisDirectionList)
    for (const auto& e : SymmetryElementList)
      if (e.hexagonal == hexagonal)
        if (const auto r = OperationMatrix(d, e); r && *r == m) keys.push_back({&d, &e});
  return keys;
}

}  // namespace ombrivax
