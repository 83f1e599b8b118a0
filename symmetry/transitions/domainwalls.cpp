#include "transitions/domainwalls.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "exact/cyclotomic.hpp"
#include "groups/describe.hpp"
#include "exact/lineartext.hpp"
#include "groups/pointgroup.hpp"

namespace ombrivax {

namespace {

using Vector3 = std::array<Quadratic, 3>;

bool IsZero(const LinearForm& f) {
  for (const Quadratic& q : f)
    if (!q.is_zero()) return false;
  return true;
}

bool IsZero(const Vector3& v) { return v[0].is_zero() && v[1].is_zero() && v[2].is_zero(); }

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Quadratic Dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool Parallel(const Vector3& a, const Vector3& b) { return IsZero(Cross(a, b)); }

// x^T D y, a combination of the free components.
LinearForm Bilinear(const LinearMatrix& d, const Vector3& x, const Vector3& y, std::size_t free) {
  LinearForm f(free);
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      const Quadratic c = x[i] * y[j];
      if (c.is_zero()) continue;
      for (std::size_t k = 0; k < free; ++k) f[k] += c * d[i][j][k];
    }
  return f;
}

// D restricted to the plane normal to n vanishes.
bool Compatible(const LinearMatrix& d, const Vector3& n, std::size_t free) {
  Vector3 x{};
  for (std::size_t k = 0; k < 3 && IsZero(x); ++k) {
    Vector3 e{};
    e[k] = Quadratic(1);
    x = Cross(n, e);
  }
  const Vector3 y = Cross(n, x);
  return IsZero(Bilinear(d, x, x, free)) && IsZero(Bilinear(d, y, y, free)) && IsZero(Bilinear(d, x, y, free));
}

// The coefficient vector of free component k: (v_1[k], v_2[k], v_3[k]).
Vector3 Coefficients(const LinearVector& v, std::size_t k) { return {v[0][k], v[1][k], v[2][k]}; }

// The one direction every value of v lies along; none (zero vector) when it
// turns with the values or v is zero.
Vector3 FixedDirection(const LinearVector& v) {
  Vector3 first{};
  for (std::size_t k = 0; k < v[0].size(); ++k) {
    const Vector3 c = Coefficients(v, k);
    if (IsZero(c)) continue;
    if (IsZero(first))
      first = c;
    else if (!Parallel(first, c))
      return {};
  }
  return first;
}

bool IsZero(const LinearVector& v) { return IsZero(v[0]) && IsZero(v[1]) && IsZero(v[2]); }

// Integers of the vector's direction, the first nonzero one positive; none
// when its entries have no rational ratios.
std::optional<Row3i> Integers(const Vector3& v) {
  if (IsZero(v)) return std::nullopt;
  const std::vector<Quadratic> whole = WholeMultiple({v[0], v[1], v[2]});
  Row3i r{};
  int sign = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!whole[i].is_rational() || !whole[i].rational_part().is_integer()) return std::nullopt;
    const std::optional<std::int64_t> n = whole[i].rational_part().to_int64();
    if (!n || std::llabs(*n) > 1000) return std::nullopt;
    r[i] = static_cast<int>(*n);
    if (sign == 0 && r[i] != 0) sign = r[i] > 0 ? 1 : -1;
  }
  for (int& x : r) x *= sign;
  return r;
}

// The text of a vector of combinations, scaled to whole coefficients.
std::string VectorText(const LinearVector& v, const std::vector<std::string>& names) {
  const std::size_t free = names.size();
  std::vector<Quadratic> flat;
  for (const LinearForm& f : v) flat.insert(flat.end(), f.begin(), f.end());
  flat = WholeMultiple(flat);
  // A normal's sign is free: the first coefficient made positive.
  const auto first = std::find_if(flat.begin(), flat.end(), [](const Quadratic& q) { return !q.is_zero(); });
  if (first != flat.end() && Sign(*first) < 0)
    for (Quadratic& q : flat) q = -q;
  std::string text = "(";
  for (std::size_t i = 0; i < 3; ++i) {
    const std::vector<Quadratic> part(flat.begin() + static_cast<long>(i * free),
                                      flat.begin() + static_cast<long>((i + 1) * free));
    text += (i ? ", " : "") + LinearCombinationText(part, names, true);
  }
  return text + ")";
}

