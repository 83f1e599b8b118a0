// The elastic report's scalars beside its averages against independent
// derivations: full-index sums over the 81 components, the closed
// Hashin-Shtrikman formulas of isotropic and cubic crystals, Wallace's
// coefficients written with Kronecker deltas, and published Debye
// temperatures.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "numerical/elastic.hpp"
#include "numerical/elastic_bounds.hpp"
#include "numerical/elastic_stability.hpp"
#include "numerical/rotate.hpp"
#include "tests/support/cartesian.hpp"
#include "tests/support/errors.hpp"

using namespace ombrivax;
using ombrivax::test::Cubic;
using ombrivax::test::ErrorOf;

namespace {

Matrix6 Symmetric(const std::vector<double>& upper) {  // the 21 entries row by row
  Matrix6 c{};
  std::size_t k = 0;
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = i; j < 6; ++j) c[i][j] = c[j][i] = upper[k++];
  return c;
}

const Matrix6 kTriclinic = Symmetric({200, 60, 50, 5, -3, 2, 180, 55, -4, 6, 1, 170, 3, 2, -5, 60, 4, -2, 55, 3, 50});
const Matrix6 kHexagonal = Symmetric({161, 91, 66, 0, 0, 0, 161, 66, 0, 0, 0, 61, 0, 0, 0, 46, 0, 0, 46, 0, 35});  // Zn-like
const Matrix6 kOrthorhombic = Symmetric({321, 68, 71, 0, 0, 0, 197, 76, 0, 0, 0, 234, 0, 0, 0, 64, 0, 0, 78, 0, 79});  // olivine

double T(const std::vector<double>& t, int i, int j, int k, int l) { return t[std::size_t(((i * 3 + j) * 3 + k) * 3 + l)]; }
int Delta(int i, int j) { return i == j ? 1 : 0; }

// Voigt and Reuss from the full tensors: K_V = c_iijj/9, G_V = (3 c_ijij -
// c_iijj)/30, K_R = 1/s_iijj, G_R = 15/(6 s_ijij - 2 s_iijj).
struct FullIndexAverages {
  double kv = 0, gv = 0, kr = 0, gr = 0;
};
FullIndexAverages FullIndex(const Matrix6& c) {
  Matrix6 s{};
  Invert(c, s);
  const std::vector<double> ct = StiffnessTensor(c), st = ComplianceTensor(s);
  double ciijj = 0, cijij = 0, siijj = 0, sijij = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      ciijj += T(ct, i, i, j, j), cijij += T(ct, i, j, i, j);
      siijj += T(st, i, i, j, j), sijij += T(st, i, j, i, j);
    }
  return {ciijj / 9, (3 * cijij - ciijj) / 30, 1 / siijj, 15 / (6 * sijij - 2 * siijj)};
}

// The log of a symmetric positive definite 6 x 6 matrix by its eigenvectors.
Matrix6 Log(const Matrix6& m) {
  const SymmetricEigen<6> e = EigenSymmetric(m);
  Matrix6 out{};
  for (std::size_t k = 0; k < 6; ++k)
    for (std::size_t i = 0; i < 6; ++i)
      for (std::size_t j = 0; j < 6; ++j) out[i][j] += std::log(e.values[k]) * e.vectors[k][i] * e.vectors[k][j];
  return out;
}

// The isotropic stiffness of K and G in Mandel's form.
Matrix6 IsotropicMandel(double k, double g) {
  const double lambda = k - 2 * g / 3;
  return MandelMatrix(Cubic(lambda + 2 * g, lambda, g));
}

}  // namespace

