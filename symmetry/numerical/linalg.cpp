#include "numerical/linalg.hpp"
#include "core/floatchars.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "exact/portablemath.hpp"

namespace ombrivax {

std::string SixDigits(double x) {
  char buffer[32];
  const auto [end, ec] = FloatToChars(buffer, buffer + sizeof buffer, x, 6);
  return ec == std::errc() ? std::string(buffer, end) : "?";
}

void RoundOffZeros(std::vector<double>& values) {
  double largest = 0;
  for (double x : values) largest = std::max(largest, std::abs(x));
  for (double& x : values)
    if (std::abs(x) <= 1e-12 * largest) x = 0;
}

void RoundOffZeros(Matrix6& m) {
  std::vector<double> flat;
  for (const auto& row : m) flat.insert(flat.end(), row.begin(), row.end());
  RoundOffZeros(flat);
  for (std::size_t i = 0; i < 36; ++i) m[i / 6][i % 6] = flat[i];
}

Matrix6 Transposed(const Matrix6& a) {
  Matrix6 t{};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) t[i][j] = a[j][i];
  return t;
}

Matrix6 Multiply(const Matrix6& a, const Matrix6& b) {
  Matrix6 c{};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      for (int k = 0; k < 6; ++k) c[i][j] += a[i][k] * b[k][j];
  return c;
}

namespace {

// Cyclic Jacobi: each sweep annihilates every off-diagonal entry once; it
// converges quadratically, so a few sweeps reach the rounding level.
template <std::size_t N>
SymmetricEigen<N> Jacobi(std::array<std::array<double, N>, N> a) {
  std::array<std::array<double, N>, N> v{};
  for (std::size_t i = 0; i < N; ++i) v[i][i] = 1;
  for (int sweep = 0; sweep < 50; ++sweep) {
    double off = 0, scale = 0;
    for (std::size_t i = 0; i < N; ++i)
      for (std::size_t j = 0; j < N; ++j) (i == j ? scale : off) += a[i][j] * a[i][j];
    if (off <= 1e-30 * scale || off == 0) break;
    for (std::size_t p = 0; p < N; ++p)
      for (std::size_t q = p + 1; q < N; ++q) {
        if (a[p][q] == 0) continue;
        const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
        const double t = (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1));
        const double c = 1 / std::sqrt(t * t + 1), s = t * c;
        for (std::size_t k = 0; k < N; ++k) {
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (std::size_t k = 0; k < N; ++k) {
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (std::size_t k = 0; k < N; ++k) {
          const double vkp = v[k][p], vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
  }
  std::array<std::size_t, N> order{};
  for (std::size_t i = 0; i < N; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return a[x][x] < a[y][y]; });
  SymmetricEigen<N> out;
  for (std::size_t r = 0; r < N; ++r) {
    out.values[r] = a[order[r]][order[r]];
    for (std::size_t k = 0; k < N; ++k) out.vectors[r][k] = v[k][order[r]];
  }
  return out;
}

}  // namespace

SymmetricEigen<3> EigenSymmetric(const RealMatrix3& a) { return Jacobi<3>(a); }
SymmetricEigen<6> EigenSymmetric(const Matrix6& a) { return Jacobi<6>(a); }

bool Invert(const Matrix6& a, Matrix6& inverse) {
  Matrix6 m = a;
  Matrix6 inv{};
  for (int i = 0; i < 6; ++i) inv[i][i] = 1;
  double scale = 0;
  for (const auto& row : a)
    for (double x : row) scale = std::max(scale, std::abs(x));
  if (scale == 0) return false;
  for (int c = 0; c < 6; ++c) {
    int best = c;
    for (int r = c + 1; r < 6; ++r)
      if (std::abs(m[r][c]) > std::abs(m[best][c])) best = r;
    if (std::abs(m[best][c]) <= 1e-14 * scale) return false;
    std::swap(m[c], m[best]);
    std::swap(inv[c], inv[best]);
    const double pivot = m[c][c];
    for (int k = 0; k < 6; ++k) m[c][k] /= pivot, inv[c][k] /= pivot;
    for (int r = 0; r < 6; ++r) {
      if (r == c || m[r][c] == 0) continue;
      const double f = m[r][c];
      for (int k = 0; k < 6; ++k) m[r][k] -= f * m[c][k], inv[r][k] -= f * inv[c][k];
    }
  }
  inverse = inv;
  return true;
}

double PrincipalMinor(const Matrix6& a, const std::vector<int>& indices) {
  // Gaussian elimination with partial pivoting on the block.
  const std::size_t k = indices.size();
  std::array<std::array<double, 6>, 6> m{};
  for (std::size_t r = 0; r < k; ++r)
    for (std::size_t c = 0; c < k; ++c) m[r][c] = a[std::size_t(indices[r])][std::size_t(indices[c])];
  double det = 1;
  for (std::size_t c = 0; c < k; ++c) {
    std::size_t best = c;
    for (std::size_t r = c + 1; r < k; ++r)
      if (std::abs(m[r][c]) > std::abs(m[best][c])) best = r;
    if (m[best][c] == 0) return 0;
    if (best != c) std::swap(m[c], m[best]), det = -det;
    det *= m[c][c];
    for (std::size_t r = c + 1; r < k; ++r) {
      const double f = m[r][c] / m[c][c];
      for (std::size_t j = c; j < k; ++j) m[r][j] -= f * m[c][j];
    }
  }
  return det;
}

PlaneEigen InPlane(const RealMatrix3& a, const Vector3& n) {
  const Vector3 helper = std::abs(n[0]) < 0.6 ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
  const Vector3 u = Normalized(Cross(n, helper)), v = Cross(n, u);
  const auto form = [&](const Vector3& x, const Vector3& y) {
    double s = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) s += x[i] * a[i][j] * y[j];
    return s;
  };
  const double p = form(u, u), q = form(u, v), r = form(v, v);
  const double mean = (p + r) / 2, radius = portable::Hypot((p - r) / 2, q);
  PlaneEigen e;
  e.low = mean - radius, e.high = mean + radius;
  // The angle of the eigenvector of the larger eigenvalue in the (u, v) plane.
  const double theta = 0.5 * portable::Atan2(2 * q, p - r);
  const double c = portable::Cos(theta), s = portable::Sin(theta);
  e.high_vector = {c * u[0] + s * v[0], c * u[1] + s * v[1], c * u[2] + s * v[2]};
  e.low_vector = Cross(n, e.high_vector);
  return e;
}

}  // namespace ombrivax
