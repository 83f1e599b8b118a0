// The transverse value d_t(n, m) = d_ijk n_i m_j m_k (r_ijk m_i m_j n_k for
// the electro-optic r) against the tabulated coefficients along the axes
// (Nye, Physical Properties of Crystals, ch. VII: d31 = d_311 is the
// polarization along x3 from a tension along x1) and its extremes against a
// brute-force search over n and the angle of m, with a full-index
// contraction of its own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "numerical/longitudinal.hpp"
#include "numerical/surface.hpp"
#include "numerical/transverse.hpp"
#include "tensors/tensortype.hpp"
#include "tests/support/errors.hpp"

using namespace ombrivax;

using ombrivax::test::ErrorOf;

namespace {

using Rows3x6 = std::array<std::array<double, 6>, 3>;
constexpr int kVoigt[6][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};

// d_ijk from the 3 x 6 matrix d_iJ, d_i4 = 2 d_i23 (IEEE Std 176).
std::vector<double> PiezoTensor(const Rows3x6& d) {
  std::vector<double> t(27, 0);
  for (int i = 0; i < 3; ++i)
    for (int v = 0; v < 6; ++v) {
      const auto [j, k] = kVoigt[v];
      const double x = d[i][v] * (v < 3 ? 1 : 0.5);
      t[(i * 3 + j) * 3 + k] = t[(i * 3 + k) * 3 + j] = x;
    }
  return t;
}

// r_ijk from the 6 x 3 matrix r_Jk (no factors; Nye, ch. XIII).
std::vector<double> ElectroOpticTensor(const std::array<std::array<double, 3>, 6>& r) {
  std::vector<double> t(27, 0);
  for (int v = 0; v < 6; ++v)
    for (int k = 0; k < 3; ++k) {
      const auto [i, j] = kVoigt[v];
      t[(i * 3 + j) * 3 + k] = t[(j * 3 + i) * 3 + k] = r[v][k];
    }
  return t;
}

// The contraction written out: the field index first, or last for r.
double Contract(const std::vector<double>& t, bool field_last, const Vector3& n, const Vector3& m) {
  double s = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        s += field_last ? t[(i * 3 + j) * 3 + k] * m[i] * m[j] * n[k] : t[(i * 3 + j) * 3 + k] * n[i] * m[j] * m[k];
  return s;
}

// LiNbO3 (3m, the mirror normal to x1): R. T. Smith and F. S. Welsh,
// J. Appl. Phys. 42, 2219 (1971), d15 = 69.2, d22 = 20.8, d31 = -0.85,
// d33 = 6.0 pC/N.
const Rows3x6 kLithiumNiobate = {{{0, 0, 0, 0, 69.2, -2 * 20.8}, {-20.8, 20.8, 0, 69.2, 0, 0}, {-0.85, -0.85, 6.0, 0, 0, 0}}};
// Alpha quartz (32): R. Bechmann, Phys. Rev. 110, 1060 (1958), d11 = 2.31,
// d14 = -0.727 pC/N (the signs of the IEEE right-handed setting).
const Rows3x6 kQuartz = {{{2.31, -2.31, 0, -0.727, 0, 0}, {0, 0, 0, 0, 0.727, -2 * 2.31}, {0, 0, 0, 0, 0, 0}}};

}  // namespace

TEST(TransverseTest, TabulatedCoefficientsAlongTheAxes) {
  const double s = std::sqrt(0.5);
  struct Case {
    const Rows3x6* d;
    Vector3 n, m;
    double expected;  // the coefficient of the tables
  };
  const Case cases[] = {
      {&kLithiumNiobate, {0, 0, 1}, {1, 0, 0}, -0.85},       // d31
      {&kLithiumNiobate, {0, 0, 1}, {0, 1, 0}, -0.85},       // d32 = d31
      {&kLithiumNiobate, {0, 1, 0}, {1, 0, 0}, -20.8},       // d21 = -d22
      {&kLithiumNiobate, {0, 1, 0}, {s, 0, s}, -20.8 / 2},   // (d21 + d23 + d25) / 2
      {&kLithiumNiobate, {0, s, s}, {1, 0, 0}, (-20.8 - 0.85) * s},  // (d21 + d31) / sqrt 2
      {&kQuartz, {1, 0, 0}, {0, 1, 0}, -2.31},               // d12 = -d11
      {&kQuartz, {1, 0, 0}, {0, 0, 1}, 0},                   // d13
  };
  const TensorType type = GetTensorType("piezoelectric");
  for (const Case& c : cases) {
    const DirectionalReport r = AnalyzeDirectional(type, PiezoTensor(*c.d), {c.n}, {c.m});
    ASSERT_TRUE(r.transverse);
    ASSERT_EQ(r.transverse->values.size(), 1u);
    EXPECT_NEAR(r.transverse->values[0].value, c.expected, 1e-12);
  }
  // The electro-optic r of LiNbO3 (r13 = 8.6, r22 = 3.4, r33 = 30.8,
  // r51 = 28 pm/V): the field on its last index.
  const std::array<std::array<double, 3>, 6> r = {{{0, -3.4, 8.6}, {0, 3.4, 8.6}, {0, 0, 30.8}, {0, 28, 0}, {28, 0, 0}, {-3.4, 0, 0}}};
  const TensorType pockels = GetTensorType("electro-optic");
  EXPECT_EQ(TransverseFieldIndex(pockels), 2);
  EXPECT_EQ(TransverseFieldIndex(type), 0);
  const DirectionalReport e = AnalyzeDirectional(pockels, ElectroOpticTensor(r), {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 0, 0}});
  EXPECT_NEAR(e.transverse->values[0].value, 8.6, 1e-12);   // r13
  EXPECT_NEAR(e.transverse->values[1].value, -3.4, 1e-12);  // r12 = -r22
}

