#include "representations/characters.hpp"

#include <algorithm>
#include <cstdint>

#include "core/error.hpp"

namespace ombrivax {

namespace {

constexpr std::int64_t kPrime = 97;
constexpr int kExponent = 12;  // every operation's order divides it

std::int64_t Mod(std::int64_t a) { return ((a % kPrime) + kPrime) % kPrime; }

std::int64_t Power(std::int64_t base, std::int64_t exponent) {
  std::int64_t result = 1;
  base = Mod(base);
  for (; exponent > 0; exponent >>= 1, base = base * base % kPrime)
    if (exponent & 1) result = result * base % kPrime;
  return result;
}

std::int64_t Inverse(std::int64_t a) { return Power(a, kPrime - 2); }

using Vector = std::vector<std::int64_t>;

// A basis of the vectors c with m c = 0; m has `columns` columns.
std::vector<Vector> NullSpace(std::vector<Vector> m, std::size_t columns) {
  std::vector<std::size_t> pivots;
  std::size_t rank = 0;
  for (std::size_t c = 0; c < columns && rank < m.size(); ++c) {
    std::size_t r = rank;
    while (r < m.size() && m[r][c] == 0) ++r;
    if (r == m.size()) continue;
    std::swap(m[rank], m[r]);
    const std::int64_t inv = Inverse(m[rank][c]);
    for (auto& x : m[rank]) x = x * inv % kPrime;
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (i == rank || m[i][c] == 0) continue;
      const std::int64_t f = m[i][c];
      for (std::size_t j = 0; j < columns; ++j) m[i][j] = Mod(m[i][j] - f * m[rank][j]);
    }
    pivots.push_back(c);
    ++rank;
  }
  std::vector<Vector> basis;
  for (std::size_t free = 0; free < columns; ++free) {
    if (std::find(pivots.begin(), pivots.end(), free) != pivots.end()) continue;
    Vector v(columns, 0);
    v[free] = 1;
    for (std::size_t i = 0; i < pivots.size(); ++i) v[pivots[i]] = Mod(-m[i][free]);
    basis.push_back(v);
  }
  return basis;
}

}  // namespace

std::vector<std::vector<Cyclotomic>> IrreducibleCharacters(const GroupTable& table,
                                                           const std::vector<std::vector<std::size_t>>& classes) {
  const std::size_t r = classes.size(), order = table.Order();
  std::vector<std::size_t> class_of(order, r);
  for (std::size_t c = 0; c < r; ++c)
    for (std::size_t x : classes[c]) class_of[x] = c;
  const auto internal = [] { Fail("the character table could not be computed: the classes are not those of the group"); };
  for (std::size_t c : class_of)
    if (c == r) internal();

  // constants[j][k][l]: the pairs x in class j, y in class k with x y the
  // representative of class l. The class sum of j acts on the values of a
  // central character w (w_l = |class l| chi_l / chi(1)) as
  // w_j w_k = sum_l constants[j][k][l] w_l.
  std::vector<std::vector<Vector>> constants(r, std::vector<Vector>(r, Vector(r, 0)));
  for (std::size_t j = 0; j < r; ++j)
    for (std::size_t l = 0; l < r; ++l)
      for (std::size_t x : classes[j]) ++constants[j][class_of[table.product[table.inverse[x]][classes[l].front()]]][l];

  // Split the space into the common eigenspaces of all the class matrices.
  std::vector<std::vector<Vector>> spaces{{}};
  for (std::size_t i = 0; i < r; ++i) {
    Vector e(r, 0);
    e[i] = 1;
    spaces[0].push_back(e);
  }
  for (std::size_t j = 0; j < r; ++j) {
    std::vector<std::vector<Vector>> split;
    for (const auto& basis : spaces) {
      if (basis.size() == 1) {
        split.push_back(basis);
        continue;
      }
      std::size_t found = 0;
      // Eigenspaces of distinct eigenvalues are independent: once they fill
      // the basis no other eigenvalue has one.
      // M_j B, rows k, columns the basis vectors; then (M_j - lambda) B.
      std::vector<Vector> product(r, Vector(basis.size(), 0));
      for (std::size_t k = 0; k < r; ++k)
        for (std::size_t b = 0; b < basis.size(); ++b)
          for (std::size_t l = 0; l < r; ++l) product[k][b] += constants[j][k][l] * basis[b][l];
      std::vector<Vector> m = product;
      for (std::int64_t lambda = 0; lambda < kPrime && found < basis.size(); ++lambda) {
        for (std::size_t k = 0; k < r; ++k)
          for (std::size_t b = 0; b < basis.size(); ++b) m[k][b] = Mod(product[k][b] - lambda * basis[b][k]);
        const auto null = NullSpace(m, basis.size());
        if (null.empty()) continue;
        std::vector<Vector> eigenspace;
        for (const Vector& c : null) {
          Vector v(r, 0);
          for (std::size_t b = 0; b < basis.size(); ++b)
            for (std::size_t k = 0; k < r; ++k) v[k] = Mod(v[k] + c[b] * basis[b][k]);
          eigenspace.push_back(v);
        }
        found += eigenspace.size();
        split.push_back(std::move(eigenspace));
      }
      if (found != basis.size()) internal();
    }
    spaces = std::move(split);
  }
  if (spaces.size() != r) internal();

  const std::size_t identity_class = class_of[table.identity];
  std::int64_t z = 2;  // a primitive 12th root of unity modulo the prime
  while (Power(z, 12) != 1 || Power(z, 4) == 1 || Power(z, 6) == 1) ++z;

  std::vector<std::vector<Cyclotomic>> rows;
  for (const auto& space : spaces) {
    Vector w = space.front();
    const std::int64_t scale = Inverse(w[identity_class]);
    for (auto& x : w) x = x * scale % kPrime;
    // chi(1)^2 = |G| / sum_l w_l w_l* / |class l|, l* the class of the inverses.
    std::int64_t norm = 0;
    for (std::size_t l = 0; l < r; ++l)
      norm = Mod(norm + w[l] * w[class_of[table.inverse[classes[l].front()]]] % kPrime *
                            Inverse(static_cast<std::int64_t>(classes[l].size())));
    const std::int64_t square = Mod(static_cast<std::int64_t>(order) * Inverse(norm));
    std::int64_t degree = 0;
    for (std::int64_t d = 1; d * d <= static_cast<std::int64_t>(order); ++d)
      if (d * d % kPrime == square) degree = d;
    if (degree == 0) internal();
    Vector residue(r);
    for (std::size_t l = 0; l < r; ++l)
      residue[l] = degree * w[l] % kPrime * Inverse(static_cast<std::int64_t>(classes[l].size())) % kPrime;

    std::vector<Cyclotomic> row(r);
    for (std::size_t l = 0; l < r; ++l) {
      std::vector<std::size_t> powers;  // the class of g^s, s = 0 .. 11
      std::size_t g = table.identity;
      for (int s = 0; s < kExponent; ++s) {
        powers.push_back(class_of[g]);
        g = table.product[g][classes[l].front()];
      }
      for (int k = 0; k < kExponent; ++k) {
        std::int64_t m = 0;
        for (int s = 0; s < kExponent; ++s) m = Mod(m + residue[powers[s]] * Power(z, (kExponent - k) * s % kExponent));
        m = m * Inverse(kExponent) % kPrime;
        if (m > degree) internal();
        for (; m > 0; --m) row[l] += Cyclotomic::RootOfUnity(k);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace ombrivax
