#include "numerical/surd.hpp"

#include <cmath>
#include <numeric>

#include "core/error.hpp"

namespace ombrivax {

namespace {

// n = square^2 * free with free squarefree, by trial division.
void SplitSquare(std::int64_t n, std::int64_t& square, std::int64_t& free) {
  if (n > (std::int64_t(1) << 50)) Fail("a square root of a number beyond 2^50 is out of reach of the exact frame");
  square = 1, free = 1;
  for (std::int64_t p = 2; p * p <= n; ++p) {
    while (n % (p * p) == 0) n /= p * p, square *= p;
    if (n % p == 0) n /= p, free *= p;
  }
  free *= n;
}

// The smallest prime factor of n > 1.
std::int64_t SmallestPrime(std::int64_t n) {
  for (std::int64_t p = 2; p * p <= n; ++p)
    if (n % p == 0) return p;
  return n;
}

// sigma_p: sqrt(p) -> -sqrt(p), so each root with p in its radicand.
Surd Conjugate(const Surd& x, std::int64_t p) {
  Surd out;
  for (const auto& [radicand, k] : x.terms()) {
    Surd term = Surd(radicand % p == 0 ? -k : k);
    if (radicand != 1) term = term * Surd::Sqrt(Rational(radicand));
    out += term;
  }
  return out;
}

}  // namespace

Surd::Surd(Rational r) {
  if (!r.is_zero()) terms_[1] = std::move(r);
}

Surd Surd::FromQuadratic(const Quadratic& q) {
  Surd s(q.rational_part());
  if (!q.sqrt3_part().is_zero()) s.terms_[3] = q.sqrt3_part();
  return s;
}

Surd Surd::Sqrt(const Rational& q) {
  if (q.sign() < 0) Fail("the square root of a negative number is not real");
  if (q.is_zero()) return {};
  // sqrt(n/d) = sqrt(n d)/d
  const auto n = q.numerator().to_int64(), d = q.denominator().to_int64();
  if (!n || !d || *n > (std::int64_t(1) << 25) || *d > (std::int64_t(1) << 25))
    Fail("a square root of a fraction with terms beyond 2^25 is out of reach of the exact frame");
  std::int64_t square = 1, free = 1;
  SplitSquare(*n * *d, square, free);
  Surd s;
  s.terms_[free] = Rational(square, *d);
  return s;
}

double Surd::to_double() const {
  double x = 0;
  for (const auto& [radicand, k] : terms_) x += k.to_double() * std::sqrt(double(radicand));
  return x;
}

std::optional<Quadratic> Surd::to_quadratic() const {
  Rational a, b;
  for (const auto& [radicand, k] : terms_) {
    if (radicand == 1) a = k;
    else if (radicand == 3) b = k;
    else return std::nullopt;
  }
  return Quadratic(a, b);
}

Surd operator+(const Surd& x, const Surd& y) {
  Surd out = x;
  for (const auto& [radicand, k] : y.terms_) {
    const Rational sum = out.terms_[radicand] + k;
    if (sum.is_zero()) out.terms_.erase(radicand);
    else out.terms_[radicand] = sum;
  }
  return out;
}

Surd Surd::operator-() const {
  Surd out = *this;
  for (auto& [radicand, k] : out.terms_) k = -k;
  return out;
}

Surd operator-(const Surd& x, const Surd& y) { return x + (-y); }

Surd operator*(const Surd& x, const Surd& y) {
  Surd out;
  for (const auto& [a, ka] : x.terms_)
    for (const auto& [b, kb] : y.terms_) {
      // sqrt(a) sqrt(b) = g sqrt((a/g)(b/g)), g = gcd(a, b), for squarefree a, b.
      const std::int64_t g = std::gcd(a, b);
      if ((a / g) > (std::int64_t(1) << 31) || (b / g) > (std::int64_t(1) << 31))
        Fail("a root of the exact frame grew beyond 2^62");
      Surd term;
      term.terms_[(a / g) * (b / g)] = ka * kb * Rational(g);
      out += term;
    }
  return out;
}

Surd operator/(const Surd& x, const Surd& y) {
  if (y.is_zero()) Fail("division by zero in the exact frame");
  // x/y = x sigma(y) / (y sigma(y)), with one prime fewer in the denominator.
  for (const auto& [radicand, k] : y.terms_)
    if (radicand != 1) {
      const Surd c = Conjugate(y, SmallestPrime(radicand));
      return (x * c) / (y * c);
    }
  Surd out = x;
  const Rational d = y.terms_.at(1);
  for (auto& [radicand, k] : out.terms_) k = k / d;
  return out;
}

std::string Surd::to_string() const {
  if (terms_.empty()) return "0";
  std::string out;
  for (const auto& [radicand, k] : terms_) {
    if (radicand == 1) {
      out += k.to_string();
      continue;
    }
    const std::string p = k.numerator().to_string();
    std::string root = p == "-1" ? "-" : p == "1" ? "" : p + "*";
    root += "sqrt(" + std::to_string(radicand) + ")";
    if (!k.is_integer()) root.append("/").append(k.denominator().to_string());
    if (!out.empty() && k.sign() > 0) out += "+";
    out += root;
  }
  return out;
}

}  // namespace ombrivax