// Kube's A^L is the log-Euclidean distance |log C_V - log C_R| of the Voigt
// and Reuss isotropic tensors (Kube 2016, eq. 9); A^C and the percentages
// are Chung and Buessem's ratios of the full-index averages.
TEST(ElasticScalars, AnisotropyIndicesAgreeWithFullIndexAverages) {
  for (const Matrix6& c : {kTriclinic, kHexagonal, kOrthorhombic, Cubic(165.7, 63.9, 79.6)}) {
    const ElasticReport r = AnalyzeElastic(c);
    const FullIndexAverages f = FullIndex(c);
    const Matrix6 lv = Log(IsotropicMandel(f.kv, f.gv)), lr = Log(IsotropicMandel(f.kr, f.gr));
    double distance = 0;
    for (std::size_t i = 0; i < 6; ++i)
      for (std::size_t j = 0; j < 6; ++j) distance += (lv[i][j] - lr[i][j]) * (lv[i][j] - lr[i][j]);
    ASSERT_TRUE(r.anisotropy);
    EXPECT_NEAR(r.anisotropy->log_euclidean, std::sqrt(distance), 1e-12);
    EXPECT_NEAR(r.anisotropy->chung_buessem, (f.gv - f.gr) / (f.gv + f.gr), 1e-13);
    EXPECT_NEAR(r.anisotropy->percent_shear, 100 * (f.gv - f.gr) / (f.gv + f.gr), 1e-11);
    EXPECT_NEAR(r.anisotropy->percent_bulk, 100 * (f.kv - f.kr) / (f.kv + f.kr), 1e-11);
  }
}

// Each factor is G of its plane's shear over the shear modulus of the cubic
// pair (C11 + C33 - 2 C13)/4; written out for olivine's numbers, and absent
// where the axes are not orthotropic.
TEST(ElasticScalars, ShearFactorsOfOrthotropicClassesOnly) {
  const ElasticReport olivine = AnalyzeElastic(kOrthorhombic);
  ASSERT_TRUE(olivine.anisotropy->shear_factors);
  const auto& f = *olivine.anisotropy->shear_factors;
  EXPECT_NEAR(f[0], 4 * 64.0 / (321 + 234 - 2 * 71), 1e-14);
  EXPECT_NEAR(f[1], 4 * 78.0 / (197 + 234 - 2 * 76), 1e-14);
  EXPECT_NEAR(f[2], 4 * 79.0 / (321 + 197 - 2 * 68), 1e-14);
  EXPECT_FALSE(AnalyzeElastic(kTriclinic).anisotropy->shear_factors);
}

// The Cauchy relations are the symmetry of c_ijkl under i <-> k (c_1122 =
// c_1212, ...); the pressures are their failures, and Pugh, Kleinman and
// Lame follow their defining formulas.
TEST(ElasticScalars, DerivedQuantities) {
  const ElasticReport r = AnalyzeElastic(kTriclinic);
  const std::vector<double> t = StiffnessTensor(kTriclinic);
  ASSERT_EQ(r.derived->cauchy.size(), 3u);
  const struct { const char* name; int i, j; } pairs[] = {{"C23 - C44", 1, 2}, {"C13 - C55", 0, 2}, {"C12 - C66", 0, 1}};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(r.derived->cauchy[k].name, pairs[k].name);
    const int i = pairs[k].i, j = pairs[k].j;
    EXPECT_NEAR(r.derived->cauchy[k].value, T(t, i, i, j, j) - T(t, i, j, i, j), 1e-12);
  }
  const FullIndexAverages f = FullIndex(kTriclinic);
  const double kh = (f.kv + f.kr) / 2, gh = (f.gv + f.gr) / 2;
  EXPECT_NEAR(r.derived->pugh, kh / gh, 1e-12);
  EXPECT_NEAR(r.derived->lame_lambda, kh - 2 * gh / 3, 1e-11);
  EXPECT_NEAR(r.derived->lame_mu, gh, 1e-11);
  EXPECT_FALSE(r.derived->kleinman);

  const ElasticReport si = AnalyzeElastic(Cubic(165.7, 63.9, 79.6));
  ASSERT_EQ(si.derived->cauchy.size(), 1u);
  EXPECT_EQ(si.derived->cauchy[0].name, "C12 - C44");
  EXPECT_NEAR(si.derived->cauchy[0].value, 63.9 - 79.6, 1e-12);
  ASSERT_TRUE(si.derived->kleinman);
  EXPECT_NEAR(*si.derived->kleinman, (165.7 + 8 * 63.9) / (7 * 165.7 - 2 * 63.9), 1e-14);
}

