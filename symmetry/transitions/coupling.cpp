/*
 * Finds the polynomials in an order parameter, times a component of a secondary quantity, that a
 * point group leaves unchanged. The quantity builders give one matrix per operation, in the order
 * of table.group.operations, and the order parameter's matrices must follow the same order, since
 * both are indexed by operation number. FindInvariants writes the invariance under a few
 * generators as linear equations and solves them exactly, while CountInvariants gets only the
 * number, from characters. LowestCoupling uses the count to choose a degree before it solves, and
 * InvariantText prints one solution.
 */
#include "transitions/coupling.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "core/error.hpp"
#include "exact/lineartext.hpp"

namespace ombrivax {

namespace {

using Monomial = std::vector<int>;  // the exponent of each component of the order parameter
using Polynomial = std::map<Monomial, Quadratic>;

// Every monomial of the degree in d variables, the highest powers of the
// first variables first (eta1^2, eta1 eta2, ..., eta2^2, ...).
std::vector<Monomial> Monomials(std::size_t d, int degree) {
  std::vector<Monomial> list;
  // Needs d of at least 1, as the recursion ends only at the last variable, which takes all the
  // degree that is left. For d = 2 and degree 2 the list is (2,0), (1,1), (0,2).
  Monomial m(d, 0);
  const auto fill = [&](auto& self, std::size_t i, int left) -> void {
    if (i + 1 == d) {
      m[i] = left;
      list.push_back(m);
      return;
    }
    for (int k = left; k >= 0; --k) {
      m[i] = k;
      self(self, i + 1, left - k);
    }
  };
  fill(fill, 0, degree);
  return list;
}

// Exponents (1,2) give "eta1 eta2^2"; a zero exponent is skipped and an exponent of 1 is not
// written.
std::string MonomialText(const Monomial& m) {
  std::string text;
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i] == 0) continue;
    if (!text.empty()) text += ' ';
    text += "eta";
    if (m.size() > 1) text += std::to_string(i + 1);
    if (m[i] > 1) {
      text += '^';
      text += std::to_string(m[i]);
    }
  }
  return text;
}

// (D eta)^m: the product of the linear forms (D eta)_i, each m_i times.
Polynomial Substituted(const QuadraticMatrix& d, const Monomial& m) {
  // Starts from the constant 1 and multiplies by one linear form at a time, so each monomial of
  // the result has the total degree of m. With D rows (0,-1) and (1,0), eta1 eta2 becomes
  // (-eta2)(eta1) = -eta1 eta2.
  Polynomial p{{Monomial(m.size(), 0), Quadratic(1)}};
  for (std::size_t i = 0; i < m.size(); ++i)
    for (int k = 0; k < m[i]; ++k) {
      Polynomial next;
      for (const auto& [mono, c] : p)
        for (std::size_t j = 0; j < m.size(); ++j) {
          if (d[i][j].is_zero()) continue;
          Monomial raised = mono;
          ++raised[j];
          next[raised] += c * d[i][j];
        }
      p.clear();
      // Different products can meet in one monomial and cancel; dropping the zeros keeps them out
      // of the next multiplication.
      for (auto& [mono, c] : next)
        if (!c.is_zero()) p.emplace(mono, c);
    }
  return p;
}

QuadraticMatrix Identity(std::size_t n) {
  QuadraticMatrix m(n, std::vector<Quadratic>(n));
  for (std::size_t i = 0; i < n; ++i) m[i][i] = Quadratic(1);
  return m;
}

Quadratic TraceOf(const QuadraticMatrix& m) {
  Quadratic t;
  for (std::size_t i = 0; i < m.size(); ++i) t += m[i][i];
  return t;
}

// A few operations whose closure is the group: the invariants of these are
// those of all.
std::vector<std::size_t> Generators(const GroupTable& table) {
  std::vector<std::size_t> generators;
  OperationSet generated = Bit(table.identity);
  // An operation is taken only if the earlier ones do not generate it. Each one taken at least
  // doubles the subgroup, so a group of order 48 needs at most 5, and the trivial group gives an
  // empty list.
  for (std::size_t r = 0; r < table.Order(); ++r)
    if (!(generated & Bit(r))) {
      generators.push_back(r);
      generated = Closure(table, generated | Bit(r));
    }
  return generators;
}

}  // namespace

