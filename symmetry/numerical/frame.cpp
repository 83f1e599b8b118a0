#include "numerical/frame.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "core/error.hpp"
#include "core/floatchars.hpp"
#include "exact/portablemath.hpp"
#include "numerical/magnitude.hpp"

namespace ombrivax {

namespace {

bool Finite(const RealMatrix3& r) {
  for (const auto& row : r)
    for (double x : row)
      if (!std::isfinite(x)) return false;
  return true;
}

// The lengths divided by the longest: only their ratios count.
Vector3 ToLongest(const Vector3& len) {
  const double longest = std::max({len[0], len[1], len[2]});
  return {len[0] / longest, len[1] / longest, len[2] / longest};
}

bool ParseDouble(std::string_view word, double& value) {
  if (word.starts_with('+')) word.remove_prefix(1);
  const auto [ptr, ec] = FloatFromChars(word.data(), word.data() + word.size(), value);
  return !word.empty() && ec == std::errc() && ptr == word.data() + word.size() && std::isfinite(value);
}

}  // namespace

Orthogonality CheckOrthogonality(const RealMatrix3& r) {
  Orthogonality o;
  o.determinant = Determinant3(r);
  const RealMatrix3 p = Product(r, Transposed(r));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) o.deviation = std::max(o.deviation, std::abs(p[i][j] - (i == j ? 1.0 : 0.0)));
  return o;
}

RealMatrix3 GetRotation(const RealMatrix3& r, double tolerance) {
  if (!Finite(r)) Fail("the rotation matrix has an entry that is not a finite number");
  const Orthogonality o = CheckOrthogonality(r);
  if (!(o.deviation <= tolerance))
    Fail("the rotation matrix is not orthogonal: R R^T differs from the identity by up to " + SixDigits(o.deviation) +
         " (tolerance " + SixDigits(tolerance) + "), and det R = " + SixDigits(o.determinant) +
         "; its rows must be the new axes as unit vectors in the old frame");
  // Polar decomposition by Newton's iteration R <- (R + R^-T) / 2, which
  // converges quadratically to the nearest orthogonal matrix.
  RealMatrix3 q = r;
  for (int k = 0; k < 8; ++k) {
    const double det = Determinant3(q);
    RealMatrix3 cof{};  // the inverse transposed: cofactors / det
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
        cof[i][j] = (q[i1][j1] * q[i2][j2] - q[i1][j2] * q[i2][j1]) / det;
      }
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) q[i][j] = (q[i][j] + cof[i][j]) / 2;
  }
  return q;
}

RealMatrix3 RotationFromAxisAngle(const Vector3& axis, double degrees) {
  if (!std::isfinite(axis[0]) || !std::isfinite(axis[1]) || !std::isfinite(axis[2]) || !std::isfinite(degrees))
    Fail("the axis and angle must be finite numbers");
  if (Norm(axis) == 0) Fail("the rotation axis is zero: give a direction such as 0,0,1");
  const Vector3 u = Normalized(axis);
  // A whole number of turns apart, exactly: any finite angle gives a rotation.
  const double t = std::fmod(degrees, 360) * std::numbers::pi / 180, c = portable::Cos(t), s = portable::Sin(t);
  // Rodrigues' formula for the active rotation, then transposed.
  RealMatrix3 rot{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) rot[i][j] = (i == j ? c : 0) + (1 - c) * u[i] * u[j];
  rot[0][1] -= s * u[2], rot[1][0] += s * u[2];
  rot[0][2] += s * u[1], rot[2][0] -= s * u[1];
  rot[1][2] -= s * u[0], rot[2][1] += s * u[0];
  return Transposed(rot);
}

RealMatrix3 RotationFromBungeEuler(double phi1, double Phi, double phi2) {
  if (!std::isfinite(phi1) || !std::isfinite(Phi) || !std::isfinite(phi2)) Fail("the Euler angles must be finite numbers");
  const auto radians = [](double degrees) { return std::fmod(degrees, 360) * std::numbers::pi / 180; };
  const double c1 = portable::Cos(radians(phi1)), s1 = portable::Sin(radians(phi1)), c = portable::Cos(radians(Phi)),
               s = portable::Sin(radians(Phi)), c2 = portable::Cos(radians(phi2)), s2 = portable::Sin(radians(phi2));
  // Bunge, Texture Analysis in Materials Science (1982), eq. 2.39.
  return {{{c1 * c2 - s1 * s2 * c, s1 * c2 + c1 * s2 * c, s2 * s},
           {-c1 * s2 - s1 * c2 * c, -s1 * s2 + c1 * c2 * c, c2 * s},
           {s1 * s, -c1 * s, c}}};
}

