// Exact linear algebra over a field of exact numbers (Rational, Quadratic, Cyclotomic):
// row reduction and null spaces, of sparse rows and of dense matrices. The
// reduced row echelon form is unique, so every answer here is determined by
// the row space and the order of the columns alone.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace ombrivax {

// (position, value) pairs sorted by position, no zero values.
template <typename T>
using SparseVector = std::vector<std::pair<std::size_t, T>>;

// a - factor * b.
template <typename T>
SparseVector<T> SubtractMultiple(const SparseVector<T>& a, const T& factor, const SparseVector<T>& b);

// The reduced row echelon form of the rows: each row has 1 at its pivot (its
// first position) and the only nonzero entry of the pivot's column, rows
// sorted by pivot, zero rows dropped.
template <typename T>
std::vector<SparseVector<T>> ReducedRows(std::vector<SparseVector<T>> rows);

// The null space of the rows over positions 0 .. columns-1: one vector per
// position that is no pivot, 1 there and 0 at the other such positions, in
// increasing order of that position.
template <typename T>
std::vector<SparseVector<T>> NullSpace(std::vector<SparseVector<T>> rows, std::size_t columns);

// Brings `m` to reduced row echelon form in place (every pivot 1, the only
// nonzero entry of its column; zero rows dropped) and returns the pivot
// column of each remaining row. Columns are taken in order, so the pivots are
// the earliest columns that are independent of the ones before them.
template <typename T>
std::vector<std::size_t> RowReduce(std::vector<std::vector<T>>& m);

}  // namespace ombrivax
