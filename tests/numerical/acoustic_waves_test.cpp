// Plane elastic waves along a direction against independent derivations: the
// energy velocity against finite differences of the phase velocity, the
// power-flow angle of the elliptical shear sheet of a hexagonal crystal, and
// the piezoelectric stiffening against a full-index computation of the test's
// own and the published figures of quartz and LiNbO3 cuts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "numerical/elastic.hpp"
#include "numerical/wave_sections.hpp"
#include "tests/support/errors.hpp"

using namespace ombrivax;

using ombrivax::test::ErrorOf;

namespace {

constexpr double kPi = std::numbers::pi;

// C_IJ from a list of (I, J, value), 1-based, mirrored.
Matrix6 Stiffness(std::initializer_list<std::array<double, 3>> entries) {
  Matrix6 c{};
  for (const auto& [i, j, v] : entries) c[std::size_t(i - 1)][std::size_t(j - 1)] = c[std::size_t(j - 1)][std::size_t(i - 1)] = v;
  return c;
}

// Quartz (right-handed, IEEE 1949 axes), R. Bechmann, Phys. Rev. 110, 1060
// (1958): C in GPa, e in C/m^2, eps^S in units of eps0, density 2.649 g/cm^3.
const Matrix6 kQuartz = Stiffness({{1, 1, 86.74}, {2, 2, 86.74}, {1, 2, 6.99}, {1, 3, 11.91}, {2, 3, 11.91},
                                   {3, 3, 107.2}, {1, 4, -17.91}, {2, 4, 17.91}, {5, 6, -17.91}, {4, 4, 57.94},
                                   {5, 5, 57.94}, {6, 6, 39.88}});
const double kQuartzE[3][6] = {{0.171, -0.171, 0, -0.0406, 0, 0}, {0, 0, 0, 0, 0.0406, -0.171}, {0, 0, 0, 0, 0, 0}};
const double kQuartzEps[3] = {39.21 / 8.8541878128, 39.21 / 8.8541878128, 41.03 / 8.8541878128};

// LiNbO3, A. W. Warner, M. Onoe and G. A. Coquin, J. Acoust. Soc. Am. 42,
// 1223 (1967): C in GPa, e in C/m^2, eps^S / eps0 = 44 and 29, 4.70 g/cm^3.
const Matrix6 kLithiumNiobate = Stiffness({{1, 1, 203}, {2, 2, 203}, {1, 2, 53}, {1, 3, 75}, {2, 3, 75}, {3, 3, 245},
                                           {1, 4, 9}, {2, 4, -9}, {5, 6, 9}, {4, 4, 60}, {5, 5, 60}, {6, 6, 75}});
const double kLithiumNiobateE[3][6] = {{0, 0, 0, 0, 3.7, -2.5}, {-2.5, 2.5, 0, 3.7, 0, 0}, {0.2, 0.2, 1.3, 0, 0, 0}};
const double kLithiumNiobateEps[3] = {44, 44, 29};

// The index pairs of the matrix notation, written out here.
const int kPair[6][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 2}, {2, 0}, {0, 1}};

using Full4 = std::array<std::array<std::array<std::array<double, 3>, 3>, 3>, 3>;
using Full3 = std::array<std::array<std::array<double, 3>, 3>, 3>;

Full4 FullStiffness(const Matrix6& c) {
  Full4 t{};
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b)
      for (int s = 0; s < 2; ++s)
        for (int u = 0; u < 2; ++u)
          t[kPair[a][s]][kPair[a][1 - s]][kPair[b][u]][kPair[b][1 - u]] = c[std::size_t(a)][std::size_t(b)];
  return t;
}

PiezoelectricMedium Medium(const double e[3][6], const double eps[3]) {
  PiezoelectricMedium m;
  m.e.assign(27, 0);
  for (int k = 0; k < 3; ++k)
    for (int a = 0; a < 6; ++a) {
      m.e[std::size_t((k * 3 + kPair[a][0]) * 3 + kPair[a][1])] = e[k][a];
      m.e[std::size_t((k * 3 + kPair[a][1]) * 3 + kPair[a][0])] = e[k][a];
    }
  for (int i = 0; i < 3; ++i) m.permittivity[std::size_t(i)][std::size_t(i)] = eps[i];
  return m;
}

