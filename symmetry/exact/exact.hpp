// Exact numbers for tensor symmetry: rationals of any size and the field
// Q(sqrt 3) that Cartesian matrices of trigonal and hexagonal operations live
// in (cyclotomic.hpp extends it by i). No floating point anywhere: ranks and
// equalities are decided exactly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exact/linearalgebra.hpp"  // RowReduce of a QuadraticMatrix
#include "exact/matrix3.hpp"

namespace ombrivax {

// True when this build carries GMP, so rationals have no size limit. Without
// it (the Windows build: Debian has no GMP for mingw) a rational is two
// 64-bit integers and a result beyond them throws Error saying so.
bool HasArbitraryPrecision();

// p/q in lowest terms, q > 0. Values that fit 64-bit integers are kept in
// two of them and computed with 128-bit intermediates; larger ones go to GMP
// and come back when they fit again.
class Rational {
 public:
  Rational() = default;
  Rational(std::int64_t n) : num_(n) {
    // The most negative value has no negation in 64 bits: it is held as the
    // two-argument constructor holds it (a big number, or refused without GMP).
    if (n == std::numeric_limits<std::int64_t>::min()) *this = Rational(n, 1);
  }
  Rational(std::int64_t n, std::int64_t d);

  bool is_zero() const { return !big_ && num_ == 0; }
  bool is_integer() const;
  int sign() const;
  Rational numerator() const;
  Rational denominator() const;
  double to_double() const;
  // The value when it is an integer that fits 64 bits.
  std::optional<std::int64_t> to_int64() const;

  friend Rational operator+(const Rational& a, const Rational& b);
  friend Rational operator-(const Rational& a, const Rational& b);
  friend Rational operator*(const Rational& a, const Rational& b);
  friend Rational operator/(const Rational& a, const Rational& b);
  Rational operator-() const;
  Rational& operator+=(const Rational& b) { return *this = *this + b; }
  friend bool operator==(const Rational& a, const Rational& b);
  friend bool operator<(const Rational& a, const Rational& b);

  // "3", "-1/2"
  std::string to_string() const;

  struct Big;  // GMP's mpq_class, in exact.cpp

 private:
  std::int64_t num_ = 0;
  std::int64_t den_ = 1;
  std::shared_ptr<const Big> big_;  // set exactly when num/den leave 64 bits

  friend struct RationalBuild;
};

// The least common multiple of two nonzero integers, positive.
Rational Lcm(const Rational& a, const Rational& b);

// a + b sqrt(3) with a, b rational. sqrt(3) is irrational, so the value is
// zero exactly when a and b are, and a nonzero value has the inverse
// (a - b sqrt 3) / (a^2 - 3 b^2) with a nonzero denominator.
class Quadratic {
 public:
  Quadratic() = default;
  Quadratic(Rational a) : a_(std::move(a)) {}
  Quadratic(std::int64_t a) : a_(a) {}
  Quadratic(Rational a, Rational b) : a_(std::move(a)), b_(std::move(b)) {}
  static Quadratic Sqrt3() { return {0, 1}; }

  const Rational& rational_part() const { return a_; }
  const Rational& sqrt3_part() const { return b_; }
  bool is_zero() const { return a_.is_zero() && b_.is_zero(); }
  bool is_rational() const { return b_.is_zero(); }
  double to_double() const;

  friend Quadratic operator+(const Quadratic& x, const Quadratic& y);
  friend Quadratic operator-(const Quadratic& x, const Quadratic& y);
  friend Quadratic operator*(const Quadratic& x, const Quadratic& y);
  friend Quadratic operator/(const Quadratic& x, const Quadratic& y);
  Quadratic operator-() const { return {-a_, -b_}; }
  Quadratic& operator+=(const Quadratic& y) { return *this = *this + y; }
  Quadratic& operator-=(const Quadratic& y) { return *this = *this - y; }
  friend bool operator==(const Quadratic& x, const Quadratic& y) = default;

  // "1/2", "-sqrt(3)/2", "1/2+sqrt(3)/2", "-2*sqrt(3)/3"
  std::string to_string() const;

 private:
  Rational a_, b_;
};

using QuadraticMatrix = std::vector<std::vector<Quadratic>>;
using QuadraticMatrix3 = Matrix3<Quadratic>;

// m v for a square matrix m of v's size.
inline std::vector<Quadratic> Times(const QuadraticMatrix& m, const std::vector<Quadratic>& v) {
  std::vector<Quadratic> r(v.size());
  for (std::size_t i = 0; i < v.size(); ++i)
    for (std::size_t j = 0; j < v.size(); ++j) r[i] += m[i][j] * v[j];
  return r;
}

}  // namespace ombrivax
