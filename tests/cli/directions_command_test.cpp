// Directions as the numeric commands read and report them, run as
// processes: bare numbers Cartesian whatever --group says, [uvw] in the
// cell's axes with angles, and the directions found written both ways.
// Figures from closed formulas derived here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"

using ombrivax::test::CliWithInput;
using ombrivax::test::Contains;
using ombrivax::test::ProcessResult;

namespace {

// Quartz (Bechmann, Phys. Rev. 110, 1060 (1958)), GPa; density 2.648.
const char kQuartz[] = "c11 86.74 c12 6.99 c13 11.91 c14 -17.91 c33 107.2 c44 57.94";

// Diopside (Sang, Vanpeteghem, Sinogeikin and Bass, Am. Mineral. 96, 224
// (2011)) in x along a*, y along b, z along c; its cell with beta = 105.63.
const char kDiopside[] =
    "c11 229.0 c22 179.0 c33 242.5 c44 78.9 c55 68.1 c66 78.2 c12 78.0 c13 69.8 c23 58.0 c15 9.9 c25 6.1 c35 40.9 "
    "c46 6.6";
const char kDiopsideCell[] = "9.746,8.899,5.251,90,105.63,90";

}  // namespace

// In -3m, [110] = a + b and [2-1-10] = a are equivalent to [100] (x), along
// which Christoffel's matrix is diagonal: rho v^2 = C11 for the longitudinal
// branch. Cartesian 1,1,0 (45 degrees from a) is another direction, with or
// without --group, and a note says which one the numbers are.
TEST(CliDirections, BareNumbersAreCartesianWithAGroup) {
  const double v = std::sqrt(86.74 / 2.648);
  const ProcessResult r = CliWithInput({"elastic", "-", "--group", "-3m", "--density", "2.648", "--direction", "[110]",
                                        "--direction", "[2-1-10]", "--direction", "1,1,0", "--json"},
                                       kQuartz);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_NEAR(j["velocities"][0]["longitudinal"].get<double>(), v, 1e-12);
  EXPECT_NEAR(j["velocities"][1]["longitudinal"].get<double>(), v, 1e-12);
  EXPECT_EQ(j["velocities"][0]["direction_crystal"]["text"], "[110]");
  EXPECT_EQ(j["velocities"][0]["direction_crystal"]["four_text"], "[11-20]");
  EXPECT_EQ(j["velocities"][1]["direction_crystal"]["four_text"], "[2-1-10]");
  EXPECT_EQ(j["velocities"][2]["direction_crystal"]["state"], "needs_cell");
  EXPECT_EQ(j["crystal_axes"]["family"], "hexagonal");
  EXPECT_GT(std::abs(j["velocities"][2]["longitudinal"].get<double>() - v), 0.1);
  EXPECT_TRUE(Contains(r.err, "note: 1,1,0 (--direction) is Cartesian x,y,z (bare numbers always are); the crystal's "
                              "direction [110] is 0.5,0.866025,0 Cartesian: write it in brackets for that one"))
      << r.err;
  const ProcessResult plain =
      CliWithInput({"elastic", "-", "--group", "-3m", "--density", "2.648", "--direction", "1,1,0", "--json"}, kQuartz);
  const ProcessResult none = CliWithInput({"directional", "elastic", "-", "--direction", "1,1,0", "--json"},
                                          "86.74 6.99 11.91 -17.91 0 0 6.99 86.74 11.91 17.91 0 0 11.91 11.91 107.2 0 0 0 "
                                          "-17.91 17.91 0 57.94 0 0 0 0 0 0 57.94 -17.91 0 0 0 0 -17.91 39.875");
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(none.err, "");
  EXPECT_TRUE(nlohmann::json::parse(none.out)["crystal_axes"].is_null());
  EXPECT_EQ(nlohmann::json::parse(plain.out)["velocities"][0]["longitudinal"], j["velocities"][2]["longitudinal"]);
}