// The eigenvalues of a symmetric 3 x 3 matrix, ascending, by the
// trigonometric solution of its characteristic cubic.
std::array<double, 3> CubicRoots(const RealMatrix3& a) {
  const double q = (a[0][0] + a[1][1] + a[2][2]) / 3;
  const double p1 = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
  const double p2 = (a[0][0] - q) * (a[0][0] - q) + (a[1][1] - q) * (a[1][1] - q) + (a[2][2] - q) * (a[2][2] - q) + 2 * p1;
  const double p = std::sqrt(p2 / 6);
  if (p == 0) return {q, q, q};
  RealMatrix3 b{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) b[i][j] = (a[i][j] - (i == j ? q : 0)) / p;
  const double det = b[0][0] * (b[1][1] * b[2][2] - b[1][2] * b[2][1]) - b[0][1] * (b[1][0] * b[2][2] - b[1][2] * b[2][0]) +
                     b[0][2] * (b[1][0] * b[2][1] - b[1][1] * b[2][0]);
  const double phi = std::acos(std::clamp(det / 2, -1.0, 1.0)) / 3;
  const double high = q + 2 * p * std::cos(phi), low = q + 2 * p * std::cos(phi + 2 * kPi / 3);
  return {low, 3 * q - high - low, high};
}

// The eigenvector of a symmetric matrix for a simple eigenvalue: the
// largest cross product of two rows of A - lambda I.
Vector3 EigenvectorOf(const RealMatrix3& a, double lambda) {
  Vector3 rows[3];
  for (int i = 0; i < 3; ++i) rows[i] = {a[i][0] - (i == 0 ? lambda : 0), a[i][1] - (i == 1 ? lambda : 0), a[i][2] - (i == 2 ? lambda : 0)};
  Vector3 best{};
  for (int i = 0; i < 3; ++i) {
    const Vector3 x = Cross(rows[i], rows[(i + 1) % 3]);
    if (Norm(x) > Norm(best)) best = x;
  }
  return Normalized(best);
}

// The full-index computation: rho v^2 (GPa) of the plain and the stiffened
// problem along n, ascending, and k_n^2 of each stiffened rank.
struct Reference {
  std::array<double, 3> plain, stiffened, field_coupling;
};
Reference FullIndexStiffening(const Matrix6& c, const PiezoelectricMedium& m, const Vector3& n) {
  const Full4 t = FullStiffness(c);
  RealMatrix3 gamma{};
  Vector3 g{};
  double eps_n = 0;
  for (int j = 0; j < 3; ++j)
    for (int l = 0; l < 3; ++l)
      for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) gamma[j][l] += t[i][j][k][l] * n[i] * n[k];
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 3; ++i) g[j] += m.e[std::size_t((k * 3 + i) * 3 + j)] * n[k] * n[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) eps_n += n[i] * m.permittivity[i][j] * n[j] * 8.8541878128e-12;
  RealMatrix3 stiff = gamma;
  for (int j = 0; j < 3; ++j)
    for (int l = 0; l < 3; ++l) stiff[j][l] += g[j] * g[l] / eps_n * 1e-9;
  Reference r{CubicRoots(gamma), CubicRoots(stiff), {}};
  for (int k = 0; k < 3; ++k) {
    const double along = Dot(g, EigenvectorOf(stiff, r.stiffened[k]));
    r.field_coupling[k] = along * along / eps_n * 1e-9 / r.stiffened[k];
  }
  return r;
}

// Branch k's phase velocity, as Christoffel names the branches.
double PhaseVelocity(const Matrix6& c, double rho, const Vector3& n, int k) {
  const WaveVelocities w = Christoffel(c, rho, Normalized(n));
  return k == 0 ? w.longitudinal : k == 1 ? w.shear_fast : w.shear_slow;
}

Vector3 RandomUnit(std::mt19937& rng) {
  std::normal_distribution<double> g;
  return Normalized({g(rng), g(rng), g(rng)});
}

}  // namespace

