// The elastic analysis against independent derivations: closed formulas of
// isotropic and cubic crystals, the eigenvalue test of stability, brute-force
// sampling of directions, and published values.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "numerical/elastic.hpp"
#include "tests/support/cartesian.hpp"
#include "tests/support/errors.hpp"
#include "numerical/frame.hpp"
#include "numerical/longitudinal.hpp"
#include "numerical/rotate.hpp"
#include "tensors/symmetrize.hpp"
#include "tensors/tensor.hpp"

using namespace ombrivax;

using ombrivax::test::Cubic;
using ombrivax::test::ErrorOf;

namespace {

// Isotropic from Young's modulus and Poisson's ratio: Lame's lambda and mu.
Matrix6 Isotropic(double e, double nu) {
  const double mu = e / (2 * (1 + nu)), lambda = e * nu / ((1 + nu) * (1 - 2 * nu));
  return Cubic(lambda + 2 * mu, lambda, mu);
}

Vector3 RandomUnit(std::mt19937& rng) {
  std::normal_distribution<double> g;
  return Normalized({g(rng), g(rng), g(rng)});
}

// A random stiffness of the Laue class's form: a random symmetric matrix
// projected onto the form, plus `shift` on the diagonal.
Matrix6 RandomOfClass(const LaueClass& laue, std::mt19937& rng, double shift) {
  std::uniform_real_distribution<double> u(-1, 1);
  Matrix6 c{};
  for (int a = 0; a < 6; ++a)
    for (int b = a; b < 6; ++b) c[a][b] = c[b][a] = u(rng);
  const TensorForm form = SolveTensorForm(GetTensorType("elastic"), GeneratePointGroup(GetPointGroup(laue.symbol)));
  const Symmetrized s = Symmetrize(form, StiffnessTensor(c));
  Matrix6 out{};
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b) {
      const std::vector<int> tuple = {kVoigtPairs[a][0], kVoigtPairs[a][1], kVoigtPairs[b][0], kVoigtPairs[b][1]};
      const TensorPlace& p = form.places[TupleIndex(tuple)];
      out[a][b] = p.sign == 0 ? 0.0 : p.sign * s.entries[p.component];
    }
  for (int a = 0; a < 6; ++a) out[a][a] += shift;
  return out;
}

}  // namespace

// Every directional value of an isotropic solid is constant, and A^U = 0:
// E, nu as given, G = E/(2(1 + nu)), beta = 1/(3K) = (1 - 2 nu)/E.
TEST(Elastic, IsotropicSolidIsTheSameInEveryDirection) {
  const double e = 200, nu = 0.3;
  const ElasticReport r = AnalyzeElastic(Isotropic(e, nu));
  ASSERT_TRUE(r.stable);
  EXPECT_STREQ(r.laue->symbol, "m-3m");
  const double g = e / (2 * (1 + nu)), beta = (1 - 2 * nu) / e, k = e / (3 * (1 - 2 * nu));
  const struct {
    const DirectionalExtremes& x;
    double expected;
  } cases[] = {{r.young, e}, {r.shear, g}, {r.poisson, nu}, {r.linear_compressibility, beta}};
  for (const auto& c : cases) {
    EXPECT_NEAR(c.x.min, c.expected, 1e-12 * c.expected);
    EXPECT_NEAR(c.x.max, c.expected, 1e-12 * c.expected);
  }
  for (const Moduli& m : {r.voigt, r.reuss, r.hill}) {
    EXPECT_NEAR(m.bulk, k, 1e-12 * k);
    EXPECT_NEAR(m.shear, g, 1e-12 * g);
    EXPECT_NEAR(m.young, e, 1e-12 * e);
    EXPECT_NEAR(m.poisson, nu, 1e-12);
  }
  EXPECT_NEAR(r.universal_anisotropy, 0, 1e-12);
  ASSERT_TRUE(r.zener);
  EXPECT_NEAR(*r.zener, 1, 1e-12);
  // Sound: v_L^2 = (K + 4G/3)/rho, v_S^2 = G/rho (GPa and g/cm^3 give km/s).
  const WaveVelocities w = Christoffel(Isotropic(e, nu), 7.8, Normalized({1, 2, 3}));
  EXPECT_NEAR(w.longitudinal, std::sqrt((k + 4 * g / 3) / 7.8), 1e-12);
  EXPECT_NEAR(w.shear_fast, std::sqrt(g / 7.8), 1e-12);
  EXPECT_NEAR(w.shear_slow, std::sqrt(g / 7.8), 1e-12);
}

