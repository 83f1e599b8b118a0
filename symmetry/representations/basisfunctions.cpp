#include "representations/basisfunctions.hpp"

#include <algorithm>
#include <optional>

#include "exact/lineartext.hpp"

namespace ombrivax {

namespace {

using Vector = std::vector<Quadratic>;
using Matrix = std::vector<Vector>;  // rows

Vector Apply(const Matrix& m, const Vector& v) {
  Vector r(m.size());
  for (std::size_t i = 0; i < m.size(); ++i)
    for (std::size_t j = 0; j < v.size(); ++j)
      if (!v[j].is_zero()) r[i] += m[i][j] * v[j];
  return r;
}

std::size_t Rank(Matrix rows) { return RowReduce(rows).size(); }

bool InSpan(const Matrix& span, const Vector& v) {
  Matrix with = span;
  with.push_back(v);
  return Rank(with) == Rank(span);
}

// A space of functions: the action of each operation on coefficient vectors
// over the monomials.
struct FunctionSpace {
  std::vector<std::string> monomials;
  std::vector<Matrix> action;  // per operation
  std::vector<Vector> candidates;
};

Vector Unit(std::size_t n, std::size_t i) {
  Vector v(n);
  v[i] = Quadratic(1);
  return v;
}

// Quadratic forms: the monomials xx, yy, zz, xy, xz, yz. Under R, x_a x_b
// becomes (R^T r)_a (R^T r)_b = sum_ij R_ia R_jb x_i x_j.
constexpr int kPairs[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};

Matrix QuadraticAction(const QuadraticMatrix3& r) {
  Matrix m(6, Vector(6));
  for (int old = 0; old < 6; ++old) {
    const int a = kPairs[old][0], b = kPairs[old][1];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        int index = 0;
        while (!((kPairs[index][0] == std::min(i, j)) && (kPairs[index][1] == std::max(i, j)))) ++index;
        m[index][old] += r[i][a] * r[j][b];
      }
  }
  return m;
}

// The quadratic candidates, in the order the tables prefer them.
std::vector<Vector> QuadraticCandidates(const CharacterTable& table) {
  const auto form = [](std::initializer_list<std::pair<int, int>> terms) {
    Vector v(6);
    for (const auto& [monomial, coefficient] : terms) v[monomial] = Quadratic(coefficient);
    return v;
  };
  const auto square = [](int axis) { return axis; };  // xx, yy, zz are monomials 0, 1, 2
  std::vector<Vector> list;
  std::optional<int> axis;  // the principal axis, when it is x, y or z and of order 3 or more
  if (table.naming.system == AxisSystem::kUniaxial) {
    const Row3i& u = *table.naming.principal_axis;
    bool threefold = false;
    for (const NamedClass& c : table.Classes())
      threefold = threefold || c.symbol == "C3" || c.symbol == "C4" || c.symbol == "C6" || c.symbol == "S4";
    for (int k = 0; k < 3; ++k)
      if (threefold && u[k] != 0 && u[(k + 1) % 3] == 0 && u[(k + 2) % 3] == 0) axis = k;
  }
  if (table.naming.system == AxisSystem::kCubic) {
    list = {form({{0, 1}, {1, 1}, {2, 1}}), form({{2, 2}, {0, -1}, {1, -1}}), form({{0, 1}, {1, -1}})};
  } else if (axis) {
    const int c = *axis, a = (c + 1) % 3, b = (c + 2) % 3;
    const int first = std::min(a, b), second = std::max(a, b);
    list = {form({{square(first), 1}, {square(second), 1}}), form({{square(c), 1}}),
            form({{square(first), 1}, {square(second), -1}})};
  } else {
    list = {form({{0, 1}}), form({{1, 1}}), form({{2, 1}})};
  }
  for (int m : {3, 4, 5}) list.push_back(Unit(6, static_cast<std::size_t>(m)));
  return list;
}

std::vector<FunctionSpace> Spaces(const CharacterTable& table) {
  const PointGroup& group = table.group.group;
  FunctionSpace linear{{"x", "y", "z"}, {}, {Unit(3, 0), Unit(3, 1), Unit(3, 2)}};
  FunctionSpace rotations{{"Rx", "Ry", "Rz"}, {}, linear.candidates};
  FunctionSpace quadratic{{"x²", "y²", "z²", "xy", "xz", "yz"}, {}, QuadraticCandidates(table)};
  for (const Matrix3i& m : group.operations) {
    const QuadraticMatrix3 r = CartesianMatrix(m, group.hexagonal);
    Matrix vector(3, Vector(3));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) vector[i][j] = r[i][j];
    linear.action.push_back(vector);
    for (auto& row : vector)
      for (auto& x : row) x = x * Quadratic(Determinant(m));
    rotations.action.push_back(vector);
    quadratic.action.push_back(QuadraticAction(r));
  }
  return {linear, rotations, quadratic};
}