// Hashin and Shtrikman's closed bounds of a cubic crystal (J. Mech. Phys.
// Solids 10, 343 (1962); as Watt, Davies and O'Connell write them, Rev.
// Geophys. Space Phys. 14, 541 (1976), eqs. 38-40): K exact, and with
// G1 = (C11 - C12)/2, G2 = C44, beta_i = -3 (K + 2 G_i)/(5 G_i (3 K + 4 G_i)),
// for G2 > G1: G_L = G1 + 3/(5/(G2 - G1) - 4 beta1), G_U = G2 + 2/(5/(G1 - G2) - 6 beta2),
// and the roles of the two exchanged for G1 > G2.
TEST(ElasticScalars, HashinShtrikmanOfCubicCrystalsAreTheClosedBounds) {
  const struct { double c11, c12, c44; } cases[] = {{165.7, 63.9, 79.6}, {168.4, 121.4, 75.4}, {49.1, 12.8, 12.8},
                                                     {300, 100, 40}};
  for (const auto& m : cases) {
    const HashinShtrikmanBounds h = HashinShtrikman(Cubic(m.c11, m.c12, m.c44));
    const double k = (m.c11 + 2 * m.c12) / 3, g1 = (m.c11 - m.c12) / 2, g2 = m.c44;
    const auto beta = [k](double g) { return -3 * (k + 2 * g) / (5 * g * (3 * k + 4 * g)); };
    const double lo = std::min(g1, g2), hi = std::max(g1, g2);
    const double lower = lo + (g2 > g1 ? 3 : 2) / (5 / (hi - lo) - (g2 > g1 ? 4 : 6) * beta(lo));
    const double upper = hi + (g2 > g1 ? 2 : 3) / (5 / (lo - hi) - (g2 > g1 ? 6 : 4) * beta(hi));
    EXPECT_NEAR(h.bulk_lower, k, 1e-9 * k);
    EXPECT_NEAR(h.bulk_upper, k, 1e-9 * k);
    EXPECT_NEAR(h.shear_lower, lower, 1e-9 * lower) << m.c11;
    EXPECT_NEAR(h.shear_upper, upper, 1e-9 * upper) << m.c11;
  }
}

// An isotropic solid's bounds collapse to its moduli; any crystal's lie
// within Reuss and Voigt, and each comes from an admissible comparison
// medium on the edge (C - C0, or C0 - C, positive semidefinite, its least
// eigenvalue 0).
TEST(ElasticScalars, HashinShtrikmanBoundsOfAnySymmetry) {
  const HashinShtrikmanBounds iso = HashinShtrikman(Cubic(200, 80, 60));
  for (double x : {iso.bulk_lower, iso.bulk_upper}) EXPECT_NEAR(x, 120, 1e-9);
  for (double x : {iso.shear_lower, iso.shear_upper}) EXPECT_NEAR(x, 60, 1e-9);
  for (const Matrix6& c : {kTriclinic, kHexagonal, kOrthorhombic}) {
    const ElasticReport r = AnalyzeElastic(c);
    const HashinShtrikmanBounds& h = *r.hashin_shtrikman;
    EXPECT_LE(r.reuss.bulk, h.bulk_lower + 1e-12);
    EXPECT_LT(h.bulk_lower, h.bulk_upper);
    EXPECT_LE(h.bulk_upper, r.voigt.bulk + 1e-12);
    EXPECT_LT(r.reuss.shear, h.shear_lower);
    EXPECT_LT(h.shear_lower, h.shear_upper);
    EXPECT_LT(h.shear_upper, r.voigt.shear);
    const Matrix6 m = MandelMatrix(c);
    const auto least = [&](const ComparisonMedium& c0, double sign) {
      const Matrix6 m0 = IsotropicMandel(c0.bulk, c0.shear);
      Matrix6 d{};
      for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) d[i][j] = sign * (m[i][j] - m0[i][j]);
      return EigenSymmetric(d).values[0];
    };
    for (const ComparisonMedium& c0 : {h.bulk_lower_medium, h.shear_lower_medium}) EXPECT_NEAR(least(c0, 1), 0, 1e-9);
    for (const ComparisonMedium& c0 : {h.bulk_upper_medium, h.shear_upper_medium})
      if (std::isfinite(c0.bulk)) {
        EXPECT_NEAR(least(c0, -1), 0, 1e-9);
      }
    EXPECT_NEAR(HashinShtrikmanEstimate(c, h.shear_lower_medium)[1], h.shear_lower, 1e-12);
  }
}

