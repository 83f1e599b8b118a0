#include "numerical/elastic_bounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ombrivax {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// M - 2 g I - (k - 2 g/3) u u^T with u = (1, 1, 1, 0, 0, 0), times `sign`:
// C - C0 (sign 1) or C0 - C (sign -1) in Mandel's form.
double LeastEigenvalue(const Matrix6& m, double k, double g, double sign) {
  Matrix6 a{};
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j) {
      double c0 = (i == j ? 2 * g : 0) + (i < 3 && j < 3 ? k - 2 * g / 3 : 0);
      a[i][j] = sign * (m[i][j] - c0);
    }
  return EigenSymmetric(a).values[0];
}

// The largest K0 in [0, high] with C - C0 positive semidefinite (lower), or
// the least with C0 - C so (upper), by bisection; `high` feasible for upper.
double EdgeBulk(const Matrix6& m, double g, double high, bool lower) {
  double a = 0, b = high;
  for (int k = 0; k < 100 && b - a > 1e-14 * high; ++k) {
    const double mid = (a + b) / 2;
    const bool admissible = LeastEigenvalue(m, mid, g, lower ? 1 : -1) >= 0;
    (admissible == lower ? a : b) = mid;
  }
  return lower ? a : b;
}

// The largest G0 with C - 2 G0 K positive semidefinite (K0 = 0, the easiest).
double MostShear(const Matrix6& m, double high) {
  double a = 0, b = high;
  for (int k = 0; k < 100 && b - a > 1e-14 * high; ++k) {
    const double mid = (a + b) / 2;
    (LeastEigenvalue(m, 0, mid, 1) >= 0 ? a : b) = mid;
  }
  return a;
}

// The best of both moduli over the comparison media along one edge,
// parametrized by s in [0, 1]: a scan, then golden sections around the best
// (each modulus is smooth along the edge, its optimum a single peak there).
template <class Medium>
void BestAlongEdge(const Matrix6& c, Medium medium, bool lower, double& bulk, ComparisonMedium& bulk_medium,
                   double& shear, ComparisonMedium& shear_medium) {
  const auto better = [lower](double x, double best) { return lower ? x > best : x < best; };
  constexpr int kSteps = 64;
  std::array<std::array<double, 2>, kSteps + 1> scan{};
  for (int k = 0; k <= kSteps; ++k) scan[std::size_t(k)] = HashinShtrikmanEstimate(c, medium(double(k) / kSteps));
  for (std::size_t modulus = 0; modulus < 2; ++modulus) {
    double& best = modulus == 0 ? bulk : shear;
    ComparisonMedium& where = modulus == 0 ? bulk_medium : shear_medium;
    const auto value = [&](double s) { return HashinShtrikmanEstimate(c, medium(s))[modulus]; };
    int at = 0;
    for (int k = 1; k <= kSteps; ++k)
      if (better(scan[std::size_t(k)][modulus], scan[std::size_t(at)][modulus])) at = k;
    best = scan[std::size_t(at)][modulus];
    double a = std::max(0.0, double(at - 1) / kSteps), b = std::min(1.0, double(at + 1) / kSteps);
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double p = b - ratio * (b - a), q = a + ratio * (b - a), vp = value(p), vq = value(q);
    for (int k = 0; k < 40; ++k) {
      if (better(vp, vq)) {
        b = q, q = p, vq = vp;
        p = b - ratio * (b - a), vp = value(p);
      } else {
        a = p, p = q, vp = vq;
        q = a + ratio * (b - a), vq = value(q);
      }
    }
    double s = double(at) / kSteps;
    const double x = better(vp, vq) ? vp : vq;
    if (better(x, best)) best = x, s = better(vp, vq) ? p : q;
    where = medium(s);
  }
}

}  // namespace

Matrix6 MandelMatrix(const Matrix6& c) {
  Matrix6 m{};
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j) m[i][j] = c[i][j] * (i < 3 ? 1 : std::sqrt(2.0)) * (j < 3 ? 1 : std::sqrt(2.0));
  return m;
}

std::array<double, 2> HashinShtrikmanEstimate(const Matrix6& c, const ComparisonMedium& medium) {
  const double g0 = medium.shear, k0 = medium.bulk;
  const double k_star = 4 * g0 / 3;
  const double g_star =
      g0 == 0 ? 0 : std::isinf(k0) ? 1.5 * g0 : g0 * (9 * k0 + 8 * g0) / (6 * (k0 + 2 * g0));
  // C + C* in Mandel's form: C* = 3 K* J + 2 G* (I - J), J = u u^T/3.
  Matrix6 a = MandelMatrix(c);
  for (std::size_t i = 0; i < 6; ++i) {
    a[i][i] += 2 * g_star;
    for (std::size_t j = 0; j < 3 && i < 3; ++j) a[i][j] += k_star - 2 * g_star / 3;
  }
  Matrix6 inverse{};
  Invert(a, inverse);
  // The isotropic part of the inverse, alpha J + beta (I - J): alpha = J::A,
  // beta = (I - J)::A / 5; its inverse is J/alpha + (I - J)/beta.
  double alpha = 0, trace = 0;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) alpha += inverse[i][j] / 3;
  for (std::size_t i = 0; i < 6; ++i) trace += inverse[i][i];
  const double beta = (trace - alpha) / 5;
  return {(1 / alpha - 3 * k_star) / 3, (1 / beta - 2 * g_star) / 2};
}

HashinShtrikmanBounds HashinShtrikman(const Matrix6& c) {
  const Matrix6 m = MandelMatrix(c);
  const SymmetricEigen<6> e = EigenSymmetric(m);
  const double top = e.values[5];
  HashinShtrikmanBounds h;

  // Lower: G0 from 0 to the most that C - C0 admits, K0 the most for each.
  const double g_most = MostShear(m, top / 2);
  BestAlongEdge(
      c,
      [&](double s) {
        const double g = s * g_most;
        return ComparisonMedium{EdgeBulk(m, g, top / 3, true), g};
      },
      true, h.bulk_lower, h.bulk_lower_medium, h.shear_lower, h.shear_lower_medium);

  // Upper: G0 from the least that C0 - C admits (there K0 is infinite) up;
  // the deviatoric part of C bounds it: C0 - C needs 2 G0 above the largest
  // eigenvalue of C restricted to the deviatoric strains.
  Matrix6 p{};  // P M P, P = I - J
  Matrix6 projector{};
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j) projector[i][j] = (i == j ? 1 : 0) - (i < 3 && j < 3 ? 1.0 / 3 : 0);
  p = Multiply(projector, Multiply(m, projector));
  const double g_least = EigenSymmetric(p).values[5] / 2;
  // Beyond 2 G0 = 3 K0 = the largest eigenvalue of C every C0 is admissible;
  // the edge is followed up to twice that, where the bounds near Voigt's.
  const double g_far = 2 * top;
  BestAlongEdge(
      c,
      [&](double s) {
        const double g = g_least + (g_far - g_least) * s * s;
        // At G0 = g_least the least K0 may be infinite: the limit.
        double high = top / 3 + 2 * g;
        for (int k = 0; k < 200 && LeastEigenvalue(m, high, g, -1) < 0; ++k) high *= 2;
        if (LeastEigenvalue(m, high, g, -1) < 0) return ComparisonMedium{kInfinity, g};
        return ComparisonMedium{EdgeBulk(m, g, high, false), g};
      },
      false, h.bulk_upper, h.bulk_upper_medium, h.shear_upper, h.shear_upper_medium);
  return h;
}

}  // namespace ombrivax