// Whether x^T D x = 0 on a plane for some values: D of rank 2 with
// eigenvalues of opposite signs, or of rank 1, at random values of the free
// components (D's determinant vanishes for all values or for none).
bool WallsAtRandomValues(const LinearMatrix& d, std::size_t free) {
  std::mt19937 random(20260101);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  bool walls = false;
  for (int trial = 0; trial < 3; ++trial) {
    std::vector<double> p(free);
    for (double& x : p) x = uniform(random);
    double m[3][3], size = 0;
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j) {
        m[i][j] = 0;
        for (std::size_t k = 0; k < free; ++k) m[i][j] += d[i][j][k].to_double() * p[k];
        size = std::max(size, std::abs(m[i][j]));
      }
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (std::abs(det) > 1e-9 * size * size * size) return false;
    const double minors = m[0][0] * m[1][1] - m[0][1] * m[1][0] + m[0][0] * m[2][2] - m[0][2] * m[2][0] +
                          m[1][1] * m[2][2] - m[1][2] * m[2][1];
    if (minors <= 1e-9 * size * size) walls = true;
  }
  return walls;
}

// Among walls of any orientation, the neutral ones for a difference v: all
// (v = 0), else those that contain v, as [uvw] or in components; "" for all.
std::string NeutralOfAny(const LinearVector& v, const std::vector<std::string>& names, bool hexagonal) {
  if (IsZero(v)) return "";
  const Vector3 fixed = FixedDirection(v);
  const std::optional<Row3i> uvw = IsZero(fixed) ? std::nullopt : DirectionIndices(fixed, hexagonal);
  if (!uvw) return VectorText(v, names);
  std::string text = "[";
  text += DirectionLabel(*uvw);
  text += ']';
  return text;
}

// D = (a b^T + b a^T) / 2 when the plane normal to a is a wall: then
// b = 2 |a|^2 D a - (a^T D a) a, up to a factor |a|^4.
LinearVector OtherNormal(const LinearMatrix& d, const Vector3& a, std::size_t free) {
  const Quadratic norm = Dot(a, a);
  const LinearForm ada = Bilinear(d, a, a, free);
  LinearVector b;
  for (std::size_t i = 0; i < 3; ++i) {
    b[i].assign(free, Quadratic());
    for (std::size_t k = 0; k < free; ++k) {
      for (std::size_t j = 0; j < 3; ++j) b[i][k] += Quadratic(2) * norm * d[i][j][k] * a[j];
      b[i][k] -= ada[k] * a[i];
    }
  }
  return b;
}

bool NeutralW(const LinearVector& polarization, const Vector3& n) {
  for (std::size_t k = 0; k < polarization[0].size(); ++k)
    if (!Dot(Coefficients(polarization, k), n).is_zero()) return false;
  return true;
}

// P . b vanishes for all values: every product of a coefficient of P with
// one of b (independent components) sums to zero.
bool NeutralS(const LinearVector& polarization, const LinearVector& b) {
  for (std::size_t k = 0; k < polarization[0].size(); ++k)
    for (std::size_t l = 0; l < b[0].size(); ++l)
      if (!Dot(Coefficients(polarization, k), Coefficients(b, l)).is_zero()) return false;
  return true;
}

bool AddW(DomainWalls& walls, const Vector3& n, const LinearVector& polarization,
          const std::optional<VectorChange>& magnetization, bool hexagonal) {
  const std::optional<Row3i> hkl = MillerIndices(n, hexagonal);
  if (!hkl) return false;
  walls.w.push_back({*hkl, NeutralW(polarization, n), !magnetization || NeutralW(magnetization->value, n)});
  return true;
}

// The lattice direction [uvw] in Cartesian components.
Vector3 CartesianDirection(const Row3i& uvw, bool hexagonal) {
  const Quadratic u(uvw[0]), v(uvw[1]), w(uvw[2]);
  if (!hexagonal) return {u, v, w};
  const Quadratic half(Rational(1, 2));
  return {u - half * v, Quadratic(0, Rational(1, 2)) * v, w};
}