// The search along the edge against a brute-force one: no admissible
// comparison medium of a grid over (K0, G0) gives a better bound.
TEST(ElasticScalars, HashinShtrikmanBeatsEveryAdmissibleMediumOfAGrid) {
  for (const Matrix6& c : {kTriclinic, kHexagonal}) {
    const HashinShtrikmanBounds h = HashinShtrikman(c);
    const Matrix6 m = MandelMatrix(c);
    const double top = EigenSymmetric(m).values[5];
    double best_lower_k = 0, best_lower_g = 0, best_upper_k = 1e300, best_upper_g = 1e300;
    constexpr int kSteps = 80;
    for (int a = 0; a <= kSteps; ++a)
      for (int b = 0; b <= kSteps; ++b) {
        const ComparisonMedium c0{top * a / kSteps, top * b / kSteps};
        const Matrix6 m0 = IsotropicMandel(c0.bulk, c0.shear);
        Matrix6 d{};
        for (std::size_t i = 0; i < 6; ++i)
          for (std::size_t j = 0; j < 6; ++j) d[i][j] = m[i][j] - m0[i][j];
        const SymmetricEigen<6> e = EigenSymmetric(d);
        const std::array<double, 2> x = HashinShtrikmanEstimate(c, c0);
        if (e.values[0] >= 0) best_lower_k = std::max(best_lower_k, x[0]), best_lower_g = std::max(best_lower_g, x[1]);
        if (e.values[5] <= 0) best_upper_k = std::min(best_upper_k, x[0]), best_upper_g = std::min(best_upper_g, x[1]);
      }
    EXPECT_GE(h.bulk_lower, best_lower_k - 1e-9);
    EXPECT_GE(h.shear_lower, best_lower_g - 1e-9);
    EXPECT_LE(h.bulk_upper, best_upper_k + 1e-9);
    EXPECT_LE(h.shear_upper, best_upper_g + 1e-9);
    // and the grid comes near: the edge's optimum is no artefact.
    EXPECT_NEAR(h.bulk_lower, best_lower_k, 0.01 * h.bulk_lower);
    EXPECT_NEAR(h.bulk_upper, best_upper_k, 0.01 * h.bulk_upper);
    EXPECT_NEAR(h.shear_lower, best_lower_g, 0.01 * h.shear_lower);
    EXPECT_NEAR(h.shear_upper, best_upper_g, 0.01 * h.shear_upper);
  }
}