// The group velocity is the gradient of omega(k) = |k| v(k/|k|): v n plus the
// gradient of v over the sphere, here by central differences of the phase
// velocity alone, a second method independent of the energy flux.
TEST(AcousticWaves, EnergyVelocityIsTheGradientOfThePhaseVelocity) {
  const Matrix6 triclinic = Stiffness({{1, 1, 180}, {2, 2, 150}, {3, 3, 120}, {1, 2, 40}, {1, 3, 30}, {2, 3, 35},
                                       {4, 4, 50}, {5, 5, 45}, {6, 6, 60}, {1, 4, 8}, {2, 5, -6}, {3, 6, 5},
                                       {1, 6, 7}, {4, 5, 4}, {2, 4, 3}});
  const struct {
    const char* name;
    Matrix6 c;
    double density;
  } crystals[] = {{"quartz", kQuartz, 2.649}, {"LiNbO3", kLithiumNiobate, 4.70}, {"triclinic", triclinic, 3.1},
                  {"silicon", Stiffness({{1, 1, 165.7}, {2, 2, 165.7}, {3, 3, 165.7}, {1, 2, 63.9}, {1, 3, 63.9},
                                         {2, 3, 63.9}, {4, 4, 79.6}, {5, 5, 79.6}, {6, 6, 79.6}}), 2.329}};
  std::mt19937 rng(11);
  const double h = 1e-5;
  for (const auto& crystal : crystals) {
    SCOPED_TRACE(crystal.name);
    for (int trial = 0; trial < 25; ++trial) {
      const Vector3 n = RandomUnit(rng);
      const WaveVelocities w = Christoffel(crystal.c, crystal.density, n);
      const double v[3] = {w.longitudinal, w.shear_fast, w.shear_slow};
      if (std::abs(w.fast_modulus - w.slow_modulus) < 1e-3 * w.longitudinal_modulus) continue;  // near an acoustic axis
      const Vector3 t1 = Normalized(Cross(n, std::abs(n[0]) < 0.6 ? Vector3{1, 0, 0} : Vector3{0, 1, 0}));
      const Vector3 t2 = Cross(n, t1);
      for (int k = 0; k < 3; ++k) {
        const BranchEnergy& e = w.energy[std::size_t(k)];
        ASSERT_TRUE(e.defined);
        Vector3 expected{v[k] * n[0], v[k] * n[1], v[k] * n[2]};
        for (const Vector3& t : {t1, t2}) {
          const double dv = (PhaseVelocity(crystal.c, crystal.density, {n[0] + h * t[0], n[1] + h * t[1], n[2] + h * t[2]}, k) -
                             PhaseVelocity(crystal.c, crystal.density, {n[0] - h * t[0], n[1] - h * t[1], n[2] - h * t[2]}, k)) /
                            (2 * h);
          for (int i = 0; i < 3; ++i) expected[i] += dv * t[i];
        }
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(e.group_velocity[i], expected[i], 1e-6 * v[0]) << "branch " << k;
        EXPECT_NEAR(e.group_speed, Norm(expected), 1e-6 * v[0]);
        EXPECT_NEAR(std::cos(e.power_flow_angle * kPi / 180), v[k] / Norm(expected), 1e-6);
      }
    }
  }
}

// The shear wave polarized along y in the xz plane of a hexagonal crystal has
// rho v^2 = C66 sin^2 theta + C44 cos^2 theta: its slowness curve is an
// ellipse (Auld, Acoustic Fields and Waves in Solids, vol. I, Appendix 3),
// and the energy flows along the ellipse's normal, at the angle psi from n
// with tan psi = (C66 - C44) sin theta cos theta / (C66 sin^2 theta + C44
// cos^2 theta). Zinc, C11 = 163.7, C12 = 36.4, C13 = 53.0, C33 = 63.5, C44 =
// 38.8 GPa, 7.14 g/cm^3.
TEST(AcousticWaves, PowerFlowAngleOfTheEllipticalShearSheet) {
  const double c11 = 163.7, c12 = 36.4, c44 = 38.8, c66 = (c11 - c12) / 2;
  const Matrix6 zinc = Stiffness({{1, 1, c11}, {2, 2, c11}, {1, 2, c12}, {1, 3, 53.0}, {2, 3, 53.0}, {3, 3, 63.5},
                                  {4, 4, c44}, {5, 5, c44}, {6, 6, c66}});
  for (double theta_degrees : {10.0, 30.0, 50.0, 70.0, 85.0}) {
    const double theta = theta_degrees * kPi / 180, s = std::sin(theta), c = std::cos(theta);
    const Vector3 n{s, 0, c};
    const WaveVelocities w = Christoffel(zinc, 7.14, n);
    const Vector3 polarizations[3] = {w.longitudinal_polarization, w.fast_polarization, w.slow_polarization};
    int sh = 0;
    for (int k = 0; k < 3; ++k)
      if (std::abs(polarizations[k][1]) > 0.999) sh = k;
    const BranchEnergy& e = w.energy[std::size_t(sh)];
    const double expected = std::atan((c66 - c44) * s * c / (c66 * s * s + c44 * c * c)) * 180 / kPi;
    EXPECT_NEAR(e.power_flow_angle, std::abs(expected), 1e-9) << theta_degrees;
    EXPECT_NEAR(e.group_velocity[1], 0, 1e-12);
  }
}