// A direction of small indices along which D vanishes for every value.
std::optional<Row3i> NullDirection(const LinearMatrix& d, bool hexagonal) {
  for (int u = 0; u <= 2; ++u)
    for (int v = -2; v <= 2; ++v)
      for (int w = -2; w <= 2; ++w) {
        const Row3i uvw{u, v, w};
        if (u == 0 && (v < 0 || (v == 0 && w <= 0))) continue;  // one of each +- pair, not 0
        const Vector3 c = CartesianDirection(uvw, hexagonal);
        // D c = 0 component by component.
        bool zero = true;
        for (std::size_t i = 0; i < 3 && zero; ++i) {
          LinearForm row(d[i][0].size());
          for (std::size_t j = 0; j < 3; ++j)
            for (std::size_t k = 0; k < row.size(); ++k) row[k] += d[i][j][k] * c[j];
          zero = IsZero(row);
        }
        if (zero) return uvw;
      }
  return std::nullopt;
}

// The term "form times", after others when `first` is false: "(u11 - u22) a^2", " - 4 u12 a b".
std::string TermText(const LinearForm& f, const std::vector<std::string>& names, const char* times, bool first) {
  std::string text = LinearCombinationText(f, names, true);
  const bool single = text.find(" + ") == std::string::npos && text.find(" - ") == std::string::npos;
  if (!single) return (first ? "(" : " + (") + text + ") " + times;
  if (text.starts_with("-")) return (first ? "-" : " - ") + text.substr(1) + " " + times;
  return (first ? "" : " + ") + text + " " + times;
}

std::string CartesianText(const Vector3& v) {
  const std::vector<Quadratic> whole = WholeMultiple({v[0], v[1], v[2]});
  return std::string("(").append(whole[0].to_string()).append(", ").append(whole[1].to_string()).append(", ")
      .append(whole[2].to_string()).append(")");
}

std::optional<StrainWallPair> PairAbout(const LinearMatrix& d, const std::vector<std::string>& names,
                                        bool hexagonal) {
  const std::optional<Row3i> uvw = NullDirection(d, hexagonal);
  if (!uvw) return std::nullopt;
  StrainWallPair pair;
  pair.axis = CartesianDirection(*uvw, hexagonal);
  for (std::size_t k = 0; k < 3 && IsZero(pair.e1); ++k) {
    Vector3 e{};
    e[k] = Quadratic(1);
    if (Dot(e, pair.axis).is_zero()) pair.e1 = e;
  }
  for (std::size_t k = 0; k < 3 && IsZero(pair.e1); ++k) {
    Vector3 e{};
    e[k] = Quadratic(1);
    pair.e1 = Cross(pair.axis, e);
  }
  pair.e2 = Cross(pair.axis, pair.e1);
  const std::size_t free = names.size();
  pair.alpha = Bilinear(d, pair.e1, pair.e1, free);
  pair.beta = Bilinear(d, pair.e1, pair.e2, free);
  pair.gamma = Bilinear(d, pair.e2, pair.e2, free);
  LinearForm twice = pair.beta;
  for (Quadratic& q : twice) q = Quadratic(2) * q;
  std::string equation;
  for (const auto& [form, term] : {std::pair<const LinearForm*, const char*>{&pair.alpha, "a^2"},
                                   {&twice, "a b"},
                                   {&pair.gamma, "b^2"}})
    if (!IsZero(*form)) equation += TermText(*form, names, term, equation.empty());
  pair.formula = "contain [" + DirectionLabel(*uvw) + "] and a e1 + b e2, e1 = " + CartesianText(pair.e1) +
                 ", e2 = " + CartesianText(pair.e2) + " (Cartesian), where " + equation + " = 0";
  return pair;
}

}  // namespace

