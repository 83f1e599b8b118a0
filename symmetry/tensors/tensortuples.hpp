// Index tuples of a tensor of rank n as the solver numbers them: the digits
// i1 i2 ... in (0, 1, 2) read as one number in base 3, i1 the leading digit
// (TupleIndex in tensor.hpp).
#pragma once

#include <cstddef>
#include <vector>

namespace ombrivax {

// 3^n, the count of index tuples of rank n.
inline std::size_t Power3(int n) {
  std::size_t p = 1;
  for (int i = 0; i < n; ++i) p *= 3;
  return p;
}

using Digits = std::vector<int>;

inline Digits DigitsOf(std::size_t flat, int rank) {
  Digits t(static_cast<std::size_t>(rank));
  for (int p = rank - 1; p >= 0; --p, flat /= 3) t[std::size_t(p)] = int(flat % 3);
  return t;
}

inline std::size_t FlatOf(const Digits& t) {
  std::size_t flat = 0;
  for (int i : t) flat = flat * 3 + std::size_t(i);
  return flat;
}

}  // namespace ombrivax
