// elastic's scalars beside its averages, run as a process: the text and the
// JSON against closed formulas derived here (Hashin and Shtrikman's cubic
// bounds, the Debye temperature of silicon, Wallace's coefficients of a cubic
// crystal), the instability of a matrix whose C66 is negative, and the
// refusals of the new parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"

using ombrivax::test::CliWithInput;
using ombrivax::test::Contains;
using ombrivax::test::ProcessResult;

namespace {

std::string Six(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", x);
  return text;
}

const char kSilicon[] = "c11 165.7 c12 63.9 c44 79.6";

}  // namespace

// Silicon: K = (C11 + 2 C12)/3, G1 = (C11 - C12)/2 < G2 = C44, so
// G_L = 5/(2/(G1 + z) + 3/(G2 + z)) - z with z = G1 (9 K + 8 G1)/(6 (K + 2 G1))
// (Hashin and Shtrikman 1962 in Walpole's form), G_U the same with G2;
// v_l, v_t from Hill's K and G; theta_D = (h/k_B)(3 n/4 pi)^(1/3) v_m.
TEST(CliElasticScalars, SiliconInTextAndJson) {
  const std::vector<std::string> args = {"elastic", "-", "--group", "m-3m", "--density", "2.329", "--atoms", "8,160.2",
                                         "--pressure", "10"};
  const ProcessResult t = CliWithInput(args, kSilicon);
  ASSERT_EQ(t.status, 0) << t.err;
  std::vector<std::string> json_args = args;
  json_args.push_back("--json");
  const ProcessResult j = CliWithInput(json_args, kSilicon);
  ASSERT_EQ(j.status, 0) << j.err;
  const nlohmann::json d = nlohmann::json::parse(j.out);

  const double c11 = 165.7, c12 = 63.9, c44 = 79.6, k = (c11 + 2 * c12) / 3, g1 = (c11 - c12) / 2, g2 = c44;
  const auto hs = [&](double g0) {
    const double z = g0 * (9 * k + 8 * g0) / (6 * (k + 2 * g0));
    return 5 / (2 / (g1 + z) + 3 / (g2 + z)) - z;
  };
  EXPECT_NEAR(d["hashin_shtrikman"]["shear_lower"].get<double>(), hs(g1), 1e-9);
  EXPECT_NEAR(d["hashin_shtrikman"]["shear_upper"].get<double>(), hs(g2), 1e-9);
  EXPECT_TRUE(Contains(t.out, "  lower  97.8333      " + Six(hs(g1)) + "\n  upper  97.8333      " + Six(hs(g2)) + "\n"))
      << t.out;

  const double gv = (c11 - c12 + 3 * c44) / 5, gr = 5 * (c11 - c12) * c44 / (4 * c44 + 3 * (c11 - c12));
  const double gh = (gv + gr) / 2, rho = 2.329;
  const double vl = std::sqrt((k + 4 * gh / 3) / rho), vt = std::sqrt(gh / rho);
  const double vm = std::cbrt(3 / (2 / (vt * vt * vt) + 1 / (vl * vl * vl)));
  const double debye = 6.62607015e-34 / 1.380649e-23 * std::cbrt(3 * 8 / 160.2e-30 / (4 * std::numbers::pi)) * vm * 1e3;
  EXPECT_NEAR(d["acoustic_averages"]["debye_temperature"].get<double>(), debye, 1e-9 * debye);
  EXPECT_TRUE(Contains(t.out, "mean v_m = [(2/v_t^3 + 1/v_l^3)/3]^(-1/3) = " + Six(vm) + " km/s")) << t.out;
  EXPECT_TRUE(Contains(t.out, "(h/k_B) (3 n/(4 pi))^(1/3) v_m = " + Six(debye) + " K (Anderson 1963)")) << t.out;

  EXPECT_TRUE(Contains(t.out, "Pugh's ratio K_H/G_H = " + Six(k / gh) + " ")) << t.out;
  EXPECT_TRUE(Contains(t.out, "Cauchy pressure C12 - C44 = -15.7 GPa")) << t.out;
  EXPECT_EQ(d["derived"]["cauchy_pressures"][0]["name"], "C12 - C44");

  // Under 10 GPa: B44 = C44 - P, B11 - B12 = C11 - C12 - 2 P, B11 + 2 B12 = C11 + 2 C12 + P.
  EXPECT_TRUE(Contains(t.out, "  eigenvalues of B: 69.6, 69.6, 69.6, 81.8, 81.8, 303.5\n  stable under P")) << t.out;
  EXPECT_EQ(d["pressure"]["stiffness"][0][1].get<double>(), c12 + 10);
  EXPECT_TRUE(d["instability"].is_null());
}

