// 3-vectors and 3 x 3 matrices of doubles (rows), with the helpers every
// part computes with: frames, rotations, cells of structures.
#pragma once

#include <array>
#include <cstddef>

#include "exact/matrix3.hpp"

namespace ombrivax {

using Vector3 = std::array<double, 3>;
using RealMatrix3 = Matrix3<double>;

double Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
// |a| by std::hypot, which no large or small entry overflows or underflows.
double Norm(const Vector3& a);
// a / Norm(a); a must not be zero.
Vector3 Normalized(const Vector3& a);

// |a| as sqrt(Dot(a, a)), and a / Length(a): the lengths, frames and angles
// of crystals' cells are computed so, and their printed figures are these
// to the last digit (the two norms differ in the last bit for about a third
// of all vectors).
double Length(const Vector3& a);
Vector3 Unit(const Vector3& a);
// The angle between a and b in degrees, 0 to 180, from Dot and Length;
// neither may be zero.
double AngleDegrees(const Vector3& a, const Vector3& b);

Vector3 Column(const RealMatrix3& m, std::size_t j);
// The inverse from the cofactors over Determinant3; m must not be singular.
RealMatrix3 Inverse(const RealMatrix3& m);

template <typename T>
RealMatrix3 ToReal(const Matrix3<T>& m) {
  RealMatrix3 r{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) r[i][j] = static_cast<double>(m[i][j]);
  return r;
}

}  // namespace ombrivax
