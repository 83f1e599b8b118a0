// Sampled surfaces and sections against closed formulas (Nye, Physical
// Properties of Crystals, ch. VIII: Young's modulus of a cubic crystal),
// brute force over the second direction, and the parity of odd ranks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "numerical/elastic.hpp"
#include "core/error.hpp"
#include "tests/support/errors.hpp"
#include "numerical/rotate.hpp"
#include "numerical/surface.hpp"
#include "tensors/tensor.hpp"

using namespace ombrivax;

using ombrivax::test::ErrorOf;

namespace {

std::vector<double> CubicStiffness(double c11, double c12, double c44) {
  Matrix6 c{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) c[i][j] = i == j ? c11 : c12;
    c[i + 3][i + 3] = c44;
  }
  return StiffnessTensor(c);
}

}  // namespace

TEST(Surface, YoungOfACubicCrystalFollowsNyesFormula) {
  const TensorType elastic = GetTensorType("elastic");
  const DirectionalProperty f = MakeDirectionalProperty(elastic, CubicStiffness(168.4, 121.4, 75.4), SurfaceProperty::kYoung);
  const SurfaceSamples s = SampleSurface(f, 5);
  EXPECT_EQ(s.rows, 37u);
  EXPECT_EQ(s.columns, 73u);
  const double s11 = f.s[0][0], s12 = f.s[0][1], s44 = f.s[3][3];
  for (std::size_t r = 0; r < s.rows; ++r)
    for (std::size_t c = 0; c < s.columns; ++c) {
      const Vector3 n = s.Direction(r, c);
      const double l2 = n[0] * n[0], m2 = n[1] * n[1], n2 = n[2] * n[2];
      const double inverse = s11 - 2 * (s11 - s12 - s44 / 2) * (l2 * m2 + m2 * n2 + n2 * l2);
      EXPECT_NEAR(s.At(r, c), 1 / inverse, 1e-9 / inverse) << r << " " << c;
    }
  // Copper's extremes: along <111> the largest, along <100> the smallest.
  EXPECT_NEAR(s.min, 1 / s11, 1e-9);
  EXPECT_NEAR(s.max, f({1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)}), 0.02 * s.max);
}

TEST(Surface, ShearAndPoissonExtremesAgreeWithASearchOverTheSecondDirection) {
  const TensorType elastic = GetTensorType("elastic");
  const std::vector<double> t = CubicStiffness(230, 135, 117);
  const DirectionalProperty gmin = MakeDirectionalProperty(elastic, t, SurfaceProperty::kShearMin);
  const DirectionalProperty gmax = MakeDirectionalProperty(elastic, t, SurfaceProperty::kShearMax);
  const DirectionalProperty nmin = MakeDirectionalProperty(elastic, t, SurfaceProperty::kPoissonMin);
  const DirectionalProperty nmax = MakeDirectionalProperty(elastic, t, SurfaceProperty::kPoissonMax);
  for (const Vector3& d : {Vector3{1, 0, 0}, Vector3{1, 1, 0}, Vector3{1, 2, 3}, Vector3{-0.3, 0.8, 0.1}}) {
    const Vector3 n = Normalized(d);
    const Vector3 helper = std::abs(n[0]) < 0.6 ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const Vector3 u = Normalized(Cross(n, helper)), v = Cross(n, u);
    double glow = 1e300, ghigh = -1e300, nlow = 1e300, nhigh = -1e300;
    for (int k = 0; k < 3600; ++k) {
      const double a = k * std::acos(-1.0) / 3600;
      const Vector3 m{std::cos(a) * u[0] + std::sin(a) * v[0], std::cos(a) * u[1] + std::sin(a) * v[1],
                      std::cos(a) * u[2] + std::sin(a) * v[2]};
      glow = std::min(glow, ShearModulus(gmin.s, n, m)), ghigh = std::max(ghigh, ShearModulus(gmin.s, n, m));
      nlow = std::min(nlow, PoissonRatio(gmin.s, n, m)), nhigh = std::max(nhigh, PoissonRatio(gmin.s, n, m));
    }
    EXPECT_NEAR(gmin(n), glow, 1e-5 * glow);
    EXPECT_NEAR(gmax(n), ghigh, 1e-5 * ghigh);
    EXPECT_NEAR(nmin(n), nlow, 1e-5);
    EXPECT_NEAR(nmax(n), nhigh, 1e-5);
  }
}