// Along a 4-fold axis of a cubic crystal the two shear sheets touch, and the
// energy flows along the axis whatever the polarization; along quartz's
// 3-fold axis they meet in a cone, where the group velocity depends on the
// polarization chosen and is undefined.
TEST(AcousticWaves, DegenerateBranches) {
  const Matrix6 silicon = Stiffness({{1, 1, 165.7}, {2, 2, 165.7}, {3, 3, 165.7}, {1, 2, 63.9}, {1, 3, 63.9},
                                     {2, 3, 63.9}, {4, 4, 79.6}, {5, 5, 79.6}, {6, 6, 79.6}});
  const WaveVelocities cubic = Christoffel(silicon, 2.329, {0, 0, 1});
  EXPECT_EQ(cubic.energy[1].degenerate_with, 2);
  EXPECT_EQ(cubic.energy[2].degenerate_with, 1);
  for (const BranchEnergy& e : cubic.energy) {
    EXPECT_TRUE(e.defined);
    EXPECT_NEAR(e.power_flow_angle, 0, 1e-9);
  }
  EXPECT_NEAR(cubic.energy[1].group_speed, std::sqrt(79.6 / 2.329), 1e-12);
  const WaveVelocities trigonal = Christoffel(kQuartz, 2.649, {0, 0, 1});
  EXPECT_TRUE(trigonal.energy[0].defined);
  EXPECT_EQ(trigonal.energy[0].degenerate_with, -1);
  EXPECT_FALSE(trigonal.energy[1].defined);
  EXPECT_FALSE(trigonal.energy[2].defined);
}