// Debye temperatures from room-temperature elastic constants against the
// calorimetric ones of Kittel, Introduction to Solid State Physics, 8th ed.,
// table 5.1 (Si 645 K, diamond 2230 K, Ge 374 K, Cu 343 K), which they
// approach to 2 %; the conductivities against Clarke's printed form with
// the molar mass, k = 0.87 k_B (M/(m N_A))^(-2/3) E^(1/2) rho^(1/6) with m
// atoms per formula unit, and Cahill's with the velocities written out.
TEST(ElasticScalars, AcousticAveragesAgainstPublishedDebyeTemperatures) {
  const struct {
    double c11, c12, c44, density, atoms, volume, molar_mass, debye;
  } cases[] = {
      {165.7, 63.9, 79.6, 2.329, 8, 160.2, 28.0855, 645},   // Hopcroft et al. 2010
      {1079, 124, 578, 3.515, 8, 45.38, 12.011, 2230},      // McSkimin and Andreatch 1972
      {128.5, 48.3, 66.8, 5.323, 8, 181.1, 72.63, 374},     // McSkimin 1953
      {168.4, 121.4, 75.4, 8.96, 4, 47.24, 63.546, 343},    // Simmons and Wang 1971
  };
  const double kB = 1.380649e-23, NA = 6.02214076e23;
  for (const auto& m : cases) {
    ElasticOptions options;
    options.density = m.density;
    options.atoms_per_volume = m.atoms / m.volume;
    const ElasticReport r = AnalyzeElastic(Cubic(m.c11, m.c12, m.c44), options);
    ASSERT_TRUE(r.acoustic && r.acoustic->debye);
    EXPECT_NEAR(*r.acoustic->debye, m.debye, 0.02 * m.debye) << m.c11;
    const double rho = m.density * 1e3, e = r.hill.young * 1e9;
    const double mass = m.molar_mass * 1e-3 / NA;  // kg per atom (one atom per formula unit)
    EXPECT_NEAR(*r.acoustic->clarke, 0.87 * kB * std::pow(mass, -2.0 / 3) * std::sqrt(e) * std::pow(rho, 1.0 / 6),
                0.01 * *r.acoustic->clarke);  // the cell's mass and the molar one agree to 1 %
    const double vl = std::sqrt((r.hill.bulk + 4 * r.hill.shear / 3) * 1e9 / rho), vt = std::sqrt(r.hill.shear * 1e9 / rho);
    const double n = m.atoms / m.volume * 1e30;
    EXPECT_NEAR(*r.acoustic->cahill, std::cbrt(std::numbers::pi / 6) * kB * std::pow(n, 2.0 / 3) * (vl + 2 * vt), 1e-12);
    EXPECT_NEAR(r.acoustic->mean * 1e3, std::pow((2 / std::pow(vt, 3) + 1 / std::pow(vl, 3)) / 3, -1.0 / 3), 1e-9);
  }
}

// A tetragonal crystal with C66 < 0 fails by the shear e6 alone (its Mandel
// eigenvalue 2 C66) and acoustically along [100] and [010], the wave
// polarized across them having rho v^2 = C66; for a triclinic one the strain
// found is the minimum of the energy over unit strains, checked with the
// full tensor: eps_ij c_ijkl eps_kl = lambda |eps|^2.
TEST(ElasticScalars, InstabilityExplained) {
  Matrix6 t = Symmetric({200, 100, 80, 0, 0, 0, 200, 80, 0, 0, 0, 180, 0, 0, 0, 50, 0, 0, 50, 0, -5});
  const ElasticReport r = AnalyzeElastic(t);
  ASSERT_TRUE(r.instability);
  ASSERT_EQ(r.instability->strains.size(), 1u);
  const UnstableStrain& u = r.instability->strains[0];
  EXPECT_NEAR(u.eigenvalue, -10, 1e-12);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(u.voigt[i], 0, 1e-12);
  EXPECT_NEAR(u.voigt[5], std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(r.instability->soft.rho_v2, -5, 1e-9);
  EXPECT_NEAR(std::abs(r.instability->soft.direction[2]), 0, 1e-6);
  EXPECT_NEAR(std::abs(r.instability->soft.direction[0] * r.instability->soft.direction[1]), 0, 1e-6);
  EXPECT_FALSE(r.hashin_shtrikman);

  Matrix6 c = kTriclinic;
  c[3][3] = -20;
  const ElasticReport tri = AnalyzeElastic(c);
  ASSERT_FALSE(tri.instability->strains.empty());
  const std::vector<double> ct = StiffnessTensor(c);
  for (const UnstableStrain& s : tri.instability->strains) {
    double energy = 0, norm = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        norm += s.tensor[i][j] * s.tensor[i][j];
        for (int k = 0; k < 3; ++k)
          for (int l = 0; l < 3; ++l) energy += s.tensor[i][j] * T(ct, i, j, k, l) * s.tensor[k][l];
      }
    EXPECT_NEAR(norm, 1, 1e-12);
    EXPECT_NEAR(energy, s.eigenvalue, 1e-10);
    EXPECT_LT(s.eigenvalue, 0);
  }
  EXPECT_NEAR(tri.instability->strains[0].eigenvalue, EigenSymmetric(MandelMatrix(c)).values[0], 1e-12);
}