TEST(Surface, OddRanksChangeSignAndSectionsSampleTheirPlane) {
  // Quartz-like d11 in 32: d(n) = d11 (n1^3 - 3 n1 n2^2) for the longitudinal value.
  const TensorType type = GetTensorType("piezoelectric");
  std::vector<double> t(27, 0);
  const double d11 = 2.3;
  const auto at = [&](int i, int j, int k) -> double& { return t[std::size_t((i * 3 + j) * 3 + k)]; };
  at(0, 0, 0) = d11, at(0, 1, 1) = -d11, at(1, 0, 1) = at(1, 1, 0) = -d11;
  const DirectionalProperty f = MakeDirectionalProperty(type, t, SurfaceProperty::kValue);
  EXPECT_FALSE(f.even);
  const SectionSamples s = SampleSection(f, {0, 0, 1}, 1);
  ASSERT_EQ(s.values.size(), 361u);
  for (std::size_t i = 0; i < s.values.size(); ++i) {
    const double a = double(i) * std::acos(-1.0) / 180;
    const Vector3 n{std::cos(a) * s.u[0] + std::sin(a) * s.v[0], std::cos(a) * s.u[1] + std::sin(a) * s.v[1], 0};
    EXPECT_NEAR(s.values[i], d11 * (n[0] * n[0] * n[0] - 3 * n[0] * n[1] * n[1]), 1e-12) << i;
  }
  const SurfaceSamples surface = SampleSurface(f, 2);
  EXPECT_NEAR(surface.min, -surface.max, 1e-12);
}

TEST(Surface, RefusesWhatItCannotDraw) {
  const TensorType piezo = GetTensorType("piezoelectric");
  EXPECT_EQ(ErrorOf([&] { MakeDirectionalProperty(piezo, std::vector<double>(27, 1), SurfaceProperty::kYoung); }),
            "the property \"young\" is one of an elastic tensor: give the type elastic or compliance, not \"piezoelectric\"");
  const TensorType elastic = GetTensorType("elastic");
  EXPECT_EQ(ErrorOf([&] { MakeDirectionalProperty(elastic, CubicStiffness(100, 120, 30), SurfaceProperty::kYoung); }),
            "the elastic tensor is not positive definite: its moduli change sign or pass through infinity (elastic FILE "
            "tells its eigenvalues)");
  const DirectionalProperty f = MakeDirectionalProperty(elastic, CubicStiffness(100, 50, 30), SurfaceProperty::kYoung);
  EXPECT_EQ(ErrorOf([&] { SampleSurface(f, 7); }), "the step 7 degrees does not divide 180 degrees into 2 to 3600 equal parts");
  // A permittivity of 1e308 everywhere overflows; one of denormal values
  // would be drawn at an infinite scale.
  const TensorType permittivity = GetTensorType("permittivity");
  for (const double x : {1e308, 1e-310})
    EXPECT_EQ(ErrorOf([&] { MakeDirectionalProperty(permittivity, std::vector<double>(9, x), SurfaceProperty::kValue); }),
              "the largest entry of the tensor is " + SixDigits(x) +
                  " in magnitude, outside the range 1e-100 to 1e+100 that numeric tensors are computed in");
  EXPECT_EQ(ErrorOf([] { CheckSurfacePicture(0.5, 0); }),
            "a surface is drawn on a grid of 1 degree or coarser, not 0.5: give <step>"
                " 1 or more (a finer grid is no finer to the eye, and makes a picture of hundreds of megabytes)");
  EXPECT_EQ(ErrorOf([] { CheckSurfacePicture(1, 9); }),
            "a surface is drawn with 8 sections at most, not 9: give fewer <section> planes");
  EXPECT_NO_THROW(CheckSurfacePicture(1, 8));
  EXPECT_EQ(ErrorOf([] { GetSurfaceProperty("bulk"); }),
            "unknown property \"bulk\": one of young, compressibility, shear-min, shear-max, poisson-min, poisson-max, "
            "transverse-min, transverse-max, longitudinal, value, slowness, group-velocity");
  // The two of three sheets are no single f(n).
  const std::vector<double> c = StiffnessTensor(Matrix6{{{100, 40, 40, 0, 0, 0}, {40, 100, 40, 0, 0, 0}, {40, 40, 100, 0, 0, 0},
                                                          {0, 0, 0, 30, 0, 0}, {0, 0, 0, 0, 30, 0}, {0, 0, 0, 0, 0, 30}}});
  EXPECT_EQ(ErrorOf([&] { MakeDirectionalProperty(GetTensorType("elastic"), c, SurfaceProperty::kSlowness); }),
            "the slowness and the group velocity have three sheets, one for each branch: they are drawn as sections, "
            "with <density> and <section>");
}
