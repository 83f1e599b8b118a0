#include "numerical/magnitude.hpp"

#include <cmath>

#include "core/error.hpp"
#include "numerical/linalg.hpp"

namespace ombrivax {

namespace {

std::string RangeText() { return SixDigits(kLeastMagnitude) + " to " + SixDigits(kGreatestMagnitude); }

}  // namespace

void CheckMagnitudes(std::span<const double> values, const std::string& what) {
  double largest = 0;
  for (double x : values) {
    if (!std::isfinite(x)) Fail(what + " has a value that is not a finite number");
    largest = std::max(largest, std::abs(x));
  }
  if (largest != 0 && !(largest >= kLeastMagnitude && largest <= kGreatestMagnitude))
    Fail("the largest entry of " + what + " is " + SixDigits(largest) + " in magnitude, outside the range " +
         RangeText() + " that numeric tensors are computed in");
}

void CheckMagnitude(double x, const std::string& what) {
  if (x != 0 && !(std::abs(x) >= kLeastMagnitude && std::abs(x) <= kGreatestMagnitude))
    Fail(what + " is " + SixDigits(x) + ", outside the range " + RangeText() + " that numeric tensors are computed in");
}

void CheckFinite(std::span<const double> values, const std::string& what) {
  for (double x : values)
    if (!std::isfinite(x)) Fail("the figures overflow: " + what);
}

void CheckDirection(const Vector3& d) {
  for (double x : d)
    if (!std::isfinite(x)) Fail("a direction has a component that is not a finite number");
  if (!(Norm(d) > 0)) Fail("a direction is zero: it points nowhere");
}

}  // namespace ombrivax
