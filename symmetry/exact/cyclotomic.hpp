// Exact numbers for characters: the field Q(zeta12) of the 12th roots of
// unity, which holds every character of a crystallographic point group (the
// orders of their operations divide 12). It is Q(sqrt 3) extended by i:
// zeta12 = exp(2 pi i / 12) = sqrt(3)/2 + i/2.
#pragma once

#include <string>

#include "exact/exact.hpp"

namespace ombrivax {

// re + i im with re and im in Q(sqrt 3).
class Cyclotomic {
 public:
  Cyclotomic() = default;
  Cyclotomic(std::int64_t n) : re_(n) {}
  Cyclotomic(Quadratic re) : re_(re) {}
  Cyclotomic(Quadratic re, Quadratic im) : re_(re), im_(im) {}
  // exp(2 pi i k / 12), any k.
  static Cyclotomic RootOfUnity(int k);

  const Quadratic& real() const { return re_; }
  const Quadratic& imag() const { return im_; }
  bool is_zero() const { return re_.is_zero() && im_.is_zero(); }
  bool is_real() const { return im_.is_zero(); }
  bool is_rational() const { return im_.is_zero() && re_.is_rational(); }
  Cyclotomic conj() const { return {re_, -im_}; }

  friend Cyclotomic operator+(const Cyclotomic& x, const Cyclotomic& y);
  friend Cyclotomic operator-(const Cyclotomic& x, const Cyclotomic& y);
  friend Cyclotomic operator*(const Cyclotomic& x, const Cyclotomic& y);
  friend Cyclotomic operator/(const Cyclotomic& x, const Cyclotomic& y);
  Cyclotomic operator-() const { return {-re_, -im_}; }
  Cyclotomic& operator+=(const Cyclotomic& y) { return *this = *this + y; }
  Cyclotomic& operator-=(const Cyclotomic& y) { return *this = *this - y; }
  Cyclotomic& operator*=(const Cyclotomic& y) { return *this = *this * y; }
  friend bool operator==(const Cyclotomic& x, const Cyclotomic& y) = default;

  // The k in 0..11 with *this = exp(2 pi i k / 12), or -1 when it is no 12th
  // root of unity.
  int RootIndex() const;

  // "1", "-1/2", "sqrt(3)/2", "i", "-1/2+sqrt(3)/2 i", "(1+sqrt(3)) i".
  std::string to_string() const;

 private:
  Quadratic re_, im_;
};

// -1, 0 or 1: the sign of a + b sqrt(3), decided exactly.
int Sign(const Quadratic& x);

// How character tables write the complex roots of unity: with
// epsilon = exp(2 pi i / 3) (the 3-fold groups, and most tables' C3h), or
// with epsilon = exp(2 pi i / 6) (most tables' C6 and C6h).
enum class Epsilon { kCubeRoot, kSixthRoot };

// A character as the tables write it, UTF-8: "2", "-1", "i", "-i", "ε",
// "ε*", "-ε", "-ε*"; other values exactly, as to_string() does.
std::string CharacterText(const Cyclotomic& value, Epsilon epsilon);

// "exp(2πi/3)" or "exp(2πi/6)", UTF-8.
std::string EpsilonText(Epsilon epsilon);

}  // namespace ombrivax