// 1/E(n) = S11 - 2 (S11 - S12 - S44/2)(l^2 m^2 + m^2 n^2 + n^2 l^2) (Nye,
// ch. VIII): E<100> = 1/S11 and E<111> = 1/(S11 - 2 J/3), the extremes of a
// cubic crystal, the one or the other way round as J > 0 or J < 0.
TEST(Elastic, CubicYoungsModulusFollowsTheClosedFormula) {
  const Matrix6 cases[] = {Cubic(165.7, 63.9, 79.6), Cubic(200, 150, 10), Cubic(108.2, 61.3, 28.5)};
  for (const Matrix6& c : cases) {
    const ElasticReport r = AnalyzeElastic(c);
    const Matrix6& s = r.compliance;
    const double j = s[0][0] - s[0][1] - s[3][3] / 2;
    const double e100 = 1 / s[0][0], e111 = 1 / (s[0][0] - 2 * j / 3);
    EXPECT_NEAR(r.young.min, std::min(e100, e111), 1e-9 * e100);
    EXPECT_NEAR(r.young.max, std::max(e100, e111), 1e-9 * e100);
    std::mt19937 rng(3);
    for (int k = 0; k < 50; ++k) {
      const Vector3 n = RandomUnit(rng);
      const double q = n[0] * n[0] * n[1] * n[1] + n[1] * n[1] * n[2] * n[2] + n[2] * n[2] * n[0] * n[0];
      EXPECT_NEAR(YoungModulus(s, n), 1 / (s[0][0] - 2 * j * q), 1e-10 * e100);
    }
    // The direction of the maximum when J > 0 is <111>.
    const Vector3& d = j > 0 ? r.young.max_direction : r.young.min_direction;
    EXPECT_NEAR(std::abs(d[0]), 1 / std::sqrt(3.0), 1e-6);
    EXPECT_NEAR(*r.zener, 2 * c[3][3] / (c[0][0] - c[0][1]), 1e-14);
    // Christoffel in a cubic crystal (Auld, vol. 1, ch. 7): along [100]
    // rho v^2 = C11 and C44; along [110] (C11 + C12 + 2 C44)/2, C44 and
    // (C11 - C12)/2.
    const double rho = 2.5;
    const WaveVelocities a = Christoffel(c, rho, {1, 0, 0});
    EXPECT_NEAR(a.longitudinal, std::sqrt(c[0][0] / rho), 1e-12);
    EXPECT_NEAR(a.shear_fast, std::sqrt(c[3][3] / rho), 1e-12);
    const WaveVelocities b = Christoffel(c, rho, Normalized({1, 1, 0}));
    EXPECT_NEAR(b.longitudinal, std::sqrt((c[0][0] + c[0][1] + 2 * c[3][3]) / 2 / rho), 1e-12);
    const double shears[] = {b.shear_fast, b.shear_slow};
    const double expected[] = {std::sqrt(c[3][3] / rho), std::sqrt((c[0][0] - c[0][1]) / 2 / rho)};
    EXPECT_NEAR(shears[0], std::max(expected[0], expected[1]), 1e-12);
    EXPECT_NEAR(shears[1], std::min(expected[0], expected[1]), 1e-12);
  }
}

// Silicon, C11 = 165.7, C12 = 63.9, C44 = 79.6 GPa: E<100> = 130 GPa,
// E<110> = 169 GPa, E<111> = 188 GPa (M. A. Hopcroft, W. D. Nix and T. W.
// Kenny, J. Microelectromech. Syst. 19, 229 (2010)).
TEST(Elastic, SiliconAsPublished) {
  const ElasticReport r = AnalyzeElastic(Cubic(165.7, 63.9, 79.6));
  EXPECT_NEAR(r.young.min, 130, 0.5);
  EXPECT_NEAR(r.young.max, 188, 0.5);
  EXPECT_NEAR(YoungModulus(r.compliance, Normalized({1, 1, 0})), 169, 0.5);
  EXPECT_NEAR(r.zener.value(), 1.56, 0.005);
}