// C66 < 0 alone: the unstable strain is the shear e6 (principal strains
// -+1/sqrt 2 along [1 -1 0] and [1 1 0]) and the soft wave runs along [100]
// or [010] with rho v^2 = C66.
TEST(CliElasticScalars, InstabilityExplained) {
  const ProcessResult t =
      CliWithInput({"elastic", "-", "--group", "4/mmm"}, "c11 200 c12 100 c13 80 c33 180 c44 50 c66 -5");
  ASSERT_EQ(t.status, 0) << t.err;
  EXPECT_TRUE(Contains(t.out, "with eigenvalue -10 GPa (= 2 W/|eps|^2")) << t.out;
  EXPECT_TRUE(Contains(t.out, "|eps| = 1): [0, 0, 0, 0, 0, 1.41421]\n")) << t.out;
  EXPECT_TRUE(Contains(t.out, "    principal strain -0.707107 along 1,-1,0\n")) << t.out;
  EXPECT_TRUE(Contains(t.out, ", rho v^2 = -5 GPa, polarized along")) << t.out;
  EXPECT_TRUE(Contains(t.out, "Hashin-Shtrikman bounds, derived quantities and further anisotropy indices: not given"))
      << t.out;
}

TEST(CliElasticScalars, PressureUnitsAndRefusals) {
  // 1 GPa with a stiffness in MPa is 1000 MPa.
  const ProcessResult m = CliWithInput({"elastic", "-", "--group", "m-3m", "--units", "MPa", "--pressure", "1GPa", "--json"},
                                       "c11 165700 c12 63900 c44 79600");
  ASSERT_EQ(m.status, 0) << m.err;
  EXPECT_EQ(nlohmann::json::parse(m.out)["pressure"]["pressure"].get<double>(), 1000);
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--atoms", "8,160.2"}, "--atoms goes with --density"},
      {{"--density", "2.3", "--atoms", "0,160"}, "--atoms takes the number of atoms in a cell and its volume"},
      {{"--density", "2.3", "--atoms", "8"}, "--atoms"},
      {{"--pressure", "10 psi"}, "--pressure: \"psi\" is no unit of pressure"},
      {{"--pressure", "ten"}, "--pressure takes a pressure: \"ten\" is no number"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"elastic", "-", "--group", "m-3m"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult r = CliWithInput(args, kSilicon);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(Contains(r.err, c.message)) << r.err;
  }
}

// Quartz's cell (tests/data/structures/quartz.cif: a = 4.9134, c = 5.4052 A,
// hexagonal, 3 Si and 6 O): n = 9/(a^2 c sin 120), and rho/n is the mean
// mass of an atom of SiO2, 60.084/3 g/mol, to the rounding of the density.
TEST(CliElasticScalars, AtomsFromAStructureFile) {
  const std::vector<std::string> args = {"elastic", "-", "--group", "32", "--density", "2.648", "--atoms",
                                         OMBRIVAX_STRUCTURES_DIR "/quartz.cif", "--json"};
  const ProcessResult r = CliWithInput(args, "c11 86.6 c12 6.7 c13 12.6 c14 17.8 c33 106.1 c44 57.8");
  if (!OMBRIVAX_TEST_STRUCTURES) {
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, "this build reads no structure files")) << r.err;
    return;
  }
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json a = nlohmann::json::parse(r.out)["acoustic_averages"];
  const double volume = 4.9134 * 4.9134 * 5.4052 * std::sqrt(3.0) / 2;
  EXPECT_NEAR(a["atoms_per_volume"].get<double>(), 9 / volume, 1e-9);
  EXPECT_NEAR(a["atomic_mass"].get<double>(), 60.084 / 3, 0.005 * 60.084 / 3);
}
