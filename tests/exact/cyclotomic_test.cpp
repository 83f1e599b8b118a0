#include <gtest/gtest.h>

#include "exact/cyclotomic.hpp"

using namespace ombrivax;

TEST(Cyclotomic, HoldsTheTwelfthRootsOfUnity) {
  const Cyclotomic zeta = Cyclotomic::RootOfUnity(1);
  Cyclotomic power(1);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(power, Cyclotomic::RootOfUnity(k)) << k;
    EXPECT_EQ(power.RootIndex(), k);
    EXPECT_EQ(power * power.conj(), Cyclotomic(1)) << k;  // |z| = 1
    power *= zeta;
  }
  EXPECT_EQ(power, Cyclotomic(1));
  EXPECT_EQ(Cyclotomic::RootOfUnity(3), Cyclotomic(0, 1));  // i
  EXPECT_EQ(Cyclotomic::RootOfUnity(-1), Cyclotomic::RootOfUnity(11));
  // zeta^4 is a root of x^2 + x + 1; zeta^2 of x^2 - x + 1.
  const Cyclotomic w = Cyclotomic::RootOfUnity(4), v = Cyclotomic::RootOfUnity(2);
  EXPECT_TRUE((w * w + w + Cyclotomic(1)).is_zero());
  EXPECT_TRUE((v * v - v + Cyclotomic(1)).is_zero());
  EXPECT_EQ(Cyclotomic(Quadratic(Rational(3, 2)), Quadratic(0, Rational(1, 2))).RootIndex(), -1);
}

TEST(Cyclotomic, DividesExactly) {
  const Cyclotomic values[] = {Cyclotomic(Quadratic(1, 2), Quadratic(Rational(-1, 3))), Cyclotomic::RootOfUnity(5),
                               Cyclotomic(Quadratic(0), Quadratic(0, 1)), Cyclotomic(7)};
  for (const Cyclotomic& x : values)
    for (const Cyclotomic& y : values) {
      EXPECT_EQ(x / y * y, x) << x.to_string() << " / " << y.to_string();
      EXPECT_EQ((x + y) - y, x);
    }
}

TEST(Cyclotomic, SignOfARealNumberOfQSqrt3) {
  EXPECT_EQ(Sign(Quadratic(Rational(7, 4), Rational(-1))), 1);     // 1.75 - 1.732
  EXPECT_EQ(Sign(Quadratic(Rational(17, 10), Rational(-1))), -1);  // 1.7 - 1.732
  EXPECT_EQ(Sign(Quadratic(-2, 1)), -1);
  EXPECT_EQ(Sign(Quadratic(0, Rational(-1, 5))), -1);
  EXPECT_EQ(Sign(Quadratic(0)), 0);
  EXPECT_EQ(Sign(Quadratic(3, 0)), 1);
}

TEST(Cyclotomic, WritesCharactersAsTheTablesDo) {
  // ε = exp(2πi/3): ζ^4; ε = exp(2πi/6): ζ^2.
  const struct {
    int k;
    const char* cube;
    const char* sixth;
  } cases[] = {
      {0, "1", "1"},     {2, "-ε*", "ε"},  {3, "i", "i"},   {4, "ε", "-ε*"}, {6, "-1", "-1"},
      {8, "ε*", "-ε"},   {9, "-i", "-i"},  {10, "-ε", "ε*"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharacterText(Cyclotomic::RootOfUnity(c.k), Epsilon::kCubeRoot), c.cube) << c.k;
    EXPECT_EQ(CharacterText(Cyclotomic::RootOfUnity(c.k), Epsilon::kSixthRoot), c.sixth) << c.k;
  }
  EXPECT_EQ(CharacterText(Cyclotomic(-2), Epsilon::kCubeRoot), "-2");
  EXPECT_EQ(CharacterText(Cyclotomic::RootOfUnity(1), Epsilon::kCubeRoot), "sqrt(3)/2+1/2 i");
  EXPECT_EQ(CharacterText(Cyclotomic::RootOfUnity(4) + Cyclotomic(2), Epsilon::kCubeRoot), "3/2+sqrt(3)/2 i");
  EXPECT_EQ(Cyclotomic(Quadratic(0), Quadratic(1, 1)).to_string(), "(1+sqrt(3)) i");
}
