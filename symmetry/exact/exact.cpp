#include "exact/exact.hpp"

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "core/error.hpp"

#if OMBRIVAX_HAVE_GMP
#include <gmpxx.h>
#endif

namespace ombrivax {

#if OMBRIVAX_HAVE_GMP
struct Rational::Big {
  mpq_class value;
};
#else
struct Rational::Big {};
#endif

namespace {

// Products of two 64-bit values fit; results are reduced before they are
// narrowed back.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;

// Magnitudes up to this keep negation safe.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

bool Fits(Wide v) { return v <= kMax && v >= -kMax; }

UWide Magnitude(Wide v) { return v < 0 ? UWide(-v) : UWide(v); }

UWide Gcd(UWide a, UWide b) {
  constexpr UWide kSmall = std::numeric_limits<std::uint64_t>::max();
  if (a <= kSmall && b <= kSmall) return std::gcd(std::uint64_t(a), std::uint64_t(b));
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

#if OMBRIVAX_HAVE_GMP
mpz_class ToMpz(Wide v) {
  // In 32-bit pieces: unsigned long may be 32 bits wide.
  const UWide m = Magnitude(v);
  mpz_class result;
  for (int shift : {96, 64, 32, 0}) {
    result <<= 32;
    result += static_cast<unsigned long>(std::uint32_t(m >> shift));
  }
  return v < 0 ? mpz_class(-result) : result;
}

bool FitsMpz(const mpz_class& z) { return mpz_sizeinbase(z.get_mpz_t(), 2) <= 63; }

std::int64_t ToInt64(const mpz_class& z) {
  std::uint64_t m = 0;
  mpz_class a = abs(z);
  for (int shift = 0; shift < 64; shift += 32) {
    const mpz_class piece = a & mpz_class(0xffffffffUL);
    m |= std::uint64_t(piece.get_ui()) << shift;
    a >>= 32;
  }
  return z < 0 ? -std::int64_t(m) : std::int64_t(m);
}
#endif

#if !OMBRIVAX_HAVE_GMP
[[noreturn]] void Overflow() {
  Fail("exact arithmetic needs integers beyond 64 bits, and this build has no arbitrary-precision "
       "arithmetic (GMP); build with GMP for this case");
}
#endif

}  // namespace

// Builders that keep the representation canonical: small when it fits.
struct RationalBuild {
  static Rational Small(std::int64_t n, std::int64_t d) {
    Rational r;
    r.num_ = n;
    r.den_ = d;
    return r;
  }

  // n/d with d != 0, reduced here.
  static Rational Make(Wide n, Wide d) {
    if (d == 0) throw std::domain_error("division by zero");
    if (d < 0) n = -n, d = -d;
    const UWide g = Gcd(Magnitude(n), UWide(d));
    if (g > 1) n /= Wide(g), d /= Wide(g);
    return Reduced(n, d);
  }

  // n/d already in lowest terms with d > 0.
  static Rational Reduced(Wide n, Wide d) {
    if (Fits(n) && Fits(d)) return Small(std::int64_t(n), std::int64_t(d));
#if OMBRIVAX_HAVE_GMP
    mpq_class q(ToMpz(n), ToMpz(d));
    return FromBig(std::move(q));
#else
    Overflow();
#endif
  }

#if OMBRIVAX_HAVE_GMP
  static mpq_class ToBig(const Rational& r) {
    if (r.big_) return r.big_->value;
    return mpq_class(ToMpz(r.num_), ToMpz(r.den_));
  }

  static Rational FromBig(mpq_class q) {
    q.canonicalize();
    if (FitsMpz(q.get_num()) && FitsMpz(q.get_den())) return Small(ToInt64(q.get_num()), ToInt64(q.get_den()));
    Rational r;
    r.big_ = std::make_shared<const Rational::Big>(Rational::Big{std::move(q)});
    return r;
  }
#endif

