#include "representations/irrepmatrices.hpp"

#include <algorithm>
#include <optional>

#include "core/error.hpp"

namespace ombrivax {

namespace {

using Vector = std::array<Quadratic, 3>;

Quadratic Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector Cross(const Vector& a, const Vector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vector Apply(const QuadraticMatrix3& m, const Vector& v) {
  Vector r;
  for (int i = 0; i < 3; ++i) r[i] = Dot(m[i], v);
  return r;
}

Vector Scaled(const Vector& v, const Quadratic& s) { return {v[0] * s, v[1] * s, v[2] * s}; }

QuadraticMatrix Square(std::size_t n) { return QuadraticMatrix(n, std::vector<Quadratic>(n)); }

QuadraticMatrix Multiply(const QuadraticMatrix& a, const QuadraticMatrix& b) {
  QuadraticMatrix p = Square(a.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < a.size(); ++j)
      for (std::size_t k = 0; k < a.size(); ++k) p[i][j] += a[i][k] * b[k][j];
  return p;
}

QuadraticMatrix Transposed(const QuadraticMatrix& a) {
  QuadraticMatrix t = Square(a.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < a.size(); ++j) t[i][j] = a[j][i];
  return t;
}

Quadratic Trace(const QuadraticMatrix& a) {
  Quadratic t;
  for (std::size_t i = 0; i < a.size(); ++i) t += a[i][i];
  return t;
}

// The length of the principal axis: 1 for [100] or [001], sqrt 3 for [111].
Quadratic Length(const Vector& v) {
  const Quadratic square = Dot(v, v);
  if (square == Quadratic(1)) return Quadratic(1);
  if (square == Quadratic(3)) return Quadratic::Sqrt3();
  Fail("the principal axis of a uniaxial point group is along [001], [100] or [111]");
}

// "(2,-1,-1)": the Cartesian direction in its smallest whole numbers.
std::string DirectionText(const Vector& v) {
  Quadratic first;
  for (const Quadratic& x : v)
    if (first.is_zero()) first = x;
  std::vector<Rational> r;
  for (const Quadratic& x : v) r.push_back((x / first).rational_part());  // rational: v is along a lattice row
  // The smallest whole multiple without fractions.
  const auto whole = [&](std::int64_t s) {
    for (const Rational& x : r)
      if ((x * Rational(s)).to_string().find('/') != std::string::npos) return false;
    return true;
  };
  std::int64_t scale = 1;
  while (!whole(scale)) ++scale;
  std::string text = "(";
  for (std::size_t i = 0; i < r.size(); ++i) {
    if (i) text += ',';
    text += (r[i] * Rational(scale)).to_string();
  }
  return text + ")";
}

struct Candidate {
  std::string basis;
  std::vector<QuadraticMatrix> matrices;  // per operation
};

std::vector<Candidate> GeometricCandidates(const CharacterTable& table) {
  const PointGroup& group = table.group.group;
  std::vector<QuadraticMatrix3> cartesian;
  for (const Matrix3i& m : group.operations) cartesian.push_back(CartesianMatrix(m, group.hexagonal));
  std::vector<Candidate> list;

  if (table.naming.system == AxisSystem::kUniaxial) {
    const Vector axis = CartesianDirection(*table.naming.principal_axis, group.hexagonal);
    const Vector u = Scaled(axis, Quadratic(1) / Length(axis));
    Vector e1{};
    static const char* const kNames[] = {"x", "y", "z"};
    std::string names[2];
    for (int k = 0; k < 3; ++k) {
      Vector e{};
      e[k] = Quadratic(1);
      const Vector w = {e[0] - u[0] * u[k], e[1] - u[1] * u[k], e[2] - u[2] * u[k]};  // e minus its part along u
      if (Dot(w, w).is_zero()) continue;
      e1 = w;
      break;
    }
    const Vector e2 = Cross(u, e1);  // as long as e1
    const Quadratic norm = Dot(e1, e1);
    // Where the axis is x, y or z, e1 and e2 are two of them.
    for (int k = 0; k < 3; ++k) {
      Vector e{};
      e[k] = Quadratic(1);
      if (Dot(e, e1) == norm) names[0] = kNames[k];
      if (Dot(e, e2) == norm) names[1] = kNames[k];
    }
    const bool named = Dot(e1, e1) == Quadratic(1) && !names[0].empty() && !names[1].empty();
    const std::string a = named ? names[0] : "e1", b = named ? names[1] : "e2";
    const std::string where = named ? "" : ", e1 along " + DirectionText(e1) + ", e2 along " + DirectionText(e2);
    Candidate plane{"(" + a + ", " + b + ")" + where, {}};
    Candidate doubled{"(" + a + "²-" + b + "², 2" + a + b + ")" + where, {}};
    for (const auto& c : cartesian) {
      const Vector basis[2] = {e1, e2};
      QuadraticMatrix p = Square(2);
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) p[i][j] = Dot(basis[i], Apply(c, basis[j])) / norm;
      plane.matrices.push_back(p);
      // S -> P S P^T on the traceless symmetric 2 x 2 matrices, basis
      // diag(1,-1)/sqrt 2, [[0,1],[1,0]]/sqrt 2.
      const QuadraticMatrix s[2] = {{{1, 0}, {0, -1}}, {{0, 1}, {1, 0}}};
      QuadraticMatrix d = Square(2);
      for (int k = 0; k < 2; ++k)
        for (int l = 0; l < 2; ++l)
          d[k][l] = Trace(Multiply(s[k], Multiply(p, Multiply(s[l], Transposed(p))))) * Quadratic(Rational(1, 2));
      doubled.matrices.push_back(d);
    }
    list.push_back(std::move(plane));
    list.push_back(std::move(doubled));
  }

  Candidate vector{"(x, y, z)", {}};
  for (const auto& c : cartesian) {
    QuadraticMatrix m = Square(3);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = c[i][j];
    vector.matrices.push_back(m);
  }
  if (table.naming.system == AxisSystem::kCubic) {
    // T -> C T C^T on diag(-1,-1,2)/sqrt 6 and diag(1,-1,0)/sqrt 2.
    const QuadraticMatrix t[2] = {{{-1, 0, 0}, {0, -1, 0}, {0, 0, 2}}, {{1, 0, 0}, {0, -1, 0}, {0, 0, 0}}};
    const Quadratic factor[2][2] = {{Quadratic(Rational(1, 6)), Quadratic(0, Rational(1, 6))},
                                    {Quadratic(0, Rational(1, 6)), Quadratic(Rational(1, 2))}};
    Candidate e{"(2z²-x²-y², √3(x²-y²))", {}};
    for (const QuadraticMatrix& c : vector.matrices) {
      QuadraticMatrix d = Square(2);
      for (int k = 0; k < 2; ++k)
        for (int l = 0; l < 2; ++l) d[k][l] = Trace(Multiply(t[k], Multiply(c, Multiply(t[l], Transposed(c))))) * factor[k][l];
      e.matrices.push_back(d);
    }
    list.push_back(std::move(e));
  }
  list.insert(list.end() - (table.naming.system == AxisSystem::kCubic ? 1 : 0), std::move(vector));
  return list;
}

}  // namespace

RepresentationMatrices PhysicalIrrepMatrices(const CharacterTable& table, std::size_t physical) {
  const PhysicalIrrep& target = table.physical.at(physical);
  const std::size_t order = table.Order();
  const auto character = [&](std::size_t r) { return target.characters[table.class_of[r]]; };
  if (target.dimension == 1) {
    RepresentationMatrices one{{}, target.label};
    for (std::size_t r = 0; r < order; ++r) one.matrices.push_back({{character(r).real()}});
    return one;
  }
  // The one-dimensional factors: the identity representation, then the
  // determinant (which makes a vector an axial one), then the others.
  const Character determinant =
      ClassFunction(table, [&](std::size_t r) { return Cyclotomic(Determinant(table.group.group.operations[r])); });
  std::vector<const PhysicalIrrep*> factors{&table.physical.front()};
  for (const PhysicalIrrep& p : table.physical)
    if (p.characters == determinant && &p != factors.front()) factors.push_back(&p);
  for (const PhysicalIrrep& p : table.physical)
    if (p.dimension == 1 && std::find(factors.begin(), factors.end(), &p) == factors.end()) factors.push_back(&p);
  const std::vector<Candidate> candidates = GeometricCandidates(table);
  for (const PhysicalIrrep* factor : factors)
    for (const Candidate& candidate : candidates) {
      if (candidate.matrices.front().size() != static_cast<std::size_t>(target.dimension)) continue;
      const auto sign = [&](std::size_t r) { return factor->characters[table.class_of[r]].real(); };
      bool agrees = true;
      for (std::size_t r = 0; r < order && agrees; ++r)
        agrees = Cyclotomic(Trace(candidate.matrices[r]) * sign(r)) == character(r);
      if (!agrees) continue;
      RepresentationMatrices result{{}, candidate.basis};
      if (factor != factors.front() && factor->characters == determinant && candidate.basis == "(x, y, z)") result.basis = "(Rx, Ry, Rz)";
      else if (factor != factors.front() && factor->characters == determinant && candidate.basis == "(x, y)") result.basis = "(Rx, Ry)";
      else if (factor != factors.front()) result.basis += " × " + factor->label;
      for (std::size_t r = 0; r < order; ++r) {
        QuadraticMatrix m = candidate.matrices[r];
        for (auto& row : m)
          for (auto& x : row) x = x * sign(r);
        result.matrices.push_back(std::move(m));
      }
      return result;
    }
  Fail("no matrices were found for the representation " + target.label + " of point group " + table.group.group.symbol);
}

}  // namespace ombrivax