TEST(TransverseTest, ExtremesAgreeWithABruteForceSearch) {
  const TensorType type = GetTensorType("piezoelectric");
  for (const Rows3x6* d : {&kLithiumNiobate, &kQuartz}) {
    const std::vector<double> t = PiezoTensor(*d);
    const TransverseReport r = *AnalyzeDirectional(type, t, {}).transverse;
    // The reported pairs: perpendicular unit vectors whose contraction is the value.
    for (const SphereExtreme* e : {&r.min, &r.max}) {
      EXPECT_NEAR(std::hypot(e->direction[0], e->direction[1], e->direction[2]), 1, 1e-12);
      EXPECT_NEAR(std::hypot(e->second[0], e->second[1], e->second[2]), 1, 1e-12);
      EXPECT_NEAR(e->direction[0] * e->second[0] + e->direction[1] * e->second[1] + e->direction[2] * e->second[2], 0, 1e-12);
      EXPECT_NEAR(Contract(t, false, e->direction, e->second), e->value, 1e-9);
    }
    // Odd in n: the minimum is minus the maximum.
    EXPECT_NEAR(r.min.value, -r.max.value, 1e-9 * r.max.value);
    // A grid over n in polar angles and over the angle of m: none beyond
    // the refined maximum, the best within the grid's reach of it.
    double best = -1e300;
    const double pi = std::numbers::pi;
    for (int a = 0; a <= 90; ++a)
      for (int b = 0; b < 180; ++b) {
        const double theta = a * pi / 90, phi = b * pi / 90;
        const Vector3 n{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
        const Vector3 helper = std::abs(n[0]) < 0.6 ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        const Vector3 u = Normalized(Cross(n, helper)), v = Cross(n, u);
        for (int c = 0; c < 90; ++c) {
          const double psi = c * pi / 90;
          const Vector3 m{std::cos(psi) * u[0] + std::sin(psi) * v[0], std::cos(psi) * u[1] + std::sin(psi) * v[1],
                          std::cos(psi) * u[2] + std::sin(psi) * v[2]};
          best = std::max(best, Contract(t, false, n, m));
        }
      }
    EXPECT_LE(best, r.max.value * (1 + 1e-12));
    EXPECT_GT(best, r.max.value * (1 - 2e-3));
  }
  // Quartz: n = -x1, m = x2 gives -d12 = d11, so the maximum is no less.
  EXPECT_GE(AnalyzeDirectional(type, PiezoTensor(kQuartz), {}).transverse->max.value, 2.31 - 1e-12);
}

TEST(TransverseTest, SurfaceOfTheExtremesOverM) {
  const TensorType type = GetTensorType("piezoelectric");
  const std::vector<double> t = PiezoTensor(kLithiumNiobate);
  const DirectionalProperty high = MakeDirectionalProperty(type, t, SurfaceProperty::kTransverseMax);
  const DirectionalProperty low = MakeDirectionalProperty(type, t, SurfaceProperty::kTransverseMin);
  EXPECT_FALSE(high.even);
  // Along x3 every m in the plane gives d31.
  EXPECT_NEAR(high({0, 0, 1}), -0.85, 1e-12);
  EXPECT_NEAR(low({0, 0, 1}), -0.85, 1e-12);
  // Along x2, m in the (x1, x3) plane: the extremes over a fine sampling of its angle.
  const Vector3 n{0, 1, 0};
  double most = -1e300, least = 1e300;
  for (int c = 0; c < 3600; ++c) {
    const double psi = c * std::numbers::pi / 3600;
    const double value = Contract(t, false, n, {std::cos(psi), 0, std::sin(psi)});
    most = std::max(most, value), least = std::min(least, value);
  }
  EXPECT_NEAR(high(n), most, 1e-6);
  EXPECT_NEAR(low(n), least, 1e-6);
  EXPECT_EQ(ErrorOf([] { MakeDirectionalProperty(GetTensorType("permittivity"), std::vector<double>(9, 1), SurfaceProperty::kTransverseMax); }),
            "the property \"transverse-max\" is one of a tensor of rank 3 (piezoelectric, electro-optic), not of rank 2");
}

TEST(TransverseTest, Refusals) {
  const TensorType type = GetTensorType("piezoelectric");
  const std::vector<double> t = PiezoTensor(kQuartz);
  EXPECT_EQ(ErrorOf([&] { AnalyzeDirectional(type, t, {{0, 0, 1}}, {{1, 0, 1}}); }),
            "the transverse direction m is not perpendicular to n: their angle is 45 degrees, not 90");
  EXPECT_EQ(ErrorOf([&] { AnalyzeDirectional(type, t, {{0, 0, 1}, {1, 0, 0}}, {{1, 0, 0}}); }),
            "give one transverse direction <across> for each <direction>: 1 for 2");
  EXPECT_EQ(ErrorOf([&] { AnalyzeDirectional(GetTensorType("permittivity"), std::vector<double>(9, 1), {{0, 0, 1}}, {{1, 0, 0}}); }),
            "the transverse value T_ijk n_i m_j m_k is one of a tensor of rank 3 (piezoelectric, electro-optic), not of rank 2");
}