TEST(Elastic, VoigtHillReussAreOrderedForRandomCrystals) {
  std::mt19937 rng(11);
  for (const LaueClass& laue : LaueClassList)
    for (int trial = 0; trial < 20; ++trial) {
      SCOPED_TRACE(laue.symbol);
      const ElasticReport r = AnalyzeElastic(RandomOfClass(laue, rng, 3.0));
      ASSERT_TRUE(r.stable);
      EXPECT_GE(r.voigt.bulk, r.hill.bulk - 1e-12);
      EXPECT_GE(r.hill.bulk, r.reuss.bulk - 1e-12);
      EXPECT_GE(r.voigt.shear, r.hill.shear - 1e-12);
      EXPECT_GE(r.hill.shear, r.reuss.shear - 1e-12);
      EXPECT_GE(r.universal_anisotropy, -1e-12);
    }
}

// The conditions of each Laue class hold together exactly when every
// eigenvalue is positive, on random matrices of its form about the edge of
// stability; and the class found from the numbers has the form.
TEST(Elastic, StabilityConditionsAgreeWithTheEigenvalues) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> shift(0.2, 2.2);
  for (const LaueClass& laue : LaueClassList) {
    int stable = 0, unstable = 0;
    for (int trial = 0; trial < 300; ++trial) {
      SCOPED_TRACE(laue.symbol);
      const Matrix6 c = RandomOfClass(laue, rng, shift(rng));
      bool all = true;
      for (const StabilityCondition& k : StabilityConditions(laue, c)) all = all && k.holds;
      const double lowest = EigenSymmetric(c).values[0];
      if (std::abs(lowest) < 1e-9) continue;
      EXPECT_EQ(all, lowest > 0) << "lowest eigenvalue " << lowest;
      (lowest > 0 ? stable : unstable) += 1;
    }
    EXPECT_GT(stable, 20) << laue.symbol;
    EXPECT_GT(unstable, 20) << laue.symbol;
  }
  // The highest class of the numbers: a random tetragonal I matrix is found
  // as 4/mmm; given a group, its class's conditions are used.
  const Matrix6 c = RandomOfClass(*FindLaueClass("4/mmm"), rng, 3);
  EXPECT_STREQ(AnalyzeElastic(c).laue->symbol, "4/mmm");
  ElasticOptions o;
  o.group = GeneratePointGroup(GetPointGroup("-42m"));
  const ElasticReport r = AnalyzeElastic(c, o);
  EXPECT_STREQ(r.laue->symbol, "4/mmm");
  EXPECT_TRUE(r.standard_setting);
  EXPECT_EQ(r.conditions.size(), 4u);
  // Given a cubic group, these numbers are refused: they break its form.
  o.group = GeneratePointGroup(GetPointGroup("m-3m"));
  EXPECT_TRUE(ErrorOf([&] { AnalyzeElastic(c, o); }).starts_with("the stiffness matrix does not have the symmetry of the group m-3m: "));
}

