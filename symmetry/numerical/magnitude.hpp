// The range of magnitudes the numeric library computes in. Products and
// quotients of a few numbers in it, and sums of thousands of them, stay
// finite and normal in double precision (whose range is about 1e-308 to
// 1e308), so every figure of a report is a finite number; an input beyond it
// is refused up front, saying so, instead of overflowing into inf or NaN.
#pragma once

#include <span>
#include <string>

#include "numerical/linalg.hpp"

namespace ombrivax {

inline constexpr double kLeastMagnitude = 1e-100, kGreatestMagnitude = 1e100;

// Throws Error naming `what` ("the stiffness matrix") unless every value is
// finite and the largest magnitude among them is 0 or within the range.
void CheckMagnitudes(std::span<const double> values, const std::string& what);

// Throws Error naming `what` ("the density") unless x is 0 or its magnitude
// is within the range.
void CheckMagnitude(double x, const std::string& what);

// Throws Error unless every value is finite: a figure of a report that
// overflowed, `what` saying which input to change.
void CheckFinite(std::span<const double> values, const std::string& what);

// Throws Error for a direction with a component that is not a finite
// number, or a zero one.
void CheckDirection(const Vector3& d);

}  // namespace ombrivax