std::optional<Row3i> MillerIndices(const std::array<Quadratic, 3>& n, bool hexagonal) {
  if (!hexagonal) return Integers(n);
  // h = n . a, k = n . b, l = n . c with a = (1, 0, 0), b = (-1/2, sqrt(3)/2, 0).
  const Quadratic half(Rational(1, 2));
  return Integers({n[0], -half * n[0] + Quadratic(0, Rational(1, 2)) * n[1], n[2]});
}

std::optional<Row3i> DirectionIndices(const std::array<Quadratic, 3>& v, bool hexagonal) {
  if (!hexagonal) return Integers(v);
  // v = u a + v b + w c.
  const Quadratic third_root(0, Rational(1, 3));  // 1 / sqrt(3)
  return Integers({v[0] + third_root * v[1], Quadratic(2) * third_root * v[1], v[2]});
}

std::string PlaneLabel(const Row3i& hkl, bool hexagonal) {
  std::string label = "(";
  if (hexagonal) {
    // Miller-Bravais: i = -(h + k) before l.
    for (const int index : {hkl[0], hkl[1], -(hkl[0] + hkl[1]), hkl[2]}) label += std::to_string(index);
  } else {
    label += DirectionLabel(hkl);
  }
  label += ')';
  return label;
}

DomainWalls FindDomainWalls(const LinearMatrix& strain, const std::vector<std::string>& strain_names,
                            const LinearVector& polarization, const std::vector<std::string>& polarization_names,
                            const std::vector<Matrix3i>& twinning, bool hexagonal,
                            const std::optional<VectorChange>& magnetization) {
  const std::size_t free = strain_names.size();
  DomainWalls walls;
  walls.hexagonal = hexagonal;
  walls.polarization_same = IsZero(polarization);
  walls.magnetic = magnetization.has_value();
  walls.magnetization_same = !magnetization || IsZero(magnetization->value);
  bool same = true;
  for (const auto& row : strain)
    for (const LinearForm& f : row) same = same && IsZero(f);
  if (same) {
    walls.any = true;
    walls.neutral_containing = NeutralOfAny(polarization, polarization_names, hexagonal);
    walls.neutral_any = walls.neutral_containing.empty();
    if (magnetization) {
      walls.magnetic_neutral_containing = NeutralOfAny(magnetization->value, magnetization->names, hexagonal);
      walls.magnetic_neutral_any = walls.magnetic_neutral_containing.empty();
    }
    return walls;
  }
  // Planes normal to the axis of a twofold rotation R that maps one state
  // onto the other: R x = -x on the plane, so both strains agree there (the
  // strain is centric: -R does the same).
  std::vector<Vector3> fixed;
  for (const Matrix3i& g : twinning) {
    const int det = Determinant(g);
    if (det * Trace(g) != -1) continue;
    const QuadraticMatrix3 c = CartesianMatrix(g, hexagonal);
    Vector3 axis{};
    for (std::size_t j = 0; j < 3 && IsZero(axis); ++j)
      for (std::size_t i = 0; i < 3; ++i) axis[i] = Quadratic(det) * c[i][j] + (i == j ? Quadratic(1) : Quadratic());
    bool seen = false;
    for (const Vector3& f : fixed) seen = seen || Parallel(f, axis);
    if (!seen && Compatible(strain, axis, free)) fixed.push_back(axis);
  }
  if (fixed.empty()) {
    if (!WallsAtRandomValues(strain, free)) return walls;
    walls.s_pair = PairAbout(strain, strain_names, hexagonal);
    walls.s_unresolved = !walls.s_pair;
    return walls;
  }
  const Vector3& a = fixed.front();
  if (!AddW(walls, a, polarization, magnetization, hexagonal)) return walls;
  const LinearVector b = OtherNormal(strain, a, free);
  const Vector3 direction = FixedDirection(b);
  if (!IsZero(direction)) {
    // Its orientation does not turn with the values either: a W wall too.
    if (!Parallel(direction, a)) AddW(walls, direction, polarization, magnetization, hexagonal);  // else D has rank 1: one wall
  } else {
    walls.s.push_back({VectorText(b, strain_names), b, NeutralS(polarization, b),
                       !magnetization || NeutralS(magnetization->value, b)});
  }
  return walls;
}

}  // namespace ombrivax