LatticeFamily FamilyOf(const PointGroup& group) {
  if (group.hexagonal) return LatticeFamily::kHexagonal;
  const std::string_view cls = PointGroupClass(group);
  if (cls == "1" || cls == "-1") return LatticeFamily::kTriclinic;
  if (cls == "2" || cls == "m" || cls == "2/m") return LatticeFamily::kMonoclinic;
  if (cls == "222" || cls == "mm2" || cls == "mmm") return LatticeFamily::kOrthorhombic;
  if (cls == "23" || cls == "m-3" || cls == "432" || cls == "-43m" || cls == "m-3m") return LatticeFamily::kCubic;
  return LatticeFamily::kTetragonal;
}

const char* FamilyName(LatticeFamily family) {
  switch (family) {
    case LatticeFamily::kCartesian: return "Cartesian";
    case LatticeFamily::kCubic: return "cubic";
    case LatticeFamily::kTetragonal: return "tetragonal";
    case LatticeFamily::kHexagonal: return "hexagonal";
    case LatticeFamily::kOrthorhombic: return "orthorhombic";
    case LatticeFamily::kMonoclinic: return "monoclinic";
    case LatticeFamily::kTriclinic: return "triclinic";
  }
  return "?";
}

CrystalDirection ParseDirection(std::string_view text, bool plane) {
  const std::string the = plane ? "the plane " : "the direction ";
  CrystalDirection d;
  d.text = std::string(text);
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  // Bare numbers are Cartesian; brackets or a plane, the crystal's axes.
  d.kind = plane ? Written::kPlane : !t.empty() && (t.front() == '[' || t.front() == '<') ? Written::kDirection
                                                                                         : Written::kCartesian;
  while (!t.empty() && (t.front() == ' ' || t.front() == '[' || t.front() == '<')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == ']' || t.back() == '>')) t.remove_suffix(1);
  const bool separated = t.find_first_of(", ") != std::string_view::npos;
  if (separated) {
    std::size_t start = 0;
    while (start <= t.size()) {
      std::size_t end = t.find_first_of(", ", start);
      if (end == std::string_view::npos) end = t.size();
      const std::string_view word = t.substr(start, end - start);
      if (!word.empty()) {
        double value = 0;
        if (!ParseDouble(word, value))
          Fail(the + Quoted(text) + " has " + Quoted(word) + ", which is not a finite number");
        d.indices.push_back(value);
      }
      start = end + 1;
    }
  } else {
    // Compact indices, one digit each with an optional minus: 111, 1-10.
    for (std::size_t i = 0; i < t.size(); ++i) {
      const bool minus = t[i] == '-';
      if (minus) ++i;
      if (i >= t.size() || t[i] < '0' || t[i] > '9')
        Fail(the + Quoted(text) + (plane ? " is not a list of indices: write h,k,l (1,-1,0) or (1-10)"
                            : " is not a list of indices: write u,v,w (1,-1,0) or [1-10]"));
      d.indices.push_back(minus ? -(t[i] - '0') : t[i] - '0');
    }
  }
  if (d.indices.size() != 3 && d.indices.size() != 4)
    Fail(the + Quoted(text) + " has " + std::to_string(d.indices.size()) +
         (plane ? " indices: give three, h,k,l (or four, h,k,i,l, in hexagonal axes)"
               : " indices: give three, u,v,w (or four, U,V,T,W, in hexagonal axes)"));
  bool zero = true;
  for (double x : d.indices) zero = zero && x == 0;
  if (zero) Fail(the + Quoted(text) + (plane ? " is zero: it is no plane" : " is zero: it points nowhere"));
  CheckMagnitudes(d.indices, the + Quoted(text));
  return d;
}

