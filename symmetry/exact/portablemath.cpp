#include "exact/portablemath.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

// Compiled with -ffp-contract=off, so no compiler fuses a * b + c into one
// rounding on one machine and not on another.
namespace ombrivax::portable {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = kPi / 2;

// pi/2 in three parts, the first two of 33 significant bits, so k times
// each is exact for |k| < 2^20 (Cody and Waite's reduction).
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
constexpr double kReducible = 5.0e5;

// Taylor's coefficients (-1)^n / (2n+1)! and (-1)^n / (2n)!, enough terms
// for |r| <= pi/4 to the last bit.
constexpr double Factorial(int n) { return n <= 1 ? 1.0 : n * Factorial(n - 1); }
constexpr double SinTerm(int n) { return (n % 2 ? -1.0 : 1.0) / Factorial(2 * n + 1); }
constexpr double CosTerm(int n) { return (n % 2 ? -1.0 : 1.0) / Factorial(2 * n); }
constexpr int kTerms = 10;

double SinReduced(double r) {
  const double s = r * r;
  double p = SinTerm(kTerms - 1);
  for (int n = kTerms - 2; n >= 1; --n) p = p * s + SinTerm(n);
  return r + r * (s * p);
}

double CosReduced(double r) {
  const double s = r * r;
  double p = CosTerm(kTerms - 1);
  for (int n = kTerms - 2; n >= 1; --n) p = p * s + CosTerm(n);
  return 1.0 + s * p;
}

// x = k pi/2 + r with |r| <= pi/4 (a little more far out); the quadrant is
// k mod 4.
int Reduce(double x, double& r) {
  if (std::fabs(x) > kReducible) x = std::fmod(x, 2 * kPi);
  const double k = std::nearbyint(x / kHalfPi);
  r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  return static_cast<int>(static_cast<long long>(k) & 3);
}

// atan x for 0 <= x <= 1: halved twice (atan x = 2 atan(x / (1 + sqrt(1 + x^2))))
// to |x| <= tan(pi/16), then Taylor's series.
double AtanUnit(double x) {
  for (int i = 0; i < 2; ++i) x = x / (1.0 + std::sqrt(1.0 + x * x));
  const double s = x * x;
  double p = 0;
  for (int n = 12; n >= 1; --n) p = p * s + (n % 2 ? -1.0 : 1.0) / (2 * n + 1);
  return 4 * (x + x * (s * p));
}

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return std::nan("");
  double r;
  switch (Reduce(x, r)) {
    case 0: return SinReduced(r);
    case 1: return CosReduced(r);
    case 2: return -SinReduced(r);
    default: return -CosReduced(r);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return std::nan("");
  double r;
  switch (Reduce(x, r)) {
    case 0: return CosReduced(r);
    case 1: return -SinReduced(r);
    case 2: return -CosReduced(r);
    default: return SinReduced(r);
  }
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::nan("");
  const double ay = std::fabs(y), ax = std::fabs(x);
  double a;
  if (ay == 0) a = 0;
  else if (ax == 0 || std::isinf(ay)) a = std::isinf(ax) ? kPi / 4 : kHalfPi;
  else if (std::isinf(ax)) a = 0;
  else a = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
  if (std::signbit(x)) a = kPi - a;
  return std::signbit(y) ? -a : a;
}

double Acos(double x) {
  x = std::clamp(x, -1.0, 1.0);
  return Atan2(std::sqrt((1 - x) * (1 + x)), x);
}

double Asin(double x) {
  x = std::clamp(x, -1.0, 1.0);
  return Atan2(x, std::sqrt((1 - x) * (1 + x)));
}

double Hypot(double x, double y) { return Hypot(x, y, 0.0); }

double Hypot(double x, double y, double z) {
  const double s = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
  if (s == 0 || !std::isfinite(s)) return std::isnan(x + y + z) && !std::isinf(s) ? std::nan("") : s;
  const double a = x / s, b = y / s, c = z / s;
  return s * std::sqrt(a * a + b * b + c * c);
}

}  // namespace ombrivax::portable