// The sections' sheets: in an isotropic solid circles of radius 1/v and v;
// in any plane the slowness s and the group velocity of one direction obey
// s.v_g = 1 (Auld, vol. I, ch. 7), and in a plane that the crystal's
// symmetry maps onto itself with n to -n (a mirror's, or one perpendicular
// to a 2-fold axis) the group velocity stays in it.
TEST(AcousticWaves, SectionsOfTheSlownessAndGroupVelocitySurfaces) {
  const double e = 200, nu = 0.3, rho = 7.8;
  const double mu = e / (2 * (1 + nu)), lambda = e * nu / ((1 + nu) * (1 - 2 * nu));
  const Matrix6 iso = Stiffness({{1, 1, lambda + 2 * mu}, {2, 2, lambda + 2 * mu}, {3, 3, lambda + 2 * mu},
                                 {1, 2, lambda}, {1, 3, lambda}, {2, 3, lambda}, {4, 4, mu}, {5, 5, mu}, {6, 6, mu}});
  const double vl = std::sqrt((lambda + 2 * mu) / rho), vt = std::sqrt(mu / rho);
  const WaveSection slow = SampleWaveSection(iso, rho, WaveSurface::kSlowness, {1, 2, 3}, 5);
  const WaveSection group = SampleWaveSection(iso, rho, WaveSurface::kGroupVelocity, {1, 2, 3}, 5);
  ASSERT_EQ(slow.points[0].size(), 73u);
  for (std::size_t i = 0; i < slow.points[0].size(); ++i) {
    EXPECT_NEAR(std::hypot(slow.points[0][i][0], slow.points[0][i][1]), 1 / vl, 1e-12);
    EXPECT_NEAR(std::hypot(slow.points[2][i][0], slow.points[2][i][1]), 1 / vt, 1e-12);
    EXPECT_NEAR(std::hypot(group.points[0][i][0], group.points[0][i][1]), vl, 1e-12);
  }
  EXPECT_EQ(group.out_of_plane, 0);

  const struct {
    const char* plane;
    Matrix6 c;
    double density;
    Vector3 normal;
    bool in_plane;
  } planes[] = {{"quartz (2-1-10), perpendicular to a 2-fold axis", kQuartz, 2.649, {1, 0, 0}, true},
                {"quartz (0001)", kQuartz, 2.649, {0, 0, 1}, false},
                {"LiNbO3 (2-1-10), a mirror", kLithiumNiobate, 4.70, {1, 0, 0}, true},
                {"LiNbO3 (01-10)", kLithiumNiobate, 4.70, {0, 1, 0}, false}};
  for (const auto& p : planes) {
    SCOPED_TRACE(p.plane);
    const WaveSection s = SampleWaveSection(p.c, p.density, WaveSurface::kSlowness, p.normal, 1);
    const WaveSection g = SampleWaveSection(p.c, p.density, WaveSurface::kGroupVelocity, p.normal, 1);
    EXPECT_EQ(g.out_of_plane == 0, p.in_plane) << g.out_of_plane;
    for (std::size_t k = 0; k < 3; ++k)
      for (std::size_t i = 0; i < s.points[k].size(); ++i) {
        if (std::isnan(g.points[k][i][0])) continue;  // a conical point
        EXPECT_NEAR(s.points[k][i][0] * g.points[k][i][0] + s.points[k][i][1] * g.points[k][i][1], 1, 1e-12);
      }
  }
}

TEST(PiezoelectricStiffening, AgainstAFullIndexComputation) {
  const struct {
    const char* name;
    Matrix6 c;
    PiezoelectricMedium m;
    double density;
  } crystals[] = {{"quartz", kQuartz, Medium(kQuartzE, kQuartzEps), 2.649},
                  {"LiNbO3", kLithiumNiobate, Medium(kLithiumNiobateE, kLithiumNiobateEps), 4.70}};
  std::mt19937 rng(5);
  for (const auto& crystal : crystals) {
    SCOPED_TRACE(crystal.name);
    for (int trial = 0; trial < 30; ++trial) {
      const Vector3 n = RandomUnit(rng);
      const StiffenedWaves s = StiffenedChristoffel(crystal.c, crystal.m, crystal.density, n);
      const Reference r = FullIndexStiffening(crystal.c, crystal.m, n);
      if (r.stiffened[1] - r.stiffened[0] < 1e-3 * r.stiffened[2] || r.stiffened[2] - r.stiffened[1] < 1e-3 * r.stiffened[2]) continue;
      double sum = 0;
      for (const StiffenedBranch& b : s.branches) {
        // The rank of the branch in speed.
        int rank = 0;
        for (int k = 1; k < 3; ++k)
          if (std::abs(r.stiffened[k] - b.modulus) < std::abs(r.stiffened[rank] - b.modulus)) rank = k;
        EXPECT_NEAR(b.modulus, r.stiffened[rank], 1e-9 * r.stiffened[2]);
        EXPECT_NEAR(b.unstiffened, r.plain[rank], 1e-9 * r.stiffened[2]);
        EXPECT_NEAR(b.velocity, std::sqrt(r.stiffened[rank] / crystal.density), 1e-9);
        EXPECT_NEAR(b.coupling_squared, 1 - r.plain[rank] / r.stiffened[rank], 1e-9);
        EXPECT_NEAR(b.field_coupling_squared, r.field_coupling[rank], 1e-8);
        sum += b.field_coupling_squared;
      }
      // The couplings to the field along n add up to (gamma.Gamma^-1.gamma)
      // / eps_n, the stiffening of the plain problem's inverse.
      const double share = [&] {
        double x = 0;
        for (int k = 0; k < 3; ++k) x += r.field_coupling[k];
        return x;
      }();
      EXPECT_NEAR(sum, share, 1e-8);
    }
  }
}

