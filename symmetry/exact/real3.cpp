#include "exact/real3.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "exact/portablemath.hpp"

namespace ombrivax {

double Dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Norm(const Vector3& a) { return portable::Hypot(a[0], a[1], a[2]); }

Vector3 Normalized(const Vector3& a) {
  const double n = Norm(a);
  return {a[0] / n, a[1] / n, a[2] / n};
}

double Length(const Vector3& a) { return std::sqrt(Dot(a, a)); }

Vector3 Unit(const Vector3& a) {
  const double l = Length(a);
  return {a[0] / l, a[1] / l, a[2] / l};
}

// From the sine and the cosine, atan2(|a x b|, a . b): exact for small
// angles too, where the arc cosine of a . b / (|a| |b|) resolves none below
// about 1e-8 rad.
double AngleDegrees(const Vector3& a, const Vector3& b) {
  const Vector3 c = Cross(a, b);
  return portable::Atan2(portable::Hypot(c[0], c[1], c[2]), Dot(a, b)) * 180 / std::numbers::pi;
}

Vector3 Column(const RealMatrix3& m, std::size_t j) { return {m[0][j], m[1][j], m[2][j]}; }

RealMatrix3 Inverse(const RealMatrix3& m) {
  const double det = Determinant3(m);
  RealMatrix3 r{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      const std::size_t a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
      r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
    }
  return r;
}

}  // namespace ombrivax