// The extremes found are no worse than any of many random directions (and
// random pairs n, m for G and nu), and reached at the directions reported.
TEST(Elastic, ExtremesBeatDenseSampling) {
  std::mt19937 rng(23);
  for (int trial = 0; trial < 4; ++trial) {
    const ElasticReport r = AnalyzeElastic(RandomOfClass(LaueClassList[std::size(LaueClassList) - 1], rng, 2.5));
    ASSERT_TRUE(r.directional);
    const Matrix6& s = r.compliance;
    const double tol = 1e-9;
    EXPECT_NEAR(YoungModulus(s, r.young.min_direction), r.young.min, tol * r.young.min);
    EXPECT_NEAR(ShearModulus(s, r.shear.max_direction, r.shear.max_second), r.shear.max, tol * r.shear.max);
    EXPECT_NEAR(PoissonRatio(s, r.poisson.min_direction, r.poisson.min_second), r.poisson.min, 1e-9);
    EXPECT_NEAR(Dot(r.shear.min_direction, r.shear.min_second), 0, 1e-12);
    for (int k = 0; k < 100000; ++k) {
      const Vector3 n = RandomUnit(rng);
      const Vector3 m = Normalized(Cross(n, RandomUnit(rng)));
      const double e = YoungModulus(s, n), b = LinearCompressibility(s, n), g = ShearModulus(s, n, m),
                   nu = PoissonRatio(s, n, m);
      ASSERT_GE(e, r.young.min * (1 - tol));
      ASSERT_LE(e, r.young.max * (1 + tol));
      ASSERT_GE(b, r.linear_compressibility.min - tol * std::abs(r.linear_compressibility.min));
      ASSERT_LE(b, r.linear_compressibility.max + tol * std::abs(r.linear_compressibility.max));
      ASSERT_GE(g, r.shear.min * (1 - tol));
      ASSERT_LE(g, r.shear.max * (1 + tol));
      ASSERT_GE(nu, r.poisson.min - tol);
      ASSERT_LE(nu, r.poisson.max + tol);
    }
  }
}

