#include "numerical/cell.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "core/error.hpp"
#include "numerical/linalg.hpp"

namespace ombrivax {

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// A cosine exact for the angles of the families' cells (0 for 90, not 6e-17).
double Cosine(double degrees) {
  if (degrees == 90) return 0;
  if (degrees == 120) return -0.5;
  if (degrees == 60) return 0.5;
  return std::cos(Radians(degrees));
}

Vector3 Times(const RealMatrix3& m, const Vector3& v) {
  Vector3 out{};
  for (std::size_t i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return out;
}

std::vector<long> Reduced(std::vector<long> v) {
  long g = 0;
  for (long x : v) g = std::gcd(g, std::labs(x));
  if (g > 1)
    for (long& x : v) x /= g;
  return v;
}

// [uvw] as [UVTW]: U = (2u - v)/3, V = (2v - u)/3, T = -(u + v)/3, W = w,
// times 3 and reduced; (hkl) as (hkil) with i = -(h + k).
std::vector<long> FourIndices(const std::vector<long>& v, bool plane) {
  if (plane) return {v[0], v[1], -(v[0] + v[1]), v[2]};
  return Reduced({2 * v[0] - v[1], 2 * v[1] - v[0], -(v[0] + v[1]), 3 * v[2]});
}

}  // namespace

RealMatrix3 CellBasis(const Cell& cell) {
  const Vector3& l = cell.lengths;
  const Vector3& g = cell.angles;
  for (double x : g)
    if (!(x > 0 && x < 180)) Fail("the cell " + CellText(cell) + " has an angle outside 0 to 180 degrees");
  const double ca = Cosine(g[0]), cb = Cosine(g[1]), cg = Cosine(g[2]);
  // The volume factor: positive for three angles that close a cell.
  const double volume2 = 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
  if (!(volume2 > 1e-12))
    Fail("the cell " + CellText(cell) + " has angles that close no cell: each must be less than the sum of the other "
         "two, and the three less than 360 degrees");
  const double sb = std::sin(Radians(g[1]));
  // z along c; a in the xz plane at beta from c; b from b.c and a.b.
  const Vector3 a{l[0] * sb, 0, l[0] * cb};
  const double bx = l[1] * (cg - ca * cb) / sb, bz = l[1] * ca;
  const Vector3 b{bx, l[1] * std::sqrt(volume2) / sb, bz};
  const Vector3 c{0, 0, l[2]};
  return {{{a[0], b[0], c[0]}, {a[1], b[1], c[1]}, {a[2], b[2], c[2]}}};
}

std::string CellText(const Cell& cell) {
  std::string s;
  for (double x : cell.lengths) s.append(s.empty() ? "" : ",").append(SixDigits(x));
  for (double x : cell.angles) s.append(",").append(SixDigits(x));
  return s;
}

CellIndices IndicesOf(const Vector3& n, const RealMatrix3& basis, bool plane, bool hexagonal) {
  // A direction's indices are M^-1 n; a plane's, whose normal is
  // M^-T (hkl), are M^T n. Each candidate is measured by its Cartesian angle.
  const RealMatrix3 to_indices = plane ? Transposed(basis) : Inverse(basis);
  const RealMatrix3 to_cartesian = plane ? Transposed(Inverse(basis)) : basis;
  const Vector3 unit = Normalized(n);
  const auto angle = [&](const std::vector<long>& idx) {
    const Vector3 v = Times(to_cartesian, {double(idx[0]), double(idx[1]), double(idx[2])});
    return AngleDegrees(v, unit);
  };
  CellIndices out;
  Vector3 v = Times(to_indices, unit);
  const double big = std::max({std::abs(v[0]), std::abs(v[1]), std::abs(v[2])});
  // The indices nearest the direction within 1e-6 of a unit vector (as
  // directions are refined): the nearest, not the first, since in a cell of
  // very unequal lengths ([1,0,11] and [1,0,12] with c/a = 10^4) several
  // lie that close.
  double nearest = 1e-6;
  for (long scale = 1; scale <= kMostIndex; ++scale) {
    std::vector<long> idx(3);
    for (std::size_t k = 0; k < 3; ++k) idx[k] = std::lround(v[k] / big * double(scale));
    if (idx[0] == 0 && idx[1] == 0 && idx[2] == 0) continue;
    const double off = Radians(angle(idx));
    if (off < nearest) nearest = off, out.rational = true, out.indices = Reduced(idx);
  }
  if (!out.rational) {
    // The nearest small indices, each at most 6.
    double best = 360;
    for (long i = -6; i <= 6; ++i)
      for (long j = -6; j <= 6; ++j)
        for (long k = -6; k <= 6; ++k) {
          const std::vector<long> idx{i, j, k};
          if ((i == 0 && j == 0 && k == 0) || Reduced(idx) != idx) continue;
          const double a = angle(idx);
          if (a < best) best = a, out.indices = idx;
        }
  }
  out.angle = angle(out.indices);
  if (hexagonal) out.hexagonal = FourIndices(out.indices, plane);
  return out;
}

std::string IndicesText(const std::vector<long>& indices, bool plane) {
  bool wide = false;
  for (long x : indices) wide = wide || std::labs(x) >= 10;
  std::string s(1, plane ? '(' : '[');
  for (std::size_t k = 0; k < indices.size(); ++k) {
    if (wide && k) s += ',';
    s += std::to_string(indices[k]);
  }
  return s + (plane ? ')' : ']');
}

}  // namespace ombrivax