// Published figures of cuts, each a plate normal to n turned by `angle`
// about x from the y axis (n = (0, cos angle, sin angle)) or along x: the
// stiffened velocity and the coupling of the thickness mode, and where one
// branch alone is coupled the coupling from the velocities is the same.
// Quartz: the X cut's longitudinal wave, 5.75 km/s and k = 0.093, and the AT
// cut's (35.25 degrees) slow shear, 3.32 km/s and k = 0.088 (with Bechmann's
// constants); LiNbO3 (Warner, Onoe and Coquin 1967): the 36 degree Y cut's
// longitudinal wave, 7.34 km/s and k = 0.49, the X cut's fast shear, 4.80
// km/s and k = 0.68, and the 163 degree Y cut's fast shear, k = 0.62.
TEST(PiezoelectricStiffening, PublishedCuts) {
  const PiezoelectricMedium quartz = Medium(kQuartzE, kQuartzEps), niobate = Medium(kLithiumNiobateE, kLithiumNiobateEps);
  const struct {
    const char* cut;
    const Matrix6* c;
    const PiezoelectricMedium* m;
    double density;
    bool along_x;
    double angle;  // degrees
    int branch;    // 0 quasi-longitudinal, 1 fast, 2 slow quasi-shear
    double velocity, velocity_tolerance, coupling, coupling_tolerance;
    bool alone;  // the only branch coupled
  } cuts[] = {
      {"quartz X", &kQuartz, &quartz, 2.649, true, 0, 0, 5.75, 0.005, 0.093, 0.001, true},
      {"quartz AT", &kQuartz, &quartz, 2.649, false, 35.25, 2, 3.32, 0.005, 0.088, 0.001, true},
      {"LiNbO3 36 Y", &kLithiumNiobate, &niobate, 4.70, false, 36, 0, 7.34, 0.005, 0.49, 0.006, false},
      {"LiNbO3 X", &kLithiumNiobate, &niobate, 4.70, true, 0, 1, 4.80, 0.01, 0.68, 0.005, false},
      {"LiNbO3 163 Y", &kLithiumNiobate, &niobate, 4.70, false, 163, 1, 0, 0, 0.62, 0.01, false},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.cut);
    const double a = cut.angle * kPi / 180;
    const Vector3 n = cut.along_x ? Vector3{1, 0, 0} : Vector3{0, std::cos(a), std::sin(a)};
    const StiffenedBranch b = StiffenedChristoffel(*cut.c, *cut.m, cut.density, n).branches[std::size_t(cut.branch)];
    if (cut.velocity > 0) {
      EXPECT_NEAR(b.velocity, cut.velocity, cut.velocity_tolerance);
    }
    EXPECT_NEAR(std::sqrt(b.field_coupling_squared), cut.coupling, cut.coupling_tolerance);
    if (cut.alone) {
      EXPECT_NEAR(b.coupling_squared, b.field_coupling_squared, 1e-12);
    }
  }
}

TEST(PiezoelectricStiffening, RefusesUnitsNoCrystalHas) {
  PiezoelectricMedium m = Medium(kQuartzE, kQuartzEps);
  m.permittivity = {{{39.21e-12, 0, 0}, {0, 39.21e-12, 0}, {0, 0, 41.03e-12}}};
  EXPECT_EQ(ErrorOf([&] { CheckPiezoelectricMedium(m); }),
            "the relative permittivity eps/eps0 is below 1, the vacuum's, along every direction (at most 4.103e-11): "
            "give it relative to eps0, not in F/m (eps0 = 8.8541878128e-12 F/m)");
  m = Medium(kQuartzE, kQuartzEps);
  m.e[0] = 230;  // d11 of quartz in pC/N is 2.3
  EXPECT_EQ(ErrorOf([&] { CheckPiezoelectricMedium(m); }),
            "the piezoelectric stress tensor e has an entry of 230 C/m^2, beyond any crystal's (100 at most): give e in "
            "C/m^2, not the strain coefficients d in pC/N");
  m = Medium(kQuartzE, kQuartzEps);
  m.permittivity[2][2] = -1;
  EXPECT_EQ(ErrorOf([&] { CheckPiezoelectricMedium(m); }),
            "the permittivity is not positive definite (its eigenvalues run from -1 to 4.42841): no crystal has it");
}