SecondaryQuantity PolarizationQuantity(const GroupTable& table) {
  SecondaryQuantity q{"polarization", {"P1", "P2", "P3"}, {}};
  for (const Matrix3i& m : table.group.operations) {
    const QuadraticMatrix3 c = CartesianMatrix(m, table.group.hexagonal);
    QuadraticMatrix a(3, std::vector<Quadratic>(3));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) a[i][j] = c[i][j];
    q.matrices.push_back(std::move(a));
  }
  return q;
}

SecondaryQuantity MagnetizationQuantity(const GroupTable& table) {
  SecondaryQuantity q = PolarizationQuantity(table);
  q.name = "magnetization";
  q.components = {"M1", "M2", "M3"};
  // The sign is the determinant's: inversion becomes the identity, and a mirror normal to the
  // third axis, diag(1,1,-1), becomes diag(-1,-1,1), which keeps M3.
  for (std::size_t r = 0; r < table.Order(); ++r)
    if (Determinant(table.group.operations[r]) < 0)
      for (auto& row : q.matrices[r])
        for (Quadratic& x : row) x = -x;
  return q;
}

SecondaryQuantity StrainQuantity(const GroupTable& table) {
  static const int kPairs[6][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  SecondaryQuantity q{"strain", {"u11", "u22", "u33", "u23", "u13", "u12"}, {}};
  for (const Matrix3i& m : table.group.operations) {
    const QuadraticMatrix3 c = CartesianMatrix(m, table.group.hexagonal);
    QuadraticMatrix a(6, std::vector<Quadratic>(6));
    // u'_ij = sum over k, l of C_ik C_jl u_kl, u_kl = u_lk.
    for (int p = 0; p < 6; ++p)
      for (int q2 = 0; q2 < 6; ++q2) {
        const int i = kPairs[p][0], j = kPairs[p][1], k = kPairs[q2][0], l = kPairs[q2][1];
        a[p][q2] = c[i][k] * c[j][l];
        // An off-diagonal u_kl stands in the sum twice, as kl and as lk, but is one component
        // here, so both products go into its column. For a fourfold rotation about the third axis,
        // u12 goes to -u12 through this second product alone.
        if (k != l) a[p][q2] += c[i][l] * c[j][k];
      }
    q.matrices.push_back(std::move(a));
  }
  return q;
}

// The 1 by 1 identities let FindInvariants treat the scalar like any other quantity, and the empty
// component name leaves the bare monomial as the term.
SecondaryQuantity ScalarQuantity(const GroupTable& table) {
  return {"scalar", {""}, std::vector<QuadraticMatrix>(table.Order(), Identity(1))};
}

Invariants FindInvariants(const GroupTable& table, const std::vector<QuadraticMatrix>& order_parameter,
                          const SecondaryQuantity& x, int degree) {
  const std::size_t d = order_parameter.front().size(), n = x.components.size();
  const std::vector<Monomial> monomials = Monomials(d, degree);
  std::map<Monomial, std::size_t> position;
  for (std::size_t i = 0; i < monomials.size(); ++i) position[monomials[i]] = i;
  // With two order parameter components, degree 2 and the strain there are 3 * 6 = 18 unknowns,
  // and eta1 eta2 u33 is number 1 * 6 + 2 = 8. The terms below are pushed in this same order, so
  // an unknown's number is also its index in terms.
  const std::size_t unknowns = monomials.size() * n;  // (monomial a, component k) at a * n + k
  Invariants result;
  result.degree = degree;
  for (const Monomial& m : monomials)
    for (std::size_t k = 0; k < n; ++k) {
      std::string term = MonomialText(m);
      if (!x.components[k].empty()) term += " " + x.components[k];
      result.terms.push_back(term);
      result.exponents.push_back(m);
      result.components.push_back(k);
    }
  // f(D eta, M X) = f(eta, X): the coefficient of eta^b X_l on the left is
  // the sum over (a, k) of c_ak [eta^b](D eta)^a M_kl.
  QuadraticMatrix equations;
  // A polynomial unchanged by two operations is unchanged by their product, so the generators
  // suffice and keep the system small.
  for (std::size_t g : Generators(table)) {
    QuadraticMatrix block(unknowns, std::vector<Quadratic>(unknowns));
    for (std::size_t a = 0; a < monomials.size(); ++a)
      for (const auto& [b, coefficient] : Substituted(order_parameter[g], monomials[a]))
        for (std::size_t k = 0; k < n; ++k)
          for (std::size_t l = 0; l < n; ++l)
            if (!x.matrices[g][k][l].is_zero())
              block[position.at(b) * n + l][a * n + k] += coefficient * x.matrices[g][k][l];
    for (std::size_t row = 0; row < unknowns; ++row) {
      // Moves the right side f(eta, X) over: each row then says that the transformed coefficient
      // minus the original one is 0.
      block[row][row] -= Quadratic(1);
      equations.push_back(std::move(block[row]));
    }
  }
  const std::vector<std::size_t> pivots = RowReduce(equations);
  // Each column without a pivot gives one solution: its unknown is 1, the other free ones are 0,
  // and the pivot unknowns follow from the reduced rows. For the fourfold rotation of (eta1, eta2)
  // at degree 2 with the scalar, the only free term is eta2^2, and the solution is (1,0,1), eta1^2
  // + eta2^2.
  for (std::size_t free = 0; free < unknowns; ++free) {
    if (std::find(pivots.begin(), pivots.end(), free) != pivots.end()) continue;
    std::vector<Quadratic> v(unknowns);
    v[free] = Quadratic(1);
    for (std::size_t r = 0; r < pivots.size(); ++r) v[pivots[r]] = -equations[r][free];
    result.invariants.push_back(std::move(v));
  }
  // Reducing the solutions themselves gives each invariant a leading term that the others lack;
  // the scaling to whole numbers comes after it, because reduction sets leading coefficients to 1.
  RowReduce(result.invariants);
  for (auto& v : result.invariants) v = WholeMultiple(v);
  return result;
}

int CountInvariants(const CharacterTable& table, const std::vector<QuadraticMatrix>& order_parameter,
                    const SecondaryQuantity& x, int degree) {
  const Character eta = ClassFunction(table, [&](std::size_t r) { return Cyclotomic(TraceOf(order_parameter[r])); });
  const Character chi = ClassFunction(table, [&](std::size_t r) { return Cyclotomic(TraceOf(x.matrices[r])); });
  // The inner product with the character that is 1 on every class counts the identity. For the
  // four rotations about a fourfold axis acting on (eta1, eta2), the symmetric square has the
  // characters 3, -1, 3, -1, so the count is 4 / 4 = 1.
  const Cyclotomic count = InnerProduct(table, ProductCharacter(SymmetricPower(table, eta, degree), chi),
                                        Character(table.Classes().size(), Cyclotomic(1)));
  const std::optional<std::int64_t> whole = count.real().rational_part().to_int64();
  if (!count.is_rational() || !whole) Fail("the number of invariants is no whole number");
  return static_cast<int>(*whole);
}

Invariants LowestCoupling(const CharacterTable& table, const std::vector<QuadraticMatrix>& order_parameter,
                          const SecondaryQuantity& x, int max_degree) {
  // Counting first means that the linear system is built only for the degree that is returned.
  for (int degree = 1; degree <= max_degree; ++degree)
    if (CountInvariants(table, order_parameter, x, degree) > 0)
      return FindInvariants(table.group, order_parameter, x, degree);
  return {};
}

std::string InvariantText(const Invariants& invariants, std::size_t which) {
  const std::vector<Quadratic>& v = invariants.invariants.at(which);
  std::string text;
  for (std::size_t t = 0; t < v.size(); ++t) {
    const Quadratic& c = v[t];
    if (c.is_zero()) continue;
    // The sign is that of the whole number, not of its rational part: 1 - sqrt3 is negative, so
    // its magnitude is sqrt3 - 1, put in parentheses because it has two parts.
    const bool negative = Sign(c) < 0;
    std::string magnitude = (negative ? -c : c).to_string();
    if (!c.rational_part().is_zero() && !c.sqrt3_part().is_zero()) magnitude = "(" + magnitude + ")";
    if (!text.empty()) text += negative ? " - " : " + ";
    else if (negative) text += "-";
    if (magnitude != "1") text += magnitude + " ";
    text += invariants.terms[t];
  }
  return text.empty() ? "0" : text;
}

}  // namespace ombrivax
