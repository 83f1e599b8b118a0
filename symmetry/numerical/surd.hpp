// Exact numbers of the fields Q(sqrt 2, sqrt 3, sqrt 5, ...): sums of
// rationals times square roots of distinct squarefree integers. A frame
// whose axes are crystal directions ([111] and [1-10] bring sqrt 3, sqrt 2
// and sqrt 6) has its matrix in such a field, and so has a form turned into
// it. Every nonzero number has an inverse: multiplying by the conjugate that
// changes the sign of sqrt p removes p, one prime at a time.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "exact/exact.hpp"

namespace ombrivax {

class Surd {
 public:
  Surd() = default;
  Surd(Rational r);
  Surd(std::int64_t n) : Surd(Rational(n)) {}
  static Surd FromQuadratic(const Quadratic& q);
  // sqrt(q) for q >= 0; throws Error for a negative q or an integer part too
  // large to split into a square and a squarefree factor.
  static Surd Sqrt(const Rational& q);

  bool is_zero() const { return terms_.empty(); }
  double to_double() const;
  // The number as a + b sqrt(3), when it has no other root.
  std::optional<Quadratic> to_quadratic() const;
  // squarefree radicand (1 for the rational part) -> its coefficient, none zero.
  const std::map<std::int64_t, Rational>& terms() const { return terms_; }

  friend Surd operator+(const Surd& x, const Surd& y);
  friend Surd operator-(const Surd& x, const Surd& y);
  friend Surd operator*(const Surd& x, const Surd& y);
  friend Surd operator/(const Surd& x, const Surd& y);  // Error for y = 0
  Surd operator-() const;
  Surd& operator+=(const Surd& y) { return *this = *this + y; }
  friend bool operator==(const Surd& x, const Surd& y) { return x.terms_ == y.terms_; }

  // "1/2", "-sqrt(2)/2", "1/3+2*sqrt(6)/3", as Quadratic writes sqrt(3).
  std::string to_string() const;

 private:
  std::map<std::int64_t, Rational> terms_;
};

}  // namespace ombrivax