  static const std::shared_ptr<const Rational::Big>& BigOf(const Rational& r) { return r.big_; }
  static std::int64_t Num(const Rational& r) { return r.num_; }
  static std::int64_t Den(const Rational& r) { return r.den_; }
};

namespace {

using B = RationalBuild;

bool AnyBig(const Rational& a, const Rational& b) { return B::BigOf(a) || B::BigOf(b); }

}  // namespace

bool HasArbitraryPrecision() { return OMBRIVAX_HAVE_GMP != 0; }

Rational::Rational(std::int64_t n, std::int64_t d) { *this = B::Make(n, d); }

bool Rational::is_integer() const {
#if OMBRIVAX_HAVE_GMP
  if (big_) return big_->value.get_den() == 1;
#endif
  return den_ == 1;
}

int Rational::sign() const {
#if OMBRIVAX_HAVE_GMP
  if (big_) return sgn(big_->value);
#endif
  return (num_ > 0) - (num_ < 0);
}

Rational Rational::numerator() const {
#if OMBRIVAX_HAVE_GMP
  if (big_) return B::FromBig(mpq_class(big_->value.get_num()));
#endif
  return num_;
}

Rational Rational::denominator() const {
#if OMBRIVAX_HAVE_GMP
  if (big_) return B::FromBig(mpq_class(big_->value.get_den()));
#endif
  return den_;
}

std::optional<std::int64_t> Rational::to_int64() const {
  if (big_ || den_ != 1) return std::nullopt;
  return num_;
}

double Rational::to_double() const {
#if OMBRIVAX_HAVE_GMP
  if (big_) return big_->value.get_d();
#endif
  return static_cast<double>(num_) / static_cast<double>(den_);
}

Rational operator+(const Rational& a, const Rational& b) {
  if (!AnyBig(a, b)) {
    if (a.den_ == b.den_) {
      if (a.den_ == 1) return B::Reduced(Wide(a.num_) + b.num_, 1);
      return B::Make(Wide(a.num_) + b.num_, a.den_);
    }
    return B::Make(Wide(a.num_) * b.den_ + Wide(b.num_) * a.den_, Wide(a.den_) * b.den_);
  }
#if OMBRIVAX_HAVE_GMP
  return B::FromBig(B::ToBig(a) + B::ToBig(b));
#else
  Overflow();
#endif
}

Rational operator-(const Rational& a, const Rational& b) { return a + -b; }

Rational operator*(const Rational& a, const Rational& b) {
  if (!AnyBig(a, b)) {
    if (a.num_ == 0 || b.num_ == 0) return Rational();
    // Cancelling across first leaves the product in lowest terms.
    const std::int64_t g1 = static_cast<std::int64_t>(Gcd(Magnitude(a.num_), UWide(b.den_)));
    const std::int64_t g2 = static_cast<std::int64_t>(Gcd(Magnitude(b.num_), UWide(a.den_)));
    return B::Reduced(Wide(a.num_ / g1) * (b.num_ / g2), Wide(a.den_ / g2) * (b.den_ / g1));
  }
#if OMBRIVAX_HAVE_GMP
  return B::FromBig(B::ToBig(a) * B::ToBig(b));
#else
  Overflow();
#endif
}

Rational operator/(const Rational& a, const Rational& b) {
  if (b.is_zero()) throw std::domain_error("division by zero");
  if (!AnyBig(a, b)) {
    const std::int64_t bn = b.num_ < 0 ? -b.den_ : b.den_, bd = b.num_ < 0 ? -b.num_ : b.num_;
    return a * B::Small(bn, bd);
  }
#if OMBRIVAX_HAVE_GMP
  return B::FromBig(B::ToBig(a) / B::ToBig(b));
#else
  Overflow();
#endif
}

Rational Rational::operator-() const {
  Rational r = *this;
  r.num_ = -num_;
#if OMBRIVAX_HAVE_GMP
  if (big_) r.big_ = std::make_shared<const Big>(Big{-big_->value});
#endif
  return r;
}

bool operator==(const Rational& a, const Rational& b) {
  if (!AnyBig(a, b)) return a.num_ == b.num_ && a.den_ == b.den_;
#if OMBRIVAX_HAVE_GMP
  // Canonical: a value is big exactly when it does not fit.
  return a.big_ && b.big_ && a.big_->value == b.big_->value;
#else
  return false;
#endif
}

bool operator<(const Rational& a, const Rational& b) {
  if (!AnyBig(a, b)) return Wide(a.num_) * b.den_ < Wide(b.num_) * a.den_;
#if OMBRIVAX_HAVE_GMP
  return B::ToBig(a) < B::ToBig(b);
#else
  return false;
#endif
}

std::string Rational::to_string() const {
#if OMBRIVAX_HAVE_GMP
  if (big_) return big_->value.get_str();
#endif
  std::string s = std::to_string(num_);
  if (den_ != 1) s.append("/").append(std::to_string(den_));
  return s;
}

Rational Lcm(const Rational& a, const Rational& b) {
  if (!a.is_integer() || !b.is_integer() || a.is_zero() || b.is_zero())
    throw std::invalid_argument("Lcm takes two nonzero integers");
  if (!AnyBig(a, b)) {
    const UWide x = Magnitude(B::Num(a)), y = Magnitude(B::Num(b));
    return B::Reduced(Wide(x / Gcd(x, y) * y), 1);
  }
#if OMBRIVAX_HAVE_GMP
  mpz_class l;
  mpz_lcm(l.get_mpz_t(), B::ToBig(a).get_num_mpz_t(), B::ToBig(b).get_num_mpz_t());
  return B::FromBig(mpq_class(l));
#else
  Overflow();
#endif
}

double Quadratic::to_double() const { return a_.to_double() + b_.to_double() * std::sqrt(3.0); }

Quadratic operator+(const Quadratic& x, const Quadratic& y) {
  if (x.is_rational() && y.is_rational()) return Quadratic(x.a_ + y.a_);
  return {x.a_ + y.a_, x.b_ + y.b_};
}

Quadratic operator-(const Quadratic& x, const Quadratic& y) {
  if (x.is_rational() && y.is_rational()) return Quadratic(x.a_ - y.a_);
  return {x.a_ - y.a_, x.b_ - y.b_};
}

Quadratic operator*(const Quadratic& x, const Quadratic& y) {
  if (x.is_rational() && y.is_rational()) return Quadratic(x.a_ * y.a_);
  if (y.is_rational()) return {x.a_ * y.a_, x.b_ * y.a_};
  if (x.is_rational()) return {x.a_ * y.a_, x.a_ * y.b_};
  return {x.a_ * y.a_ + Rational(3) * x.b_ * y.b_, x.a_ * y.b_ + x.b_ * y.a_};
}

Quadratic operator/(const Quadratic& x, const Quadratic& y) {
  if (y.is_rational()) return {x.a_ / y.a_, x.b_ / y.a_};
  const Rational norm = y.a_ * y.a_ - Rational(3) * y.b_ * y.b_;
  return x * Quadratic(y.a_ / norm, -y.b_ / norm);
}

std::string Quadratic::to_string() const {
  if (b_.is_zero()) return a_.to_string();
  const std::string p = b_.numerator().to_string();
  std::string root = p == "-1" ? "-" : p == "1" ? "" : p + "*";
  root += "sqrt(3)";
  if (!b_.is_integer()) root.append("/").append(b_.denominator().to_string());
  if (a_.is_zero()) return root;
  return a_.to_string() + (b_.sign() > 0 ? "+" : "") + root;
}

}  // namespace ombrivax
