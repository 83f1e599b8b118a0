// Values of a tensor along directions, and their extremes over all
// directions: a search over a fine, even lattice of directions, then a
// refinement of the best few by the simplex method of Nelder and Mead in the
// plane tangent to the sphere, to a relative precision far below 1e-6.
#pragma once

#include <functional>
#include <vector>

#include "numerical/linalg.hpp"

namespace ombrivax {

// T(n) = T_i..l n_i .. n_l for all 3^rank components `t` in index order:
// the longitudinal value (eps(n), alpha(n), d(n) = d_ijk n_i n_j n_k).
double LongitudinalValue(const std::vector<double>& t, int rank, const Vector3& n);

// f(n) for a unit vector n; a function of two directions (G(n, m) over m
// perpendicular to n) writes the m of its value to *second.
using SphereFunction = std::function<double(const Vector3& n, Vector3* second)>;

struct SphereExtreme {
  double value = 0;
  Vector3 direction{};
  Vector3 second{};  // the second direction, where the function has one
};

// The minimum of f over the unit sphere. `points` directions of a Fibonacci
// lattice are searched, and the best `starts` of them, at least 8 degrees
// apart (antipodes counted as one), refined.
SphereExtreme MinimumOnSphere(const SphereFunction& f, int points = 2000, int starts = 6);
SphereExtreme MaximumOnSphere(const SphereFunction& f, int points = 2000, int starts = 6);

// A function whose extremes over the sphere agree to 1e-9 of their size is
// the same along every direction: isotropic, its directions arbitrary.
bool SameAlongEveryDirection(double min, double max);

// The sign of an axis, where n and -n give the same value: its first
// component of some size (1e-6) positive.
Vector3 CanonicalAxis(Vector3 v);

// The i-th of n directions of the Fibonacci lattice on the unit sphere.
Vector3 FibonacciDirection(int i, int n);

}  // namespace ombrivax