namespace {

Vector3 FamilyAngles(LatticeFamily family) {
  return family == LatticeFamily::kHexagonal ? Vector3{90, 90, 120} : Vector3{90, 90, 90};
}

Vector3 Times(const RealMatrix3& m, const Vector3& v) {
  Vector3 out{};
  for (std::size_t i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return out;
}

bool GivenAngles(const Lattice& lattice) {
  return lattice.angles[0] != 0 || lattice.angles[1] != 0 || lattice.angles[2] != 0;
}

// Scaled to the longest length: no product overflows.
Cell GivenCell(const Lattice& lattice) {
  Cell c = CellOf(lattice);
  c.lengths = ToLongest(c.lengths);
  return c;
}

// Whether every operation maps the cell's axes onto lattice vectors: B^-1 R B
// has integer entries.
bool OfAxes(const std::vector<RealMatrix3>& operations, const RealMatrix3& basis) {
  const RealMatrix3 inverse = Inverse(basis);
  for (const RealMatrix3& r : operations) {
    const RealMatrix3 n = Product(inverse, Product(r, basis));
    for (const auto& row : n)
      for (double x : row)
        if (std::abs(x - std::round(x)) > 1e-6) return false;
  }
  return true;
}

std::string CellMention(const Lattice& lattice) {
  const Vector3& len = lattice.lengths;
  std::string s = ParameterMention("cell") + " " + SixDigits(len[0]) + "," + SixDigits(len[1]) + "," + SixDigits(len[2]);
  if (GivenAngles(lattice))
    for (double x : lattice.angles) s.append(",").append(SixDigits(x));
  return s;
}

const char* AnglesOfFamily(LatticeFamily f) {
  switch (f) {
    case LatticeFamily::kHexagonal: return "alpha = beta = 90, gamma = 120 (hexagonal axes)";
    case LatticeFamily::kMonoclinic:
      return "its 2-fold axis is along b (the standard setting, unique axis b: alpha = gamma = 90) or along the cell "
             "axis it is given along";
    default: return "alpha = beta = gamma = 90";
  }
}

}  // namespace

void CheckLattice(const Lattice& lattice) {
  const Vector3& len = lattice.lengths;
  if (len[0] == 0 && len[1] == 0 && len[2] == 0) return;
  const std::string cell = ParameterMention("cell") + " " + SixDigits(len[0]) + "," + SixDigits(len[1]) + "," +
                           SixDigits(len[2]);
  for (double x : len)
    if (!(x > 0) || !std::isfinite(x)) Fail(cell + ": the three cell lengths a,b,c must each be positive");
  const double longest = std::max({len[0], len[1], len[2]}), shortest = std::min({len[0], len[1], len[2]});
  if (longest / shortest > kMostCellRatio)
    Fail(cell + ": the cell lengths differ by a factor of " + SixDigits(longest / shortest) + ", more than the " +
         SixDigits(kMostCellRatio) + " a cell can have");
  const auto equal = [](double a, double b) { return std::abs(a - b) <= kCellEquality * std::max(a, b); };
  const LatticeFamily f = lattice.family;
  if (f == LatticeFamily::kCubic && !(equal(len[0], len[1]) && equal(len[0], len[2])))
    Fail(cell + " is not a cell of the group's cubic axes, which have a = b = c");
  if ((f == LatticeFamily::kTetragonal || f == LatticeFamily::kHexagonal) && !equal(len[0], len[1]))
    Fail(cell + " is not a cell of the group's " + FamilyName(f) + " axes, which have a = b");
  if (!GivenAngles(lattice) && (f == LatticeFamily::kMonoclinic || f == LatticeFamily::kTriclinic))
    Fail(cell + ": a " + FamilyName(f) + " cell needs its angles too: give " + ParameterMention("cell") +
         " a,b,c,alpha,beta,gamma");
  const RealMatrix3 basis = CellBasis(GivenCell(lattice));
  if (!lattice.operations.empty() && !OfAxes(lattice.operations, basis))
    Fail(CellMention(lattice) + " is not a cell of the group's " + FamilyName(f) + " axes: " + AnglesOfFamily(f));
}

Lattice GroupLattice(const PointGroup& group) {
  Lattice l;
  l.family = FamilyOf(group);
  const RealMatrix3 h = group.hexagonal ? RealMatrix3{{{1, -0.5, 0}, {0, std::sqrt(3.0) / 2, 0}, {0, 0, 1}}}
                                        : Identity3<double>();
  const RealMatrix3 inverse = Inverse(h);
  for (const Matrix3i& m : group.operations) l.operations.push_back(Product(h, Product(ToReal(m), inverse)));
  return l;
}

Cell CellOf(const Lattice& lattice) {
  return {lattice.lengths, GivenAngles(lattice) ? lattice.angles : FamilyAngles(lattice.family)};
}

bool HasCell(const Lattice& lattice) {
  return lattice.lengths[0] != 0 || lattice.lengths[1] != 0 || lattice.lengths[2] != 0;
}

bool HasCrystalAxes(const Lattice& lattice) { return HasCell(lattice) || lattice.family != LatticeFamily::kCartesian; }

bool HexagonalAxes(const Lattice& lattice) {
  if (lattice.family == LatticeFamily::kHexagonal) return true;
  const Vector3& g = lattice.angles;
  const Vector3& l = lattice.lengths;
  return lattice.family == LatticeFamily::kCartesian && HasCell(lattice) && g[0] == 90 && g[1] == 90 && g[2] == 120 &&
         std::abs(l[0] - l[1]) <= kCellEquality * std::max(l[0], l[1]);
}

std::vector<RealMatrix3> LatticeBases(const Lattice& lattice) {
  if (HasCell(lattice)) {
    CheckLattice(lattice);
    return {CellBasis(GivenCell(lattice))};
  }
  if (lattice.family == LatticeFamily::kCartesian) return {};
  // Cells of each family with every length and angle it leaves free away
  // from the first cell's; a monoclinic group takes the one of its axis.
  static const struct {
    LatticeFamily family;
    Cell cell;
  } kFreeCells[] = {
      {LatticeFamily::kTetragonal, {{1, 1, 1.7}, {90, 90, 90}}},
      {LatticeFamily::kHexagonal, {{1, 1, 1.7}, {90, 90, 120}}},
      {LatticeFamily::kOrthorhombic, {{1.3, 1.7, 1}, {90, 90, 90}}},
      {LatticeFamily::kMonoclinic, {{1.3, 1.7, 1}, {90, 107, 90}}},
      {LatticeFamily::kMonoclinic, {{1.3, 1.7, 1}, {90, 90, 107}}},
      {LatticeFamily::kMonoclinic, {{1.3, 1.7, 1}, {107, 90, 90}}},
      {LatticeFamily::kTriclinic, {{1.3, 1.7, 1}, {80, 107, 97}}},
  };
  std::vector<RealMatrix3> bases{CellBasis(Cell{{1, 1, 1}, FamilyAngles(lattice.family)})};
  bool standard = OfAxes(lattice.operations, bases[0]);
  if (standard && lattice.family != LatticeFamily::kCubic) {
    standard = false;
    for (const auto& free : kFreeCells) {
      if (free.family != lattice.family) continue;
      const RealMatrix3 b = CellBasis(free.cell);
      if (OfAxes(lattice.operations, b)) {
        bases.push_back(b);
        standard = true;
        break;
      }
    }
  }
  if (!standard)
    Fail("the group is in no orientation of its family's cell axes, which directions in brackets are taken in: give "
         "them as Cartesian numbers x,y,z");
  return bases;
}

namespace {

// The unit vector of Cartesian numbers as written.
Vector3 CartesianNumbers(const CrystalDirection& d) {
  if (d.indices.size() != 3)
    Fail("the Cartesian direction " + Quoted(d.text) + " has " + std::to_string(d.indices.size()) +
         " numbers: give three, x,y,z (four indices are a hexagonal direction, [uvtw], or plane, (hkil))");
  return Normalized({d.indices[0], d.indices[1], d.indices[2]});
}

// The unit Cartesian vector of indices in the lattice's axes (a plane's
// normal with `plane`), the same in every basis the lattice allows; `label`
// names it in messages.
Vector3 InCrystalAxes(const Vector3& indices, bool plane, const std::string& label, const Lattice& lattice) {
  const std::vector<RealMatrix3> bases = LatticeBases(lattice);
  if (bases.empty())
    Fail(label + " is in the crystal's axes, which need the crystal: give its group with " + ParameterMention("group") +
         " or its cell with " + ParameterMention("cell") + " (bare numbers x,y,z are Cartesian)");
  Vector3 first{};
  for (std::size_t i = 0; i < bases.size(); ++i) {
    const Vector3 v = Normalized(Times(plane ? Transposed(Inverse(bases[i])) : bases[i], indices));
    if (i == 0) {
      first = v;
      continue;
    }
    if (Norm(Vector3{v[0] - first[0], v[1] - first[1], v[2] - first[2]}) <= 1e-12) continue;
    const LatticeFamily f = lattice.family;
    if (f == LatticeFamily::kMonoclinic || f == LatticeFamily::kTriclinic)
      Fail(label + " of a " + FamilyName(f) + " crystal depends on its cell's lengths and angles: give them with " +
           ParameterMention("cell") + " a,b,c,alpha,beta,gamma");
    Fail(label + " of a " + std::string(FamilyName(f)) +
         " crystal depends on the ratio of its cell lengths: give them with " + ParameterMention("cell") + " a,b,c");
  }
  return first;
}

}  // namespace

CrystalDirection ReadWritten(std::string_view text) {
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  static constexpr std::string_view kOpen = "[<({", kClose = "]>)}";
  const std::size_t bracket = t.empty() ? std::string_view::npos : kOpen.find(t.front());
  if (bracket != std::string_view::npos) {
    if (t.size() < 3 || t.back() != kClose[bracket] ||
        t.substr(1, t.size() - 2).find_first_of("[]<>(){}") != std::string_view::npos)
      Fail(Quoted(text) + " is not a direction or a plane: write x,y,z (Cartesian), [uvw] or <uvw> (the crystal's "
           "axes), (hkl) or {hkl} (a plane)");
    const bool plane = bracket >= 2;
    CrystalDirection d = ParseDirection(t.substr(1, t.size() - 2), plane);
    d.text = std::string(text);
    d.kind = plane ? Written::kPlane : Written::kDirection;
    d.form = bracket == 1 || bracket == 3;
    return d;
  }
  if (t.find_first_of("[]<>(){}") != std::string_view::npos)
    Fail(Quoted(text) + " is not a direction or a plane: write x,y,z (Cartesian), [uvw] or <uvw> (the crystal's "
         "axes), (hkl) or {hkl} (a plane)");
  if (!t.empty() && t.find_first_of(", ") == std::string_view::npos)
    Fail(Quoted(text) + " has no brackets and no commas: write [" + std::string(t) +
         "] for the crystal's direction, (" + std::string(t) + ") for its plane, or numbers x,y,z with commas for a "
         "Cartesian direction");
  CrystalDirection d = ParseDirection(t);
  d.text = std::string(text);
  d.kind = Written::kCartesian;
  CartesianNumbers(d);
  return d;
}

Vector3 ThreeIndices(const CrystalDirection& d, const Lattice& lattice) {
  if (d.indices.size() == 3) return {d.indices[0], d.indices[1], d.indices[2]};
  if (!HexagonalAxes(lattice))
    Fail("the direction " + Quoted(d.text) + " has four indices, which only hexagonal axes take (give a trigonal or "
         "hexagonal group)");
  const double U = d.indices[0], V = d.indices[1], T = d.indices[2], W = d.indices[3];
  if (std::abs(T + U + V) > 1e-9 * (std::abs(U) + std::abs(V) + std::abs(T)))
    Fail("the direction " + Quoted(d.text) + " has T = " + SixDigits(T) + " where four indices need T = -(U+V) = " +
         SixDigits(-(U + V)));
  return {U - T, V - T, W};
}

Vector3 CartesianDirection(const CrystalDirection& d, const Lattice& lattice) {
  if (d.kind == Written::kCartesian) return CartesianNumbers(d);
  return InCrystalAxes(ThreeIndices(d, lattice), false, "the direction " + Quoted(d.text), lattice);
}

Vector3 CartesianPlaneNormal(const CrystalDirection& d, const Lattice& lattice) {
  if (d.kind == Written::kCartesian) return CartesianNumbers(d);
  std::vector<double> hkl = d.indices;
  if (d.indices.size() == 4) {
    if (!HexagonalAxes(lattice))
      Fail("the plane " + Quoted(d.text) + " has four indices, which only hexagonal axes take (give a trigonal or "
           "hexagonal group)");
    const double h = d.indices[0], k = d.indices[1], i = d.indices[2];
    if (std::abs(h + k + i) > 1e-9 * (std::abs(h) + std::abs(k) + std::abs(i)))
      Fail("the plane " + Quoted(d.text) + " has i = " + SixDigits(i) + " where four indices need i = -(h+k) = " +
           SixDigits(-(h + k)));
    hkl = {h, k, d.indices[3]};
  }
  return InCrystalAxes({hkl[0], hkl[1], hkl[2]}, true, "the plane " + Quoted(d.text), lattice);
}

std::vector<FrameAxis> ParseAxes(std::string_view text) {
  std::vector<FrameAxis> axes;
  std::size_t start = 0;
  while (start < text.size()) {
    if (text[start] == ' ') {
      ++start;
      continue;
    }
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = text.substr(start, end - start);
    start = end;
    const std::size_t eq = item.find('=');
    const std::string_view name = eq == std::string_view::npos ? item : item.substr(0, eq);
    if (eq == std::string_view::npos || name.size() != 1 || (name[0] != 'x' && name[0] != 'y' && name[0] != 'z'))
      Fail("the axes " + Quoted(text) + " have " + Quoted(item) +
           ": write each new axis as x=, y= or z= and a direction, as in \"z=1,1,1 x=1,-1,0\"");
    FrameAxis a;
    a.axis = name[0] - 'x';
    for (const FrameAxis& b : axes)
      if (b.axis == a.axis) Fail("the axes " + Quoted(text) + " give " + std::string(name) + " twice");
    a.direction = ReadWritten(item.substr(eq + 1));
    if (a.direction.kind == Written::kPlane || a.direction.form)
      Fail("the axes " + Quoted(text) + " give " + Quoted(item) +
           ": each new axis is one direction, [uvw] in the crystal's axes or x,y,z Cartesian");
    axes.push_back(a);
  }
  if (axes.size() < 2) {
    std::string message = "the axes ";
    message += Quoted(text);
    message += axes.empty() ? " give no new axis" : " give 1 new axis";
    message += ": give two of x, y, z (the third completes a right-handed set) or all three";
    Fail(message);
  }
  return axes;
}

RealMatrix3 RotationFromAxes(const std::vector<FrameAxis>& axes, const Lattice& lattice) {
  RealMatrix3 r{};
  bool have[3] = {false, false, false};
  for (const FrameAxis& a : axes) {
    r[std::size_t(a.axis)] = CartesianDirection(a.direction, lattice);
    have[a.axis] = true;
  }
  for (std::size_t i = 0; i < axes.size(); ++i)
    for (std::size_t j = i + 1; j < axes.size(); ++j) {
      const double c = Dot(r[std::size_t(axes[i].axis)], r[std::size_t(axes[j].axis)]);
      if (std::abs(c) > 1e-9)
        Fail("the new axes " + std::string(1, char('x' + axes[i].axis)) + " = " + Quoted(axes[i].direction.text) +
             " and " + std::string(1, char('x' + axes[j].axis)) + " = " + Quoted(axes[j].direction.text) +
             " are not perpendicular: they make " + SixDigits(portable::Acos(std::clamp(c, -1.0, 1.0)) * 180 / std::numbers::pi) +
             " degrees");
    }
  for (int k = 0; k < 3; ++k)
    if (!have[k]) r[std::size_t(k)] = Cross(r[std::size_t((k + 1) % 3)], r[std::size_t((k + 2) % 3)]);
  return r;
}

std::string DirectionText(const Vector3& v) {
  std::string out = "[";
  for (std::size_t k = 0; k < 3; ++k) {
    if (k) out += ", ";
    out += SixDigits(std::abs(v[k]) < 5e-16 ? 0.0 : v[k]);
  }
  out += ']';
  return out;
}

}  // namespace ombrivax