// Wallace's coefficients B_ijkl = C_ijkl + (sigma_ik d_jl + sigma_jk d_il +
// sigma_il d_jk + sigma_jl d_ik - 2 sigma_ij d_kl)/2 with sigma = -P d, and
// the cubic conditions under pressure of Sinko and Smirnov (2002) and
// Mouhat and Coudert (2014, eq. 21): C11 + 2 C12 + P > 0, C44 - P > 0,
// C11 - C12 - 2 P > 0.
TEST(ElasticScalars, StabilityUnderPressure) {
  const double p = 7.5;
  const Matrix6 b = PressureStiffness(kTriclinic, p);
  const std::vector<double> ct = StiffnessTensor(kTriclinic), bt = StiffnessTensor(b);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) {
          const double wallace = T(ct, i, j, k, l) + (-p * Delta(i, k) * Delta(j, l) - p * Delta(j, k) * Delta(i, l) -
                                                      p * Delta(i, l) * Delta(j, k) - p * Delta(j, l) * Delta(i, k) +
                                                      2 * p * Delta(i, j) * Delta(k, l)) / 2;
          EXPECT_NEAR(T(bt, i, j, k, l), wallace, 1e-12);
        }

  const struct { double c11, c12, c44, pressure; bool stable; } cases[] = {
      {165.7, 63.9, 79.6, 10, true}, {165.7, 63.9, 79.6, 80, false}, {165.7, 63.9, 79.6, 60, false},
      {165.7, 63.9, 79.6, -300, false}, {165.7, 63.9, 79.6, -200, true}};
  for (const auto& m : cases) {
    ElasticOptions options;
    options.pressure = m.pressure;
    const ElasticReport r = AnalyzeElastic(Cubic(m.c11, m.c12, m.c44), options);
    ASSERT_TRUE(r.pressure);
    const bool printed = m.c11 + 2 * m.c12 + m.pressure > 0 && m.c44 - m.pressure > 0 && m.c11 - m.c12 - 2 * m.pressure > 0;
    EXPECT_EQ(printed, m.stable);
    EXPECT_EQ(r.pressure->stable, m.stable) << m.pressure;
    bool all = true;
    for (const StabilityCondition& c : r.pressure->conditions) all = all && c.holds;
    EXPECT_EQ(all, m.stable) << m.pressure;
  }
  ElasticOptions options;
  options.pressure = std::nan("");
  EXPECT_EQ(ErrorOf([&] { AnalyzeElastic(kTriclinic, options); }), "the pressure must be a finite number");
  options.pressure.reset();
  options.density = 2.3;
  options.atoms_per_volume = 5;
  EXPECT_EQ(ErrorOf([&] { AnalyzeElastic(kTriclinic, options); }),
            "the atoms per volume, 5 per cubic angstrom, is no crystal's (diamond has the most, 0.176; the solid rare "
            "gases about 0.02)");
}
