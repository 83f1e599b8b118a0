#include "exact/portablemath.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace ombrivax::portable {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Within `ulps` units in the last place of the reference (or of 1e-300
// near zero).
::testing::AssertionResult Near(double got, double want, double ulps) {
  const double unit = std::max(std::fabs(want), 1e-300) * std::numeric_limits<double>::epsilon();
  if (std::fabs(got - want) <= ulps * unit) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " against " << want << " (" << std::fabs(got - want) / unit
                                       << " ulp)";
}

// The C library (glibc's, correctly rounded in nearly every case) is the
// reference for values well away from zero; near the zeros of sin and cos
// the absolute error is what counts.
TEST(PortableMath, SinAndCosFollowTheCLibraryOverManyTurns) {
  for (double x = -60.0; x <= 60.0; x += 0.0137) {
    EXPECT_NEAR(Sin(x), std::sin(x), 2.5e-16) << x;
    EXPECT_NEAR(Cos(x), std::cos(x), 2.5e-16) << x;
    if (std::fabs(std::sin(x)) > 0.1) {
      EXPECT_TRUE(Near(Sin(x), std::sin(x), 3)) << x;
    }
  }
  for (double x : {1e-300, 1e-8, 0.7853981633974483, 1e3, 12345.678, 4.9e5, -4.9e5})
    EXPECT_TRUE(Near(Sin(x), std::sin(x), 3) || std::fabs(Sin(x) - std::sin(x)) < 1e-15) << x;
  EXPECT_EQ(Sin(0.0), 0.0);
  EXPECT_EQ(Cos(0.0), 1.0);
  EXPECT_TRUE(std::isnan(Sin(kInf)));
  EXPECT_TRUE(std::isnan(Cos(std::nan(""))));
}

// Two identities the reference does not enter: sin^2 + cos^2 = 1, and the
// arc tangent of a point on the unit circle gives back its angle.
TEST(PortableMath, IdentitiesHoldOnTheUnitCircle) {
  for (double t = -kPi + 1e-3; t < kPi; t += 0.00917) {
    const double s = Sin(t), c = Cos(t);
    EXPECT_NEAR(s * s + c * c, 1.0, 4e-16) << t;
    EXPECT_TRUE(Near(Atan2(s, c), t, 4) || std::fabs(Atan2(s, c) - t) < 1e-16) << t;
    EXPECT_TRUE(Near(Atan2(3 * s, 3 * c), std::atan2(3 * s, 3 * c), 3)) << t;
  }
}

TEST(PortableMath, ArcTangentsOfTheAxesAndLimits) {
  struct Case { double y, x, want; };
  static const Case cases[] = {
      {0.0, 1.0, 0.0},        {1.0, 0.0, kPi / 2}, {0.0, -1.0, kPi},    {-1.0, 0.0, -kPi / 2},
      {1.0, 1.0, kPi / 4},    {1.0, -1.0, 3 * kPi / 4}, {kInf, kInf, kPi / 4}, {1.0, kInf, 0.0},
      {1e-300, 1e300, 0.0},   {1e300, 1e-300, kPi / 2},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(Atan2(c.y, c.x), c.want, 1)) << c.y << ", " << c.x;
  EXPECT_TRUE(Near(Acos(0.5), kPi / 3, 3));
  EXPECT_TRUE(Near(Asin(0.5), kPi / 6, 3));
  EXPECT_EQ(Acos(1.0), 0.0);
  EXPECT_TRUE(Near(Acos(-1.0 - 1e-12), kPi, 1));
  EXPECT_TRUE(Near(Asin(2.0), kPi / 2, 1));
  for (double x = -1.0; x <= 1.0; x += 0.01) EXPECT_TRUE(Near(Acos(x), std::acos(x), 4)) << x;
}

TEST(PortableMath, LengthsWithoutOverflowOrUnderflow) {
  EXPECT_EQ(Hypot(3.0, 4.0), 5.0);
  EXPECT_EQ(Hypot(2.0, 3.0, 6.0), 7.0);
  EXPECT_EQ(Hypot(0.0, 0.0, 0.0), 0.0);
  EXPECT_TRUE(Near(Hypot(1e300, 1e300), std::sqrt(2.0) * 1e300, 2));
  EXPECT_TRUE(Near(Hypot(3e-310, 4e-310), 5e-310, 2));
  EXPECT_EQ(Hypot(kInf, std::nan("")), kInf);
  EXPECT_TRUE(std::isnan(Hypot(1.0, std::nan(""))));
  for (double x = 0.1; x < 10; x += 0.37) EXPECT_TRUE(Near(Hypot(x, 1.3, -x / 3), std::hypot(x, 1.3, -x / 3), 2));
}

}  // namespace
}  // namespace ombrivax::portable