// Diopside's real a axis is (sin beta, 0, cos beta) in its frame; Young's
// modulus along it and along c from E = 1/(S'11), each checked against the
// direction's own numbers here and the value the library tests derive.
TEST(CliDirections, MonoclinicCellWithItsAngle) {
  const double beta = 105.63 * 3.14159265358979323846 / 180;
  const ProcessResult r = CliWithInput({"directional", "elastic", "-", "--group", "2/m", "--cell", kDiopsideCell,
                                        "--direction", "[100]", "--direction", "[001]", "--json"},
                                       kDiopside);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  const auto& a = j["values"][0]["direction"];
  EXPECT_NEAR(a[0].get<double>(), std::sin(beta), 1e-12);
  EXPECT_NEAR(a[2].get<double>(), std::cos(beta), 1e-12);
  EXPECT_NEAR(j["values"][0]["value"].get<double>(), 175.731, 5e-4);
  EXPECT_EQ(j["values"][0]["direction_crystal"]["text"], "[100]");
  EXPECT_EQ(j["values"][1]["direction_crystal"]["text"], "[001]");
  EXPECT_EQ(j["crystal_axes"]["cell"]["angles"][1], 105.63);
  EXPECT_EQ(j["max_direction_crystal"]["state"], "irrational");
  // The cell alone gives the axes; the text names both.
  const ProcessResult t = CliWithInput({"directional", "elastic", "-", "--group", "2/m", "--cell", kDiopsideCell,
                                        "--direction", "[100]"},
                                       kDiopside);
  EXPECT_TRUE(Contains(t.out, "  along 0.963022,0,-0.269424 = [100]: 175.731\n")) << t.out;
  const struct {
    std::vector<std::string> args;
    const char* message;
  } bad[] = {
      {{"--group", "2/m", "--direction", "[100]"},
       "the direction \"[100]\" of a monoclinic crystal depends on its cell's lengths and angles: give them with --cell "
       "a,b,c,alpha,beta,gamma"},
      {{"--group", "2/m", "--cell", "9.746,8.899,5.251"},
       "--cell 9.746,8.899,5.251: a monoclinic cell needs its angles too: give --cell a,b,c,alpha,beta,gamma"},
      {{"--group", "2/m", "--cell", "9.746,8.899,5.251,90,90,105.63"},
       "is not a cell of the group's monoclinic axes"},
      {{"--cell", "1,2,3,4"}, "--cell takes a,b,c or a,b,c,alpha,beta,gamma (lengths, angles in degrees), not 4 numbers"},
      {{"--direction", "[100]"},
       "the direction \"[100]\" is in the crystal's axes, which need the crystal: give its group with --group or its "
       "cell with --cell (bare numbers x,y,z are Cartesian)"},
      {{"--group", "2/m", "--direction", "(100)"}, "--direction \"(100)\" is not one direction"},
  };
  for (const auto& b : bad) {
    std::vector<std::string> args{"directional", "elastic", "-"};
    args.insert(args.end(), b.args.begin(), b.args.end());
    const ProcessResult e = CliWithInput(args, kDiopside);
    EXPECT_EQ(e.status, 2) << b.message;
    EXPECT_TRUE(Contains(e.err, b.message)) << e.err;
  }
}

// A cell without a group: a triclinic cell's [001] is z, and the extremes
// of an isotropic-free tensor are read in its axes.
TEST(CliDirections, CellWithoutAGroup) {
  const ProcessResult r = CliWithInput({"directional", "permittivity", "-", "--cell", "7.16,7.69,5.46,94.3,116.6,87.7",
                                        "--direction", "[001]", "--json"},
                                       "2 0 0 0 3 0 0 0 5");
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["values"][0]["direction"], nlohmann::json::array({0.0, 0.0, 1.0}));
  EXPECT_EQ(j["values"][0]["value"], 5.0);
  EXPECT_EQ(j["max_direction_crystal"]["text"], "[001]");
  EXPECT_TRUE(j["crystal_axes"]["family"].is_null());
}

// The axes of tensor and rotate follow the notation too: bare numbers with a
// group whose [uvw] is elsewhere get the note, and none where the two agree.
TEST(CliDirections, AxesNoteBareNumbersOnlyWhereTheReadingsDiffer) {
  const struct {
    std::vector<std::string> args;
    std::string input;
    const char* note;  // nullptr: no note
  } cases[] = {
      {{"tensor", "elastic", "6/mmm", "--axes", "x=1,1,0 z=0,0,1"}, "",
       "note: 1,1,0 (--axes) is Cartesian x,y,z (bare numbers always are); the crystal's direction [110] is "
       "0.5,0.866025,0 Cartesian: write it in brackets for that one\n"},
      {{"tensor", "elastic", "6/mmm", "--axes", "x=[110] z=[001]"}, "", nullptr},
      {{"tensor", "piezoelectric", "-43m", "--axes", "z=1,1,1 x=1,-1,0"}, "", nullptr},
      {{"rotate", "permittivity", "-", "--group", "4/mmm", "--axis", "1,0,1", "--angle", "30"}, "eps11 2 eps33 3",
       "note: 1,0,1 (--axis) is Cartesian x,y,z (bare numbers always are); the crystal's direction [101] needs the "
       "cell: write it in brackets for that one\n"},
      {{"rotate", "permittivity", "-", "--group", "4/mmm", "--axis", "0,0,1", "--angle", "30"}, "eps11 2 eps33 3", nullptr},
  };
  for (const auto& c : cases) {
    const ProcessResult r = CliWithInput(c.args, c.input);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, c.note ? c.note : "") << c.args[0];
  }
}
