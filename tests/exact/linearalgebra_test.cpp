#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "exact/cyclotomic.hpp"
#include "exact/exact.hpp"
#include "exact/linearalgebra.hpp"
#include "exact/matrix3.hpp"

using namespace ombrivax;

namespace {

template <typename T>
std::vector<T> Dense(const SparseVector<T>& v, std::size_t columns) {
  std::vector<T> out(columns);
  for (const auto& [c, x] : v) out[c] = x;
  return out;
}

// Rows over Q(sqrt 3, i) of rank 3: row 2 is sqrt(3) times row 0 plus i
// times row 1. By hand: row 3 pivots on column 0, row 0 on column 1, and row
// 1 less i times row 0 keeps -i sqrt(3) in column 2.
std::vector<SparseVector<Cyclotomic>> Rows() {
  const Cyclotomic r(Quadratic::Sqrt3()), i(0, 1), two(2);
  const std::vector<std::vector<Cyclotomic>> dense = {
      {0, 1, r, 0, i, 0},
      {0, i, 0, 2, 1, r},
      {0, r + i * i, 3, i * two, i * r + i, r * i},  // row 0 * r + row 1 * i
      {1, 0, 0, 0, 0, 1},
  };
  std::vector<SparseVector<Cyclotomic>> rows;
  for (const auto& d : dense) {
    SparseVector<Cyclotomic> v;
    for (std::size_t c = 0; c < d.size(); ++c)
      if (!d[c].is_zero()) v.emplace_back(c, d[c]);
    rows.push_back(v);
  }
  return rows;
}

}  // namespace

// The reduced rows are checked against their definition: a leading 1 alone in
// its column, pivots increasing, and every original row the combination of
// the reduced rows with its own entries at the pivots as coefficients.
TEST(ReducedRows, AreTheEchelonFormOfTheSameRowSpace) {
  const auto rows = Rows();
  const auto reduced = ReducedRows(rows);
  ASSERT_EQ(reduced.size(), 3u);
  std::vector<std::size_t> pivots;
  for (const auto& row : reduced) pivots.push_back(row.front().first);
  EXPECT_EQ(pivots, (std::vector<std::size_t>{0, 1, 2}));
  for (std::size_t a = 0; a < reduced.size(); ++a) {
    EXPECT_EQ(reduced[a].front().second, Cyclotomic(1));
    for (std::size_t b = 0; b < reduced.size(); ++b)
      if (a != b) {
        EXPECT_TRUE(Dense(reduced[b], 6)[pivots[a]].is_zero()) << a << " " << b;
      }
  }
  for (const auto& row : rows) {
    const auto original = Dense(row, 6);
    std::vector<Cyclotomic> combination(6);
    for (std::size_t a = 0; a < reduced.size(); ++a) {
      const auto r = Dense(reduced[a], 6);
      for (std::size_t c = 0; c < 6; ++c) combination[c] += original[pivots[a]] * r[c];
    }
    EXPECT_EQ(combination, original);
  }
}

// Each vector of the null space is checked by multiplying the rows out; there
// are as many as columns without a pivot, each 1 at its own such column and 0
// at the others.
TEST(NullSpace, IsAnnihilatedByEveryRowAndSpansTheFreeColumns) {
  const auto rows = Rows();
  const auto kernel = NullSpace(rows, 6);
  const std::vector<std::size_t> free = {3, 4, 5};
  ASSERT_EQ(kernel.size(), free.size());
  for (std::size_t k = 0; k < kernel.size(); ++k) {
    const auto x = Dense(kernel[k], 6);
    for (std::size_t f = 0; f < free.size(); ++f) EXPECT_EQ(x[free[f]], Cyclotomic(f == k ? 1 : 0));
    for (const auto& row : rows) {
      Cyclotomic sum;
      for (const auto& [c, value] : row) sum += value * x[c];
      EXPECT_TRUE(sum.is_zero()) << "vector " << k;
    }
  }
  // Columns past the last row's reach are free too; no rows leave all free.
  EXPECT_EQ(NullSpace(rows, 7).size(), 4u);
  EXPECT_EQ(NullSpace(std::vector<SparseVector<Quadratic>>{}, 2).size(), 2u);
}

TEST(Matrix3, ProductTransposeAndDeterminant) {
  // A quarter turn about z after one about x sends x to y, y to z, z to x.
  const Matrix3<int> z = {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, x = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};
  EXPECT_EQ(Product(z, x), (Matrix3<int>{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}));
  EXPECT_EQ(Product(z, Identity3<int>()), z);
  EXPECT_EQ(Transposed(Product(z, x)), Product(Transposed(x), Transposed(z)));
  // Exact entries: the hexagonal basis times its inverse, determinants multiply.
  const Quadratic half(Rational(1, 2)), root_half(0, Rational(1, 2)), root_third(0, Rational(1, 3));
  const QuadraticMatrix3 basis = {{{1, -half, 0}, {0, root_half, 0}, {0, 0, 1}}};
  const QuadraticMatrix3 inverse = {{{1, root_third, 0}, {0, Quadratic(2) * root_third, 0}, {0, 0, 1}}};
  EXPECT_EQ(Product(basis, inverse), Identity3<Quadratic>());
  EXPECT_EQ(Determinant3(basis) * Determinant3(inverse), Quadratic(1));
  EXPECT_EQ(Determinant3(basis), root_half);
  EXPECT_EQ(Trace3(basis), Quadratic(2) + root_half);
  EXPECT_EQ(Determinant3(Product(z, x)), Determinant3(z) * Determinant3(x));
}
