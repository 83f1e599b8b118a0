#include <gtest/gtest.h>

#include <cmath>

#include "exact/real3.hpp"

using namespace ombrivax;

// The standard setting of a centred cell and its inverse, worked by hand:
// P = [[1, 1, 0], [-1, 1, 0], [0, 0, 2]] has det 4 and the cofactors below.
TEST(Real3, InverseByCofactors) {
  const RealMatrix3 p = {{{1, 1, 0}, {-1, 1, 0}, {0, 0, 2}}};
  const RealMatrix3 expected = {{{0.5, -0.5, 0}, {0.5, 0.5, 0}, {0, 0, 0.5}}};
  EXPECT_EQ(Inverse(p), expected);
  EXPECT_EQ(Product(p, Inverse(p)), Identity3<double>());
  EXPECT_EQ(ToReal(Matrix3<int>{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}}),
            (RealMatrix3{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}}));
}

TEST(Real3, LengthsAnglesAndProducts) {
  const Vector3 a = {3, 4, 12};  // a Pythagorean quadruple: |a| = 13
  EXPECT_EQ(Length(a), 13);
  EXPECT_EQ(Norm(a), 13);
  EXPECT_EQ(Unit(a), (Vector3{3.0 / 13, 4.0 / 13, 12.0 / 13}));
  EXPECT_EQ(Cross({1, 0, 0}, {0, 1, 0}), (Vector3{0, 0, 1}));
  EXPECT_EQ(Dot(a, {1, -1, 2}), 23);
  EXPECT_EQ(Column(RealMatrix3{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}, 1), (Vector3{2, 5, 8}));
  // The cell vectors a and b of hexagonal axes make 120 degrees, a and c 90.
  const Vector3 ha = {1, 0, 0}, hb = {-0.5, std::sqrt(3.0) / 2, 0}, hc = {0, 0, 1.6};
  EXPECT_NEAR(AngleDegrees(ha, hb), 120, 1e-12);
  EXPECT_EQ(AngleDegrees(ha, hc), 90);
  EXPECT_EQ(AngleDegrees(ha, ha), 0);
}
