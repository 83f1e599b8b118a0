#include "exact/linearalgebra.hpp"

#include <algorithm>
#include <map>

#include "core/interrupt.hpp"
#include "exact/cyclotomic.hpp"
#include "exact/exact.hpp"

namespace ombrivax {

template <typename T>
SparseVector<T> SubtractMultiple(const SparseVector<T>& a, const T& factor, const SparseVector<T>& b) {
  SparseVector<T> out;
  out.reserve(a.size() + b.size());
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (j == b.size() || (i < a.size() && a[i].first < b[j].first)) {
      out.push_back(a[i++]);
    } else if (i == a.size() || b[j].first < a[i].first) {
      out.emplace_back(b[j].first, -(factor * b[j].second));
      ++j;
    } else {
      T v = a[i].second - factor * b[j].second;
      if (!v.is_zero()) out.emplace_back(a[i].first, std::move(v));
      ++i, ++j;
    }
  }
  return out;
}

template <typename T>
std::vector<SparseVector<T>> ReducedRows(std::vector<SparseVector<T>> rows) {
  // Echelon form: each row, cleared of the leading entries that earlier rows
  // pivot on, pivots on its first entry with value 1.
  std::map<std::size_t, SparseVector<T>> pivots;
  for (auto& row : rows) {
    PollInterrupt();
    while (!row.empty()) {
      const auto it = pivots.find(row.front().first);
      if (it == pivots.end()) break;
      row = SubtractMultiple(row, T(row.front().second), it->second);
    }
    if (row.empty()) continue;
    const T lead = row.front().second;
    for (auto& [c, v] : row) v = v / lead;
    pivots.emplace(row.front().first, std::move(row));
  }
  // Reduced: from the last pivot back, each row cleared of the later pivots'
  // columns. Those rows are reduced already, zero in every other pivot's
  // column, so clearing one column leaves the others as they were.
  std::vector<SparseVector<T>> out;
  out.reserve(pivots.size());
  for (auto& [c, row] : pivots) out.push_back(std::move(row));
  for (std::size_t r = out.size(); r-- > 0;) {
    PollInterrupt();
    std::vector<std::pair<std::size_t, T>> clear;  // (row, factor)
    std::size_t next = r + 1;
    for (const auto& [c, v] : out[r]) {
      while (next < out.size() && out[next].front().first < c) ++next;
      if (next == out.size()) break;
      if (out[next].front().first == c) clear.emplace_back(next, v);
    }
    for (const auto& [row, factor] : clear) out[r] = SubtractMultiple(out[r], factor, out[row]);
  }
  return out;
}

template <typename T>
std::vector<SparseVector<T>> NullSpace(std::vector<SparseVector<T>> rows, std::size_t columns) {
  const std::vector<SparseVector<T>> reduced = ReducedRows(std::move(rows));
  std::vector<bool> pivot(columns, false);
  for (const auto& row : reduced) pivot[row.front().first] = true;
  // x_f = 1 for one free column f, 0 for the others; each pivot's row then
  // gives x_pivot = -(its entry at f).
  std::vector<SparseVector<T>> basis(columns);
  for (const auto& row : reduced)
    for (const auto& [c, v] : row)
      if (!pivot[c]) basis[c].emplace_back(row.front().first, -v);
  std::vector<SparseVector<T>> out;
  for (std::size_t f = 0; f < columns; ++f) {
    if (pivot[f]) continue;
    SparseVector<T>& v = basis[f];
    v.emplace_back(f, T(1));
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.push_back(std::move(v));
  }
  return out;
}

template <typename T>
std::vector<std::size_t> RowReduce(std::vector<std::vector<T>>& m) {
  const std::size_t columns = m.empty() ? 0 : m.front().size();
  std::vector<SparseVector<T>> rows;
  rows.reserve(m.size());
  for (const auto& dense : m) {
    SparseVector<T> row;
    for (std::size_t c = 0; c < columns; ++c)
      if (!dense[c].is_zero()) row.emplace_back(c, dense[c]);
    rows.push_back(std::move(row));
  }
  const std::vector<SparseVector<T>> reduced = ReducedRows(std::move(rows));
  std::vector<std::size_t> pivots;
  m.assign(reduced.size(), std::vector<T>(columns));
  for (std::size_t r = 0; r < reduced.size(); ++r) {
    pivots.push_back(reduced[r].front().first);
    for (const auto& [c, v] : reduced[r]) m[r][c] = v;
  }
  return pivots;
}

template SparseVector<Quadratic> SubtractMultiple(const SparseVector<Quadratic>&, const Quadratic&,
                                                  const SparseVector<Quadratic>&);
template SparseVector<Cyclotomic> SubtractMultiple(const SparseVector<Cyclotomic>&, const Cyclotomic&,
                                                   const SparseVector<Cyclotomic>&);
template std::vector<SparseVector<Quadratic>> ReducedRows(std::vector<SparseVector<Quadratic>>);
template std::vector<SparseVector<Cyclotomic>> ReducedRows(std::vector<SparseVector<Cyclotomic>>);
template std::vector<SparseVector<Quadratic>> NullSpace(std::vector<SparseVector<Quadratic>>, std::size_t);
template std::vector<SparseVector<Cyclotomic>> NullSpace(std::vector<SparseVector<Cyclotomic>>, std::size_t);
template std::vector<std::size_t> RowReduce(std::vector<std::vector<Quadratic>>&);
template std::vector<std::size_t> RowReduce(std::vector<std::vector<Cyclotomic>>&);
// Rationals: the fixed points of space-group operations.
template std::vector<SparseVector<Rational>> ReducedRows(std::vector<SparseVector<Rational>>);
template std::vector<std::size_t> RowReduce(std::vector<std::vector<Rational>>&);

}  // namespace ombrivax
