// elastic along directions, run as a process: the energy velocities and the
// piezoelectric stiffening of quartz, checked against closed forms derived
// here and the tables of quartz cuts.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"

using ombrivax::test::Cli;
using ombrivax::test::Contains;
using ombrivax::test::ProcessResult;
using ombrivax::test::TempDir;

namespace {

// Quartz (R. Bechmann, Phys. Rev. 110, 1060 (1958)) by name, in the form of
// its point group 32 (a 2-fold axis along x).
constexpr const char* kQuartzC = "c11 = 86.74\nc12 = 6.99\nc13 = 11.91\nc14 = -17.91\nc33 = 107.2\nc44 = 57.94\n";
constexpr const char* kQuartzE = "e11 = 0.171\ne14 = -0.0406\n";
constexpr double kEps11 = 39.21 / 8.8541878128, kEps33 = 41.03 / 8.8541878128, kRho = 2.649;

struct QuartzFiles {
  TempDir dir;
  QuartzFiles() {
    dir.write("c.txt", kQuartzC);
    dir.write("e.txt", kQuartzE);
    dir.write("eps.txt", "eps11 = " + std::to_string(kEps11) + "\neps33 = " + std::to_string(kEps33) + "\n");
  }
  std::vector<std::string> Args(std::vector<std::string> more) const {
    std::vector<std::string> a = {"elastic", dir.file("c.txt"), "--group", "32", "--density", "2.649"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
};

}  // namespace

// Along x, a 2-fold axis, the longitudinal wave is pure: its energy flows
// along x at the phase velocity sqrt(C11/rho), and only it is stiffened, by
// e11^2/eps11: v = sqrt((C11 + e11^2/eps11)/rho), k^2 = e11^2/(eps11 C11^D).
// The AT cut (35.25 degrees from y about x): the slow shear wave of 3.32
// km/s and k = 0.088 of the tables of quartz cuts.
TEST(CliElasticWaves, QuartzAlongXAndTheAtCut) {
  const QuartzFiles files;
  const double a = 35.25 * std::acos(-1.0) / 180;
  const std::string at = "0," + std::to_string(std::cos(a)) + "," + std::to_string(std::sin(a));
  const ProcessResult r = Cli(files.Args({"--direction", "[2-1-10]", "--piezoelectric", files.dir.file("e.txt"),
                                          "--dielectric", files.dir.file("eps.txt"), "--json"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["wave_units"]["power_flow_angles"], "degrees");
  EXPECT_EQ(j["piezoelectric"]["units"]["e"], "C/m^2");
  const nlohmann::json& x = j["velocities"][0];
  EXPECT_NEAR(x["direction"][0].get<double>(), 1, 1e-12);
  const double c11 = 86.74, stiffening = 0.171 * 0.171 / (kEps11 * 8.8541878128e-12) * 1e-9;
  EXPECT_NEAR(x["group_velocities"][0][0].get<double>(), std::sqrt(c11 / kRho), 1e-9);
  EXPECT_NEAR(x["power_flow_angles"][0].get<double>(), 0, 1e-9);
  const nlohmann::json& s = x["stiffened"];
  EXPECT_NEAR(s["velocities"][0].get<double>(), std::sqrt((c11 + stiffening) / kRho), 1e-9);
  EXPECT_NEAR(s["coupling_squared"][0].get<double>(), stiffening / (c11 + stiffening), 1e-9);
  EXPECT_NEAR(s["field_coupling_squared"][0].get<double>(), stiffening / (c11 + stiffening), 1e-9);
  EXPECT_NEAR(s["coupling_squared"][1].get<double>(), 0, 1e-12);
  EXPECT_NEAR(std::sqrt(s["coupling_squared"][0].get<double>()), 0.093, 0.001);
  EXPECT_NEAR(s["velocities"][0].get<double>(), 5.75, 0.005);

  // The AT cut's direction is Cartesian: without the group's axes.
  TempDir bare;
  const ProcessResult m = Cli(files.Args({"--json"}));
  const nlohmann::json report = nlohmann::json::parse(m.out);
  const nlohmann::json& matrix = report["stiffness"];
  std::string numbers;
  for (const auto& row : matrix)
    for (const auto& v : row) numbers += std::to_string(v.get<double>()) + " ";
  bare.write("c.txt", numbers);
  bare.write("e.txt", "0.171 -0.171 0 -0.0406 0 0\n0 0 0 0 0.0406 -0.171\n0 0 0 0 0 0\n");
  bare.write("eps.txt", std::to_string(kEps11) + " 0 0 0 " + std::to_string(kEps11) + " 0 0 0 " + std::to_string(kEps33));
  const ProcessResult t = Cli({"elastic", bare.file("c.txt"), "--density", "2.649", "--direction", at, "--piezoelectric",
                               bare.file("e.txt"), "--dielectric", bare.file("eps.txt")});
  ASSERT_EQ(t.status, 0) << t.err;
  EXPECT_TRUE(Contains(t.out, "      slow quasi-shear:   3.32")) << t.out;
  EXPECT_TRUE(Contains(t.out, "(k_n = 0.0879")) << t.out;
  EXPECT_TRUE(Contains(t.out, "power-flow angle")) << t.out;
}

// Along quartz's 3-fold axis the two shear waves meet in a cone: their group
// velocity is undefined, and said so; along x each branch's polarization is
// printed.
TEST(CliElasticWaves, TextNamesPolarizationsAndTheAcousticAxis) {
  const QuartzFiles files;
  const ProcessResult r = Cli(files.Args({"--direction", "[0001]", "--direction", "[2-1-10]"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "    fast quasi-shear:   p 0,1,0; group velocity undefined: degenerate with the slow "
                              "quasi-shear branch at a conical point"))
      << r.out;
  EXPECT_TRUE(Contains(r.out, "    quasi-longitudinal: p 1,0,0; v_g 5.72228,0,0 km/s, |v_g| 5.72228 km/s, "
                              "power-flow angle 0 degrees"))
      << r.out;
  const ProcessResult j = Cli(files.Args({"--direction", "[0001]", "--json"}));
  const nlohmann::json v = nlohmann::json::parse(j.out)["velocities"][0];
  EXPECT_TRUE(v["group_velocities"][1].is_null());
  EXPECT_EQ(v["degenerate_with"][1], "slow quasi-shear");
  EXPECT_TRUE(v["stiffened"].is_null());
}

TEST(CliElasticWaves, Refusals) {
  const QuartzFiles files;
  files.dir.write("farad.txt", "eps11 = 39.21e-12\neps33 = 41.03e-12\n");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {files.Args({"--direction", "1,0,0", "--piezoelectric", files.dir.file("e.txt")}), 2,
       "--piezoelectric goes with --dielectric (the stiffening needs both e and the permittivity)"},
      {files.Args({"--piezoelectric", files.dir.file("e.txt"), "--dielectric", files.dir.file("eps.txt")}), 2,
       "--piezoelectric stiffens the velocities along each --direction: give --density and directions"},
      {files.Args({"--direction", "1,0,0", "--piezoelectric", files.dir.file("e.txt"), "--dielectric",
                   files.dir.file("farad.txt")}),
       2, "give it relative to eps0, not in F/m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const ProcessResult r = Cli(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(Contains(r.err, c.message)) << r.err;
  }
}