TEST(Elastic, RefusesWhatNoCrystalHas) {
  Matrix6 singular = Cubic(100, 100, 30);  // C11 = C12: a zero eigenvalue
  Matrix6 asymmetric = Cubic(200, 100, 50);
  asymmetric[0][1] = 120;
  Matrix6 nan = Cubic(200, 100, 50);
  nan[2][2] = std::nan("");
  ElasticOptions negative;
  negative.density = -1;
  ElasticOptions tiny_density;
  tiny_density.density = 1e-320;
  ElasticOptions nan_direction;
  nan_direction.density = 2;
  nan_direction.directions = {{std::nan(""), 0, 0}};
  const struct {
    Matrix6 c;
    ElasticOptions options;
    std::string message;
  } cases[] = {
      {singular, {}, "the stiffness matrix is singular (its eigenvalues run from 0 to 300): it has no inverse, and no crystal has it"},
      {asymmetric, {}, "the stiffness matrix is not symmetric: C12 = 120 but C21 = 100 (they may differ by 0.001 of the largest entry at most)"},
      {nan, {}, "the stiffness matrix has a value that is not a finite number"},
      {Cubic(200, 100, 50), negative, "the density must be a positive number (g/cm^3), not -1"},
      // Silicon in units of 1e-320 GPa: its compliance would overflow.
      {Cubic(165.7e-320, 63.9e-320, 79.6e-320), {},
       "the largest entry of the stiffness matrix is 1.657e-318 in magnitude, outside the range 1e-100 to 1e+100 "
       "that numeric tensors are computed in"},
      // Not singular: its eigenvalues would overflow to inf.
      {Cubic(1.7e308, 0, 1.7e308), {},
       "the largest entry of the stiffness matrix is 1.7e+308 in magnitude, outside the range 1e-100 to 1e+100 that "
       "numeric tensors are computed in"},
      {Cubic(165.7, 63.9, 79.6), tiny_density,
       "the density (g/cm^3) is 9.99989e-321, outside the range 1e-100 to 1e+100 that numeric tensors are computed in"},
      {Cubic(165.7, 63.9, 79.6), nan_direction, "a direction has a component that is not a finite number"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf([&] { AnalyzeElastic(c.c, c.options); }), c.message);
  // Nearly symmetric: the mean is used and the difference reported.
  Matrix6 near = Cubic(200, 100, 50);
  near[0][1] = 100.05;
  const ElasticReport r = AnalyzeElastic(near);
  EXPECT_FALSE(r.symmetric);
  EXPECT_NEAR(r.asymmetry, 0.05, 1e-12);
  EXPECT_NEAR(r.stiffness[0][1], 100.025, 1e-12);
  // Unstable: the report says so, and gives no directional values.
  const ElasticReport u = AnalyzeElastic(Cubic(100, 150, 30));
  EXPECT_FALSE(u.stable);
  EXPECT_FALSE(u.directional);
  EXPECT_FALSE(u.conditions[0].holds);
  // A compliance given: the same analysis as its inverse.
  const ElasticReport si = AnalyzeElastic(Cubic(165.7, 63.9, 79.6));
  ElasticOptions compliance;
  compliance.compliance = true;
  const ElasticReport from_s = AnalyzeElastic(si.compliance, compliance);
  EXPECT_NEAR(from_s.stiffness[0][0], 165.7, 1e-10);
  EXPECT_NEAR(from_s.hill.young, si.hill.young, 1e-10);
}

// Directional values of other tensors: rank 2 between the extreme
// eigenvalues of its symmetric part; d(n) odd, so max = -min.
TEST(Directional, RankTwoExtremesAreEigenvaluesAndOddRanksAreSymmetric) {
  const std::vector<double> eps = {4, 1, 0.5, 1, 3, -0.2, 0.5, -0.2, 6};
  const DirectionalReport r = AnalyzeDirectional(GetTensorType("permittivity"), eps, {{0, 0, 1}, {1, 1, 0}});
  const SymmetricEigen<3> e = EigenSymmetric(RealMatrix3{{{4, 1, 0.5}, {1, 3, -0.2}, {0.5, -0.2, 6}}});
  EXPECT_NEAR(r.min.value, e.values[0], 1e-12);
  EXPECT_NEAR(r.max.value, e.values[2], 1e-12);
  EXPECT_NEAR(std::abs(Dot(r.max.direction, {e.vectors[2][0], e.vectors[2][1], e.vectors[2][2]})), 1, 1e-9);
  EXPECT_DOUBLE_EQ(r.values[0].value, 6);
  EXPECT_NEAR(r.values[1].value, (4 + 3 + 2) / 2.0, 1e-15);

  // Quartz-like d11 = 2.3: d(n) = d11 (l^3 - 3 l m^2) has extremes +-d11
  // along +-x (d_111 = d11, d_122 = -d11, d_212 = d_221 = -d11).
  std::vector<double> d(27, 0);
  d[0] = 2.3, d[4] = -2.3, d[10] = d[12] = -2.3;
  const DirectionalReport q = AnalyzeDirectional(GetTensorType("piezoelectric"), d, {});
  EXPECT_NEAR(q.max.value, 2.3, 1e-12);
  EXPECT_NEAR(q.min.value, -2.3, 1e-12);
  EXPECT_FALSE(q.anisotropy);
  EXPECT_FALSE(q.isotropic);
  EXPECT_FALSE(r.isotropic);
  // A cubic permittivity (eps11 = eps22 = eps33 = 5) is 5 along every direction.
  const DirectionalReport c = AnalyzeDirectional(GetTensorType("permittivity"), {5, 0, 0, 0, 5, 0, 0, 0, 5}, {});
  EXPECT_TRUE(c.isotropic);
  EXPECT_NEAR(c.max.value, 5, 1e-12);
  EXPECT_EQ(ErrorOf([&] { AnalyzeDirectional(GetTensorType("permittivity"), eps, {{0, 0, 0}}); }),
            "a direction is zero: it points nowhere");
}

// A monoclinic crystal with its 2-fold axis along z (112/m) has C16, C26,
// C36, C45 rather than the standard setting's C15, C25, C35, C46: the blocks
// of the standard conditions do not fit it, and the leading minors of the
// whole matrix are evaluated instead, which agree with the eigenvalues.
TEST(Elastic, GroupInAnotherOrientationUsesTheGeneralCriterion) {
  std::mt19937 rng(31);
  std::uniform_real_distribution<double> u(-1, 1), shift(0.5, 2.5);
  const PointGroup group = GeneratePointGroup(GetPointGroup("112/m"));
  const TensorForm form = SolveTensorForm(GetTensorType("elastic"), group);
  int agreed = 0;
  for (int trial = 0; trial < 100; ++trial) {
    Matrix6 c{};
    for (int a = 0; a < 6; ++a)
      for (int b = a; b < 6; ++b) c[a][b] = c[b][a] = u(rng);
    const Symmetrized s = Symmetrize(form, StiffnessTensor(c));
    Matrix6 m{};
    for (int a = 0; a < 6; ++a)
      for (int b = 0; b < 6; ++b) {
        const TensorPlace& p = form.places[TupleIndex({kVoigtPairs[a][0], kVoigtPairs[a][1], kVoigtPairs[b][0], kVoigtPairs[b][1]})];
        m[a][b] = p.sign == 0 ? 0.0 : p.sign * s.entries[p.component];
      }
    const double d = shift(rng);
    for (int a = 0; a < 6; ++a) m[a][a] += d;
    if (std::abs(m[0][5]) < 1e-3) continue;  // C16 present: not of the standard setting's form
    ElasticOptions o;
    o.group = group;
    const ElasticReport r = AnalyzeElastic(m, o);
    EXPECT_STREQ(r.laue->symbol, "2/m");
    EXPECT_FALSE(r.standard_setting);
    ASSERT_EQ(r.conditions.size(), 6u);
    bool all = true;
    for (const StabilityCondition& k : r.conditions) all = all && k.holds;
    EXPECT_EQ(all, r.stable);
    ++agreed;
  }
  EXPECT_GT(agreed, 50);
}

// A nearly cubic matrix (C33 = 99.93 where C11 = C22 = 100, C_12 = 99.97):
// C itself has the eigenvalue 149.95 - sqrt(50.02^2 + 2 * 99.97^2) < 0 in
// the plane of (1, 1, 0) and (0, 0, 1), but the cubic matrix nearest to it
// (C11 = 299.93/3, C12 = 99.97) has C11 - C12 = 0.00667 > 0. The conditions
// are evaluated on that symmetrized matrix and agree with its eigenvalues.
TEST(Elastic, ConditionsAndEigenvaluesOfTheSameMatrix) {
  Matrix6 c = Cubic(100, 99.97, 30);
  c[2][2] = 99.93;
  const ElasticReport r = AnalyzeElastic(c);
  EXPECT_STREQ(r.laue->symbol, "m-3m");
  EXPECT_NEAR(r.eigenvalues[0], 149.95 - std::sqrt(50.02 * 50.02 + 2 * 99.97 * 99.97), 1e-9);
  EXPECT_FALSE(r.stable);
  EXPECT_TRUE(r.class_stable);
  EXPECT_NEAR(r.class_stiffness[2][2], 299.93 / 3, 1e-12);
  EXPECT_NEAR(r.conditions[0].left, 299.93 / 3 - 99.97, 1e-12);
  for (const StabilityCondition& k : r.conditions) EXPECT_TRUE(k.holds) << k.text;
  EXPECT_NEAR(r.class_eigenvalues[0], 299.93 / 3 - 99.97, 1e-9);  // C11 - C12, twice
  // The other way round: C stable (eigenvalues 0.0181, 0.175, 299.9 of its
  // 3 x 3 block, by Jacobi's method) though its entries C11 - C12 = -0.01;
  // the cubic form's C11 - C12 = 300.09/3 - 299.8/3 > 0 holds, as it must:
  // a cubic form with C11 < C12 is never stable.
  Matrix6 d = Cubic(100.05, 99.9, 30);
  d[0][0] = 99.99;
  d[0][1] = d[1][0] = 100;
  const ElasticReport q = AnalyzeElastic(d);
  EXPECT_TRUE(q.stable);
  EXPECT_TRUE(q.class_stable);
  EXPECT_NEAR(q.conditions[0].left, (300.09 - 299.8) / 3, 1e-12);
  for (const StabilityCondition& k : q.conditions) EXPECT_TRUE(k.holds) << k.text;
}

// An unstable cubic matrix, C11 = 100 < C12 = 150, C44 = 30, density 5: by
// hand, along [100] rho v^2 = C11, C44, C44 (all real); along [110] the
// quasi-longitudinal (C11 + C12 + 2 C44)/2 = 155, the shear polarized along
// [001] C44 = 30, the one along [1-10] (C11 - C12)/2 = -25: imaginary.
TEST(Elastic, UnstableMatrixKeepsItsVelocitiesAndNamesTheImaginaryBranch) {
  ElasticOptions o;
  o.density = 5;
  o.directions = {{1, 0, 0}, {1, 1, 0}};
  const ElasticReport r = AnalyzeElastic(Cubic(100, 150, 30), o);
  EXPECT_FALSE(r.stable);
  ASSERT_EQ(r.waves.size(), 2u);
  EXPECT_NEAR(r.waves[0].longitudinal, std::sqrt(100 / 5.0), 1e-12);
  EXPECT_NEAR(r.waves[0].shear_fast, std::sqrt(30 / 5.0), 1e-12);
  EXPECT_NEAR(r.waves[0].slow_modulus, 30, 1e-12);
  EXPECT_NEAR(r.waves[1].longitudinal_modulus, 155, 1e-12);
  EXPECT_NEAR(r.waves[1].fast_modulus, 30, 1e-12);
  EXPECT_NEAR(r.waves[1].slow_modulus, -25, 1e-12);
  EXPECT_NEAR(std::abs(r.waves[1].slow_polarization[0] - r.waves[1].slow_polarization[1]), std::sqrt(2.0), 1e-12);
  EXPECT_FALSE(r.velocity_extremes);
  EXPECT_EQ(MeaninglessAverages(r), (std::vector<std::string>{"reuss", "hill", "universal_anisotropy", "zener"}));
  EXPECT_TRUE(MeaninglessAverages(AnalyzeElastic(Cubic(200, 100, 50))).empty());
}

// C44 = 150 > C11 = 100 (C12 = 20, density 2): along [001] the wave
// polarized along [001] (rho v^2 = C11) is the quasi-longitudinal one
// though the two shears (C44) are faster. Over all directions that branch
// reaches (C11 + 2 C12 + 4 C44)/3 along <111> (polarized along it), and its
// least rho v^2 is 78.61 where its polarization is 45 degrees from n (an
// independent search of 20000 random directions, Jacobi eigenvectors, the
// branch picked by polarization): below C11, the value along <100>.
TEST(Elastic, BranchesAreNamedByPolarization) {
  const Matrix6 c = Cubic(100, 20, 150);
  const WaveVelocities w = Christoffel(c, 2, {0, 0, 1});
  EXPECT_NEAR(w.longitudinal, std::sqrt(50.0), 1e-12);
  EXPECT_NEAR(std::abs(w.longitudinal_polarization[2]), 1, 1e-12);
  EXPECT_NEAR(w.shear_fast, std::sqrt(75.0), 1e-12);
  EXPECT_NEAR(w.shear_slow, std::sqrt(75.0), 1e-12);
  ElasticOptions o;
  o.density = 2;
  const ElasticReport r = AnalyzeElastic(c, o);
  ASSERT_TRUE(r.velocity_extremes);
  EXPECT_NEAR((*r.velocity_extremes)[0].min, std::sqrt(78.61 / 2), 2e-3);
  EXPECT_LE((*r.velocity_extremes)[0].min, std::sqrt(78.6101 / 2));
  EXPECT_NEAR((*r.velocity_extremes)[0].max, std::sqrt((100 + 40 + 600) / 3.0 / 2), 1e-6);
}

// Constant over directions: a cubic crystal's linear compressibility
// (1/(3K) = 1/(C11 + 2 C12)), an isotropic solid's every value; entries
// zero to rounding (1e-13 of the largest) print as 0, larger ones stay.
TEST(Elastic, IsotropicValuesAndZerosToRounding) {
  const ElasticReport r = AnalyzeElastic(Cubic(165.7, 63.9, 79.6));
  EXPECT_TRUE(r.linear_compressibility.isotropic);
  EXPECT_NEAR(r.linear_compressibility.max, 1 / (165.7 + 2 * 63.9), 1e-15);
  EXPECT_FALSE(r.young.isotropic);
  Matrix6 c = Cubic(165.7, 63.9, 79.6);
  c[0][3] = c[3][0] = 165.7e-13;
  c[1][4] = c[4][1] = 165.7e-9;
  const ElasticReport z = AnalyzeElastic(c);
  EXPECT_EQ(z.stiffness[0][3], 0);
  EXPECT_EQ(z.compliance[0][3], 0);
  EXPECT_EQ(z.stiffness[1][4], 165.7e-9);
  EXPECT_TRUE(AnalyzeElastic(Isotropic(200, 0.3)).young.isotropic);
}
