#include "exact/cyclotomic.hpp"

namespace ombrivax {

Cyclotomic Cyclotomic::RootOfUnity(int k) {
  // cos and sin of 30 k degrees, k = 0 .. 3: the rest by turning by i.
  static const Quadratic half(Rational(1, 2)), root_half(0, Rational(1, 2));
  static const Cyclotomic first[3] = {{1, 0}, {root_half, half}, {half, root_half}};
  k = ((k % 12) + 12) % 12;
  Cyclotomic z = first[k % 3];
  for (int quarter = k / 3; quarter > 0; --quarter) z = {-z.im_, z.re_};
  return z;
}

Cyclotomic operator+(const Cyclotomic& x, const Cyclotomic& y) { return {x.re_ + y.re_, x.im_ + y.im_}; }

Cyclotomic operator-(const Cyclotomic& x, const Cyclotomic& y) { return {x.re_ - y.re_, x.im_ - y.im_}; }

Cyclotomic operator*(const Cyclotomic& x, const Cyclotomic& y) {
  if (x.is_real() && y.is_real()) return Cyclotomic(x.re_ * y.re_);
  return {x.re_ * y.re_ - x.im_ * y.im_, x.re_ * y.im_ + x.im_ * y.re_};
}

Cyclotomic operator/(const Cyclotomic& x, const Cyclotomic& y) {
  if (y.is_real()) return {x.re_ / y.re_, x.im_ / y.re_};
  // The norm re^2 + im^2 of a nonzero y is a nonzero real number of Q(sqrt 3).
  const Quadratic norm = y.re_ * y.re_ + y.im_ * y.im_;
  const Cyclotomic p = x * y.conj();
  return {p.re_ / norm, p.im_ / norm};
}

int Cyclotomic::RootIndex() const {
  for (int k = 0; k < 12; ++k)
    if (*this == RootOfUnity(k)) return k;
  return -1;
}

std::string Cyclotomic::to_string() const {
  if (is_real()) return re_.to_string();
  std::string im;
  const bool mixed = !im_.rational_part().is_zero() && !im_.sqrt3_part().is_zero();
  if (mixed) im.append("(").append(im_.to_string()).append(") i");
  else if (im_ == Quadratic(1)) im += "i";
  else if (im_ == Quadratic(-1)) im += "-i";
  else im.append(im_.to_string()).append(" i");
  if (re_.is_zero()) return im;
  return re_.to_string() + (im.front() == '-' ? "" : "+") + im;
}

int Sign(const Quadratic& x) {
  const int a = x.rational_part().sign(), b = x.sqrt3_part().sign();
  if (a == b || b == 0) return a;
  if (a == 0) return b;
  // Opposite signs: the larger of a^2 and 3 b^2 wins.
  const Rational a2 = x.rational_part() * x.rational_part();
  const Rational b2 = Rational(3) * x.sqrt3_part() * x.sqrt3_part();
  return (a2 - b2).sign() * a;
}

std::string CharacterText(const Cyclotomic& value, Epsilon epsilon) {
  // The names of exp(2 pi i k / 12) for k = 0 .. 11; empty where the tables
  // have none.
  static const char* const kCube[12] = {"1", "", "-ε*", "i", "ε", "", "-1", "", "ε*", "-i", "-ε", ""};
  static const char* const kSixth[12] = {"1", "", "ε", "i", "-ε*", "", "-1", "", "-ε", "-i", "ε*", ""};
  if (value.is_rational()) return value.to_string();
  const int k = value.RootIndex();
  if (k >= 0) {
    const char* name = (epsilon == Epsilon::kCubeRoot ? kCube : kSixth)[k];
    if (*name) return name;
  }
  return value.to_string();
}

std::string EpsilonText(Epsilon epsilon) {
  return epsilon == Epsilon::kCubeRoot ? "exp(2πi/3)" : "exp(2πi/6)";
}

}  // namespace ombrivax