std::string FunctionText(const FunctionSpace& space, const Vector& v) {
  return LinearCombinationText(WholeMultiple(v), space.monomials);
}

PartnerSets Partners(const CharacterTable& table, const FunctionSpace& space, const PhysicalIrrep& target) {
  const std::size_t n = space.monomials.size(), order = table.Order();
  const int d = target.dimension;
  // The projection onto the functions that transform as the representation:
  // (dim/|G|) sum chi(g) T(g), dim that of an irreducible part (1 for a pair).
  const Quadratic scale(Rational(target.IsComplexPair() ? 1 : d, static_cast<std::int64_t>(order)));
  Matrix projection(n, Vector(n));
  for (std::size_t g = 0; g < order; ++g) {
    const Quadratic chi = target.characters[table.class_of[g]].real() * scale;
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) projection[i][j] += chi * space.action[g][i][j];
  }
  Matrix columns(n, Vector(n));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) columns[j][i] = projection[i][j];
  const std::size_t total = Rank(columns);

  PartnerSets sets;
  Matrix chosen;
  const auto orbit = [&](const Vector& f) {
    Matrix images;
    for (std::size_t g = 0; g < order; ++g) images.push_back(Apply(space.action[g], f));
    RowReduce(images);
    return images;
  };
  const auto add = [&](const Vector& f, bool from_list) {
    if (chosen.size() >= total || InSpan(chosen, f)) return;
    const Matrix span = orbit(f);
    if (span.size() != static_cast<std::size_t>(d)) return;
    Matrix with = chosen;
    with.insert(with.end(), span.begin(), span.end());
    if (Rank(with) != chosen.size() + span.size()) return;
    // Partners from the list where they lie in the span, else from the span.
    Matrix partners;
    std::vector<Vector> pool = from_list ? space.candidates : std::vector<Vector>{f};
    pool.insert(pool.end(), span.begin(), span.end());
    for (const Vector& p : pool)
      if (partners.size() < span.size() && InSpan(span, p) && !InSpan(partners, p)) partners.push_back(p);
    std::vector<std::string> set;
    for (const Vector& p : partners) set.push_back(FunctionText(space, p));
    sets.push_back(set);
    chosen = with;
  };
  for (const Vector& f : space.candidates)
    if (Apply(projection, f) == f) add(f, true);
  for (const Vector& f : space.candidates) add(Apply(projection, f), false);
  return sets;
}

}  // namespace

std::vector<BasisFunctions> PhysicalBasisFunctions(const CharacterTable& table) {
  const auto spaces = Spaces(table);
  std::vector<BasisFunctions> list;
  for (const PhysicalIrrep& p : table.physical)
    list.push_back({Partners(table, spaces[0], p), Partners(table, spaces[1], p), Partners(table, spaces[2], p)});
  return list;
}

std::string PartnerSetsText(const PartnerSets& sets) {
  std::string text;
  for (const auto& set : sets) {
    if (!text.empty()) text += ", ";
    std::string inner;
    for (const auto& f : set) {
      if (!inner.empty()) inner += ", ";
      inner += f;
    }
    text += set.size() > 1 ? "(" + inner + ")" : inner;
  }
  return text;
}

}  // namespace ombrivax
