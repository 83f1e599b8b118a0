// 3 x 3 matrices over any number type: integers for operations in lattice
// bases, doubles for the rotations they are computed from, exact numbers
// (Quadratic, Cyclotomic) for Cartesian matrices.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace ombrivax {

template <typename T>
using Matrix3 = std::array<std::array<T, 3>, 3>;

namespace detail {

// Whether T says when it is zero (exact numbers do). A trait rather than a
// requires-expression: one file of structures/ is compiled as C++17.
template <typename T, typename = void>
struct HasIsZero : std::false_type {};
template <typename T>
struct HasIsZero<T, std::void_t<decltype(std::declval<const T&>().is_zero())>> : std::true_type {};

// Exact numbers say when they are zero; a product with a zero factor is then
// skipped, which changes no sum and saves the multiplication.
template <typename T>
bool SkipProduct(const T& a, const T& b) {
  if constexpr (HasIsZero<T>::value)
    return a.is_zero() || b.is_zero();
  else
    return false;
}

}  // namespace detail

// a b, each entry summed over k in increasing order.
template <typename T>
Matrix3<T> Product(const Matrix3<T>& a, const Matrix3<T>& b) {
  Matrix3<T> p{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      for (std::size_t k = 0; k < 3; ++k)
        if (!detail::SkipProduct(a[i][k], b[k][j])) p[i][j] += a[i][k] * b[k][j];
  return p;
}

template <typename T>
Matrix3<T> Transposed(const Matrix3<T>& m) {
  Matrix3<T> t{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) t[i][j] = m[j][i];
  return t;
}

template <typename T>
Matrix3<T> Identity3() {
  Matrix3<T> m{};
  for (std::size_t i = 0; i < 3; ++i) m[i][i] = T(1);
  return m;
}

// Expanded along the first row.
template <typename T>
T Determinant3(const Matrix3<T>& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

template <typename T>
T Trace3(const Matrix3<T>& m) {
  return m[0][0] + m[1][1] + m[2][2];
}

}  // namespace ombrivax
