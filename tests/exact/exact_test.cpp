#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/error.hpp"
#include "exact/exact.hpp"

using namespace ombrivax;

TEST(Rational, KeepsLowestTermsWithAPositiveDenominator) {
  const Rational r(6, -4);
  EXPECT_EQ(r.numerator(), Rational(-3));
  EXPECT_EQ(r.denominator(), Rational(2));
  EXPECT_EQ(Rational(0, -7), Rational(0));
  EXPECT_EQ(Rational(1, 2) + Rational(1, 3), Rational(5, 6));
  EXPECT_EQ(Rational(1, 6) + Rational(1, 3), Rational(1, 2));
  EXPECT_EQ(Rational(3, 4) * Rational(2, 9), Rational(1, 6));
  EXPECT_EQ(Rational(3, 4) / Rational(-3, 8), Rational(-2));
  EXPECT_EQ(Rational(-3, 2).to_string(), "-3/2");
  EXPECT_EQ(Rational(4, 2).to_string(), "2");
  EXPECT_EQ(Lcm(Rational(4), Rational(-6)), Rational(12));
  EXPECT_TRUE(Rational(-1, 3) < Rational(1, 4));
  EXPECT_EQ(Rational(-7).to_int64(), std::optional<std::int64_t>(-7));
  EXPECT_EQ(Rational(7, 2).to_int64(), std::nullopt);
  EXPECT_THROW(Rational(1, 0), std::domain_error);
}

// 2^k exactly, by doubling.
Rational TwoTo(int k) {
  Rational r = 1;
  for (int i = 0; i < k; ++i) r = r + r;
  return r;
}

TEST(Rational, ReducesWideIntermediatesAndGoesBeyond64BitsExactly) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // kMax * 2 / 4 leaves 64 bits only in between.
  EXPECT_EQ(Rational(kMax - 1) * Rational(2, 4), Rational((kMax - 1) / 2));
  EXPECT_EQ(Rational(1, kMax) * Rational(kMax), Rational(1));
  // The most negative 64-bit value, whichever constructor makes it, has a negation.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  if (!HasArbitraryPrecision()) {
    // The build without GMP stops with a message rather than overflow.
    EXPECT_THROW(-Rational(kMin), Error);
    EXPECT_THROW(-Rational(kMin, 1), Error);
    EXPECT_THROW(Rational(kMax) * Rational(2), Error);
    EXPECT_THROW(Rational(kMax) + Rational(1), Error);
    EXPECT_THROW(Rational(1, kMax) + Rational(1, kMax - 1), Error);
    return;
  }
  EXPECT_EQ((-Rational(kMin)).to_string(), "9223372036854775808");
  EXPECT_EQ(Rational(kMin), Rational(kMin, 1));
  EXPECT_EQ(-Rational(kMin) - Rational(1), Rational(kMax));
  const Rational big = Rational(kMax) * Rational(2);
  EXPECT_EQ(big.to_string(), "18446744073709551614");
  EXPECT_EQ(big / Rational(2), Rational(kMax));  // back in 64 bits
  EXPECT_EQ(Rational(kMax) + Rational(1), TwoTo(63));
  const Rational tiny = Rational(1, kMax) + Rational(1, kMax - 1);
  EXPECT_EQ(tiny.to_string(), "18446744073709551613/85070591730234615838173535747377725442");
  EXPECT_EQ(tiny.denominator().to_string(), "85070591730234615838173535747377725442");
  EXPECT_EQ((tiny - Rational(1, kMax)) * Rational(kMax - 1), Rational(1));
  // (2^100 - 1) / 3 and back; a 197-bit square.
  const Rational large = (TwoTo(100) - Rational(1)) / Rational(3);
  EXPECT_EQ(large.to_string(), "422550200076076467165567735125");
  EXPECT_EQ(large * Rational(3) - TwoTo(100), Rational(-1));
  EXPECT_EQ((large * large).to_string(), "178548671584332252837995788037625255702416281664422158765625");
  EXPECT_TRUE(TwoTo(64) < TwoTo(65));
  EXPECT_TRUE(-TwoTo(64) < Rational(-5));
  EXPECT_EQ(TwoTo(64).sign(), 1);
  EXPECT_EQ((-TwoTo(64)).sign(), -1);
  EXPECT_TRUE(TwoTo(64).is_integer());
  EXPECT_EQ(TwoTo(64).to_int64(), std::nullopt);
  EXPECT_FALSE((TwoTo(64) / Rational(3)).is_integer());
  EXPECT_EQ(Lcm(TwoTo(70), Rational(3)), TwoTo(70) * Rational(3));
  EXPECT_DOUBLE_EQ(TwoTo(80).to_double(), 1208925819614629174706176.0);
}

TEST(Quadratic, IsTheFieldOfSqrt3) {
  const Quadratic root = Quadratic::Sqrt3();
  EXPECT_EQ(root * root, Quadratic(3));
  EXPECT_EQ((Quadratic(1) + root) * (Quadratic(1) - root), Quadratic(-2));
  const Quadratic values[] = {root, Quadratic(Rational(1, 2), Rational(-3, 4)), Quadratic(Rational(-5), Rational(2, 7)),
                              Quadratic(Rational(2, 3))};
  for (const Quadratic& x : values) {
    EXPECT_EQ(x / x, Quadratic(1)) << x.to_string();
    EXPECT_EQ(Quadratic(1) / x * x, Quadratic(1)) << x.to_string();
  }
  EXPECT_TRUE((root - root).is_zero());
  EXPECT_FALSE(Quadratic(0, Rational(1, 1000)).is_zero());
}

TEST(Quadratic, WritesExactText) {
  EXPECT_EQ(Quadratic(Rational(-1, 2)).to_string(), "-1/2");
  EXPECT_EQ(Quadratic::Sqrt3().to_string(), "sqrt(3)");
  EXPECT_EQ(Quadratic(0, Rational(-1, 2)).to_string(), "-sqrt(3)/2");
  EXPECT_EQ(Quadratic(0, Rational(2, 3)).to_string(), "2*sqrt(3)/3");
  EXPECT_EQ(Quadratic(Rational(1, 2), Rational(1, 2)).to_string(), "1/2+sqrt(3)/2");
  EXPECT_EQ(Quadratic(Rational(1, 2), Rational(-3)).to_string(), "1/2-3*sqrt(3)");
}

TEST(RowReduce, FindsRankAndPivotsExactlyOverSqrt3) {
  const Quadratic r = Quadratic::Sqrt3();
  // The second row is sqrt(3) times the first; the third is independent only
  // because sqrt(3) is irrational (3/2 and 1.7320... would round alike).
  QuadraticMatrix m = {{0, 1, r}, {0, r, 3}, {0, 1, Quadratic(Rational(17320508, 10000000))}, {2, 0, 1}};
  const auto pivots = RowReduce(m);
  EXPECT_EQ(pivots, (std::vector<std::size_t>{0, 1, 2}));
  ASSERT_EQ(m.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(m[i][j], Quadratic(i == j ? 1 : 0)) << i << " " << j;

  QuadraticMatrix dependent = {{1, r, 2}, {r, 3, 2 * r}, {0, 0, 0}};
  EXPECT_EQ(RowReduce(dependent), std::vector<std::size_t>{0});
  ASSERT_EQ(dependent.size(), 1u);
  EXPECT_EQ(dependent[0][1], r);
}
