// rotate, elastic, directional, symmetrize with names and tensor --axes, run
// as processes; figures checked against closed formulas derived here.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"

using ombrivax::test::Cli;
using ombrivax::test::CliWithInput;
using ombrivax::test::Contains;
using ombrivax::test::Lines;
using ombrivax::test::ProcessResult;
using ombrivax::test::TempDir;

namespace {

std::string CubicMatrix(double c11, double c12, double c44) {
  std::string m;
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      const double x = i < 3 && j < 3 ? (i == j ? c11 : c12) : (i == j ? c44 : 0);
      m += std::to_string(x) + (j < 5 ? " " : "\n");
    }
  }
  return m;
}

// A run refused with exit status 2, nothing printed, and the message.
struct Refusal {
  std::vector<std::string> args;
  std::string input, message;
};

void ExpectRefusals(std::span<const Refusal> cases) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.message);
    const ProcessResult r = CliWithInput(c.args, c.input);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(Contains(r.err, c.message)) << r.err;
  }
}

}  // namespace

// Silicon's C11, C12, C44 (GPa); the cubic compliance in closed form:
// S11 = (C11 + C12)/D, S12 = -C12/D, D = (C11 - C12)(C11 + 2 C12), S44 = 1/C44;
// K = (C11 + 2 C12)/3 both ways, G_V = (C11 - C12 + 3 C44)/5,
// G_R = 5 (C11 - C12) C44 / (4 C44 + 3 (C11 - C12)); E<100> = 1/S11,
// 1/E<111> = S11 - 2 (S11 - S12 - S44/2)/3; v = sqrt(C11/rho) along [100].
TEST(CliElastic, CubicCrystalAgreesWithClosedFormulas) {
  const double c11 = 165.7, c12 = 63.9, c44 = 79.6, rho = 2.329;
  const ProcessResult r = CliWithInput({"elastic", "-", "--json", "--density", "2.329", "--direction", "1,0,0"}, CubicMatrix(c11, c12, c44));
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  const double d = (c11 - c12) * (c11 + 2 * c12), s11 = (c11 + c12) / d, s12 = -c12 / d, s44 = 1 / c44;
  const double k = (c11 + 2 * c12) / 3, gv = (c11 - c12 + 3 * c44) / 5,
               gr = 5 * (c11 - c12) * c44 / (4 * c44 + 3 * (c11 - c12));
  EXPECT_EQ(j["stable"], true);
  EXPECT_EQ(j["units"], "GPa");
  EXPECT_EQ(j["laue_class"]["symbol"], "m-3m");
  EXPECT_NEAR(j["compliance"][0][0].get<double>(), s11, 1e-15);
  EXPECT_NEAR(j["compliance"][0][1].get<double>(), s12, 1e-15);
  EXPECT_NEAR(j["compliance"][3][3].get<double>(), s44, 1e-15);
  EXPECT_NEAR(j["voigt"]["bulk"].get<double>(), k, 1e-12);
  EXPECT_NEAR(j["reuss"]["bulk"].get<double>(), k, 1e-12);
  EXPECT_NEAR(j["voigt"]["shear"].get<double>(), gv, 1e-12);
  EXPECT_NEAR(j["reuss"]["shear"].get<double>(), gr, 1e-12);
  EXPECT_NEAR(j["hill"]["shear"].get<double>(), (gv + gr) / 2, 1e-12);
  EXPECT_NEAR(j["universal_anisotropy"].get<double>(), 5 * gv / gr - 5, 1e-12);
  EXPECT_NEAR(j["zener"].get<double>(), 2 * c44 / (c11 - c12), 1e-12);
  const double e100 = 1 / s11, e111 = 1 / (s11 - 2 * (s11 - s12 - s44 / 2) / 3);
  EXPECT_NEAR(j["young"]["min"].get<double>(), e100, 1e-6 * e100);
  EXPECT_NEAR(j["young"]["max"].get<double>(), e111, 1e-6 * e111);
  EXPECT_NEAR(std::abs(j["young"]["max_direction"][0].get<double>()), 1 / std::sqrt(3.0), 1e-6);
  // G over all (n, m) runs from (C11 - C12)/2 to C44 when C44 > (C11 - C12)/2.
  EXPECT_NEAR(j["shear"]["min"].get<double>(), (c11 - c12) / 2, 1e-6);
  EXPECT_NEAR(j["shear"]["max"].get<double>(), c44, 1e-6);
  EXPECT_NEAR(j["linear_compressibility"]["min"].get<double>(), 1 / (3 * k), 1e-12);
  for (const char* key : {"young", "linear_compressibility", "shear", "poisson"})
    for (const char* field : {"min", "min_direction", "max", "max_direction"}) EXPECT_TRUE(j[key].contains(field)) << key;
  EXPECT_NEAR(j["velocities"][0]["longitudinal"].get<double>(), std::sqrt(c11 / rho), 1e-12);
  EXPECT_NEAR(j["velocities"][0]["shear_fast"].get<double>(), std::sqrt(c44 / rho), 1e-12);
  EXPECT_EQ(j["conditions"].size(), 3u);

  // The same as text, and from the compliance.
  const ProcessResult text = CliWithInput({"elastic", "-"}, CubicMatrix(c11, c12, c44));
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* part : {"Born stability: stable (every eigenvalue positive: C is positive definite)\n",
                           "stability conditions, necessary and sufficient for this form (Mouhat and Coudert 2014, cubic), evaluated "
                           "on C as given (it has the form):\n",
                           "  C11 - C12 > 0     101.8 > 0   holds\n", "Zener ratio A = 2 C44/(C11 - C12) = 1.56385"})
    EXPECT_TRUE(Contains(text.out, part)) << part << "\n" << text.out;
  // E's extremes along one of the <100> and one of the <111> directions.
  const auto any = [&](const std::string& head, const std::vector<std::string>& directions) {
    for (const std::string& direction : directions)
      if (Contains(text.out, head + direction + "\n")) return true;
    return false;
  };
  EXPECT_TRUE(any("    min 130.132 GPa  along ", {"1,0,0", "0,1,0", "0,0,1"})) << text.out;
  EXPECT_TRUE(any("    max 187.853 GPa  along ", {"1,1,1", "1,-1,1", "1,1,-1", "1,-1,-1"})) << text.out;
  std::string s;
  for (int i = 0; i < 6; ++i)
    for (int jj = 0; jj < 6; ++jj)
      s += std::to_string(j["compliance"][i][jj].get<double>() * 1000) + (jj < 5 ? " " : "\n");
  const ProcessResult from_s = CliWithInput({"elastic", "-", "--compliance", "--units", "TPa", "--json"}, s);
  ASSERT_EQ(from_s.status, 0) << from_s.err;
  const nlohmann::json js = nlohmann::json::parse(from_s.out);
  EXPECT_NEAR(js["stiffness"][0][0].get<double>(), c11 / 1000, 1e-8);
  EXPECT_NEAR(js["hill"]["young"].get<double>(), j["hill"]["young"].get<double>() / 1000, 1e-8);
}

// A hexagonal crystal quoted by its five constants: with --group they fix
// C22 = C11 and C66 = (C11 - C12)/2, and the hexagonal conditions are used.
TEST(CliElastic, NamedConstantsOfAHexagonalCrystal) {
  const ProcessResult r =
      CliWithInput({"elastic", "-", "--group", "6/mmm", "--json"}, "c11 162\nc12 69\nc13 21\nc33 181\nc44 47\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["stiffness"][1][1], 162.0);
  EXPECT_EQ(j["stiffness"][5][5], 46.5);
  EXPECT_EQ(j["laue_class"]["symbol"], "6/mmm");
  EXPECT_EQ(j["laue_class"]["given"], true);
  ASSERT_EQ(j["conditions"].size(), 3u);
  EXPECT_EQ(j["conditions"][1]["condition"], "2 C13^2 < C33 (C11 + C12)");
  EXPECT_EQ(j["conditions"][1]["left"], 2 * 21.0 * 21);
  EXPECT_EQ(j["conditions"][1]["right"], 181.0 * (162 + 69));
  // Transversely isotropic: E is the same along every direction in the basal plane.
  const ProcessResult d = CliWithInput({"directional", "elastic", "-", "--group", "6/mmm", "--direction", "1,0,0", "--direction",
                               "1,1,0", "--direction", "1,0,0", "--json"},
                              "c11 162\nc12 69\nc13 21\nc33 181\nc44 47\n");
  ASSERT_EQ(d.status, 0) << d.err;
  const nlohmann::json dj = nlohmann::json::parse(d.out);
  EXPECT_NEAR(dj["values"][0]["value"].get<double>(), dj["values"][1]["value"].get<double>(), 1e-10);
}

// An unstable cubic matrix (C11 = 100 < C12 = 150, C44 = 30, density 5):
// along [110] the shear polarized along [1-10] has rho v^2 = (C11 - C12)/2
// = -25 (by hand), named imaginary; the averages that mean nothing for it
// are said to. A stable cubic crystal's linear compressibility is the same
// along every direction, 1/(C11 + 2 C12).
TEST(CliElastic, UnstableMatrixAndIsotropicValuesAreSaidSo) {
  const ProcessResult t = CliWithInput({"elastic", "-", "--density", "5", "--direction", "1,0,0", "--direction", "1,1,0"},
                                       CubicMatrix(100, 150, 30));
  ASSERT_EQ(t.status, 0) << t.err;
  for (const char* part :
       {"  along 1,0,0: quasi-longitudinal 4.47214, fast quasi-shear 2.44949, slow quasi-shear 2.44949\n",
        "  along 1,1,0: quasi-longitudinal 5.56776, fast quasi-shear 2.44949, slow quasi-shear imaginary (rho v^2 = -25 "
        "GPa: the crystal is unstable along this direction)\n",
        "C is not positive definite: the Reuss and Hill averages, A^U and Zener's ratio have no meaning"})
    EXPECT_TRUE(Contains(t.out, part)) << part << "\n" << t.out;
  const ProcessResult r = CliWithInput({"elastic", "-", "--density", "5", "--direction", "1,1,0", "--json"}, CubicMatrix(100, 150, 30));
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_TRUE(j["velocities"][0]["shear_slow"].is_null());
  EXPECT_NEAR(j["velocities"][0]["rho_v2"][2].get<double>(), -25, 1e-12);
  EXPECT_NEAR(j["velocities"][0]["longitudinal"].get<double>(), std::sqrt(155 / 5.0), 1e-12);
  EXPECT_EQ(j["without_meaning"], nlohmann::json::array({"reuss", "hill", "universal_anisotropy", "zener"}));
  // Nearly cubic (C33 = 99.93, elsewhere C11 = 100, C12 = 99.97): C itself
  // is unstable, its cubic form (C11 - C12 = 299.93/3 - 99.97) stable, and
  // the conditions are of the cubic form; the report says which is which.
  std::string near = CubicMatrix(100, 99.97, 30);
  near.replace(near.find("100.000000", near.find("99.970000 99.970000 100.000000") + 20), 10, "99.930000");
  const ProcessResult n = CliWithInput({"elastic", "-"}, near);
  ASSERT_EQ(n.status, 0) << n.err;
  for (const char* part : {"Born stability: NOT stable", "evaluated on C symmetrized to the form (the nearest matrix of the form; its eigenvalues 0.00666667, 0.00666667,",
                           "  C11 - C12 > 0     0.00666667 > 0   holds\n",
                           "the symmetrized matrix is stable and C as given is NOT: the verdict turns on differences within the tolerance\n"})
    EXPECT_TRUE(Contains(n.out, part)) << part << "\n" << n.out;
  const ProcessResult s = CliWithInput({"elastic", "-"}, CubicMatrix(165.7, 63.9, 79.6));
  EXPECT_TRUE(Contains(s.out, "  linear compressibility beta(n):\n    isotropic: 0.00340716 1/GPa along every direction\n")) << s.out;
}

TEST(CliElastic, RefusesBadInput) {
  const std::string good = CubicMatrix(200, 100, 50);
  std::string asymmetric = good;
  asymmetric.replace(asymmetric.find("100.000000"), 10, "130.000000");
  const Refusal cases[] = {
      {{"elastic", "-"}, CubicMatrix(100, 100, 30), "the stiffness matrix is singular (its eigenvalues run from 0 to 300)"},
      {{"elastic", "-"}, asymmetric, "the stiffness matrix is not symmetric: C12 = 130 but C21 = 100"},
      {{"elastic", "-"}, "1 2 nan 4", "standard input, line 1: \"nan\" is not a number"},
      {{"elastic", "-"}, "1 2 3 4 5", "the measurement has 5 numbers; this type takes 21 (the upper triangle of the 6 x 6 matrix, row by row), 36 (the 6 x 6 matrix, row by row) or 81"},
      {{"elastic", "-", "--density", "2", "--direction", "0,0,0"}, good, "the direction \"0,0,0\" is zero: it points nowhere"},
      {{"elastic", "-", "--density", "-1"}, good, "the density must be a positive number (g/cm^3), not -1"},
      {{"elastic", "-", "--units", "psi"}, good, "--units takes Pa, kPa, MPa, GPa, TPa, kbar or Mbar, not 'psi'"},
      {{"elastic", "-", "--direction", "1,0,0"}, good, "--direction goes with --density (the velocities)"},
      {{"elastic", "-", "--group", "6/mmm"}, "c11 162\nc33 181\n", "the entries by name leave 3 of the 5 independent components unset: c12, c13, c44"},
      {{"elastic", "-", "--group", "4/mmm"}, "c11 100 c12 50 c13 40 c33 90 c44 30 c66 20 c16 3",
       "the stiffness matrix does not have the symmetry of the group 4/mmm: 2.72908 % of it is forbidden there"},
      {{"elastic", "-", "--group", "4/mmm"}, "c11 100 c12 50 c13 40 c33 90 c44 30 c66 20 c99 3",
       "\"c99\" is no component of elastic"},
      // A stiffness in Pa taken as GPa, a density in kg/m^3 taken as g/cm^3.
      {{"elastic", "-"}, "86.6e9 0 0 0 0 0 86.6e9 0 0 0 0 86.6e9 0 0 0 40e9 0 0 40e9 0 40e9",
       "the largest diagonal entry, 8.66e+10 GPa, is no crystal's stiffness (a crystal's largest diagonal entry lies "
       "between 0.1 and 5000 GPa; diamond's C11 is 1079 GPa): 8.66e+10 is a stiffness in Pa, give --units Pa"},
      {{"elastic", "-", "--density", "2648"}, good, "2648 is a density in kg/m3: write 2648kg/m3 or 2.648"},
      {{"elastic", "-", "--units", "MPa", "--group", "m-3m"}, "c11 = 86.6 GPa, c12 = 7 GPa, c44 = 58 GPa",
       "standard input gives its values in GPa, but --units is MPa: give one of them"},
      {{"elastic", "-"}, "C11 165.7 C12 63.9 C44 79.6",
       "without --group every component is independent: give --group with the crystal's point group"},
  };
  ExpectRefusals(cases);
  // Units in any case, written in the file or with the density: the same report.
  const ProcessResult plain = CliWithInput({"elastic", "-", "--density", "2.648"}, good);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const struct {
    std::vector<std::string> args;
    std::string input;
  } same[] = {
      {{"elastic", "-", "--density", "2648kg/m3", "--units", "gpa"}, good},
      {{"elastic", "-", "--density", "2.648 g/cm3", "--group", "m-3m"}, "C11 = 200 GPa, C12 = 100 GPa, C44 = 50 GPa"},
  };
  for (const auto& c : same) {
    const ProcessResult r = CliWithInput(c.args, c.input);
    ASSERT_EQ(r.status, 0) << r.err;
    // The heading says which axes directions are in (with a group, also
    // its cell axes); the figures after it are the same.
    EXPECT_EQ(r.out.substr(r.out.find("\n  quasi-longitudinal branch")),
              plain.out.substr(plain.out.find("\n  quasi-longitudinal branch")));
  }
  // Unstable: said, exit 0, no directional values.
  const ProcessResult u = CliWithInput({"elastic", "-"}, CubicMatrix(100, 150, 30));
  ASSERT_EQ(u.status, 0) << u.err;
  EXPECT_TRUE(Contains(u.out, "Born stability: NOT stable (an eigenvalue is not positive)\n")) << u.out;
  EXPECT_TRUE(Contains(u.out, "  C11 - C12 > 0     -50 > 0   FAILS\n")) << u.out;
  EXPECT_TRUE(Contains(u.out, "directional values: not given, as C is not positive definite")) << u.out;
}

// Turning: a transversely isotropic stiffness about its axis is unchanged;
// a diagonal permittivity with z along the old x has its entries permuted; an
// improper matrix is said; a matrix that is not orthogonal is refused.
// A stiffness given in turned axes is classified in every orientation:
// each crystal's constants turned by rotate, then elastic finds the class
// and its axes. Checked against the turn that made the file: each axis
// stated, taken back to the crystal's axes, lies along the lines the class
// puts it on (silicon: the cube edges; quartz: z along c, x along a 2-fold
// axis a, b or a+b; titanium: z along c), and C in those axes holds the
// constants the file was made from.
TEST(CliElastic, FindsTheClassAndItsAxesInTurnedFrames) {
  const std::string silicon = CubicMatrix(165.7, 63.9, 79.6);
  const std::string quartz = "c11 86.74\nc12 6.99\nc13 11.91\nc14 -17.91\nc33 107.2\nc44 57.94\n";
  const std::string titanium = "c11 162.4\nc12 92\nc13 69\nc33 180.7\nc44 46.7\n";
  using Lines = std::vector<std::array<double, 3>>;
  const double h = std::sqrt(3.0) / 2;
  const Lines edges{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, c_axis{{0, 0, 1}}, a_axes{{1, 0, 0}, {-0.5, h, 0}, {-0.5, -h, 0}};
  const struct {
    const char* name;
    std::vector<std::string> rotate;  // the arguments that make the file, after "rotate elastic -"
    std::string constants;
    const char* laue;
    std::vector<Lines> rows;  // the lines x, y, z of the class's axes may lie along ({}: any)
    std::vector<std::pair<std::array<int, 2>, double>> entries;  // of C in the class's axes, |C_IJ| (1-based)
  } cases[] = {
      {"silicon, x along [110]", {"--group", "m-3m", "--axes", "x=1,1,0 z=0,0,1"}, silicon, "m-3m", {edges, edges, edges},
       {{{1, 1}, 165.7}, {{1, 2}, 63.9}, {{4, 4}, 79.6}, {{6, 6}, 79.6}, {{1, 6}, 0}}},
      {"silicon, x along [111]", {"--group", "m-3m", "--axes", "x=1,1,1 y=1,-1,0"}, silicon, "m-3m", {edges, edges, edges},
       {{{1, 1}, 165.7}, {{3, 3}, 165.7}, {{2, 3}, 63.9}, {{5, 5}, 79.6}, {{1, 4}, 0}}},
      {"quartz turned by 30 degrees about z", {"--group", "-3m", "--axis", "0,0,1", "--angle", "30"}, quartz, "-3m",
       {a_axes, {}, c_axis}, {{{1, 1}, 86.74}, {{3, 3}, 107.2}, {{1, 4}, 17.91}, {{1, 5}, 0}, {{6, 6}, (86.74 - 6.99) / 2}}},
      {"titanium, hexagonal axis along x", {"--group", "6/mmm", "--axes", "x=0,0,1 y=1,0,0"}, titanium, "6/mmm",
       {{}, {}, c_axis}, {{{1, 1}, 162.4}, {{3, 3}, 180.7}, {{1, 3}, 69}, {{4, 4}, 46.7}, {{1, 4}, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"rotate", "elastic", "-"};
    args.insert(args.end(), c.rotate.begin(), c.rotate.end());
    args.push_back("--json");
    const ProcessResult turned = CliWithInput(args, c.constants);
    ASSERT_EQ(turned.status, 0) << turned.err;
    const nlohmann::json t = nlohmann::json::parse(turned.out);
    std::string file;
    for (const auto& row : t["matrix"]) {
      for (const auto& x : row) file += nlohmann::json(x.get<double>()).dump() + " ";
      file += "\n";
    }
    const ProcessResult r = CliWithInput({"elastic", "-", "--json"}, file);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json laue = nlohmann::json::parse(r.out)["laue_class"];
    EXPECT_EQ(laue["symbol"], c.laue);
    EXPECT_EQ(laue["turned"], true);
    for (int i = 0; i < 3; ++i) {
      if (c.rows[std::size_t(i)].empty()) continue;
      // The row in the crystal's axes: R_t^T times it, R_t the turn made.
      std::array<double, 3> v{};
      for (int k = 0; k < 3; ++k)
        for (int m = 0; m < 3; ++m) v[k] += t["rotation"][m][k].get<double>() * laue["rotation"][i][m].get<double>();
      double best = 0;
      for (const auto& line : c.rows[std::size_t(i)]) best = std::max(best, std::abs(v[0] * line[0] + v[1] * line[1] + v[2] * line[2]));
      EXPECT_NEAR(best, 1, 1e-9) << "row " << i;
    }
    for (const auto& [at, value] : c.entries)
      EXPECT_NEAR(std::abs(laue["axes_stiffness"][at[0] - 1][at[1] - 1].get<double>()), value, 1e-8) << at[0] << at[1];
  }
  // The text names the search and the axes: silicon with x along [110]
  // (C'11 = (C11 + C12)/2 + C44 = 194.4, C'12 = 35.2, C'66 = (C11 - C12)/2
  // = 50.9) has its cube edges along [1-10], [110] and [001].
  const std::string si110 =
      "194.4 35.2 63.9 0 0 0\n35.2 194.4 63.9 0 0 0\n63.9 63.9 165.7 0 0 0\n0 0 0 79.6 0 0\n0 0 0 0 79.6 0\n0 0 0 0 0 50.9\n";
  const ProcessResult text = CliWithInput({"elastic", "-"}, si110);
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* part :
       {"Laue class m-3m (cubic): the highest symmetry the numbers have, searched in every orientation (they fit its form exactly in "
        "the class's axes, turned from those C is given in); m-3 has",
        "  x along 1,-1,0\n  y along 1,1,0\n  z along 0,0,1\n",
        "evaluated on C in the class's axes (it has the form there):\n",
        "Zener ratio A = 2 C44/(C11 - C12) = 1.56385"})
    EXPECT_TRUE(Contains(text.out, part)) << part << "\n" << text.out;
  // directional and symmetrize say it of the numbers too; with --group,
  // directional takes the group's word for it.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"directional", "elastic", "-"},
                                               std::vector<std::string>{"symmetrize", "elastic", "4/mmm", "-"}}) {
    const ProcessResult own = CliWithInput(args, si110);
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_TRUE(Contains(own.out, "the numbers' own symmetry, searched in every orientation (to 0.001 of |T|, time reversal aside): "
                                  "m-3m (cubic), in axes turned from those given\nits axes in the axes given (the rows of the rotation R):\n"
                                  "  x along 1,-1,0\n"))
        << own.out;
  }
  const ProcessResult grouped = CliWithInput({"directional", "elastic", "-", "--group", "4/mmm"}, si110);
  EXPECT_FALSE(Contains(grouped.out, "own symmetry")) << grouped.out;
}

TEST(CliRotate, TurnsTensorsIntoANewFrame) {
  const std::string hex = "c11 162\nc12 69\nc13 21\nc33 181\nc44 47\n";
  const ProcessResult r = CliWithInput({"rotate", "elastic", "-", "--group", "6/mmm", "--axis", "0,0,1", "--angle", "37", "--json"}, hex);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  const double expected[6][6] = {{162, 69, 21, 0, 0, 0}, {69, 162, 21, 0, 0, 0}, {21, 21, 181, 0, 0, 0},
                                 {0, 0, 0, 47, 0, 0},    {0, 0, 0, 0, 47, 0},    {0, 0, 0, 0, 0, 46.5}};
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b) EXPECT_NEAR(j["matrix"][a][b].get<double>(), expected[a][b], 1e-12) << a << b;
  EXPECT_EQ(j["components"].size(), 81u);
  EXPECT_EQ(j["proper"], true);
  // Silicon turned by 45 degrees about [001]: C'11 = (C11 + C12)/2 + C44 =
  // 194.4, C'12 = (C11 + C12)/2 - C44 = 35.2, C'66 = (C11 - C12)/2 = 50.9 and
  // the symmetry's zeros exactly 0 (not 1e-14).
  const ProcessResult si = CliWithInput({"rotate", "elastic", "-", "--group", "m-3m", "--axis", "0,0,1", "--angle", "45"},
                                        "c11 165.7 c12 63.9 c44 79.6\n");
  ASSERT_EQ(si.status, 0) << si.err;
  EXPECT_TRUE(Contains(si.out, "  1  194.4   35.2   63.9      0      0      0\n")) << si.out;
  EXPECT_TRUE(Contains(si.out, "  6      0      0      0      0      0   50.9\n")) << si.out;

  const ProcessResult e = CliWithInput({"rotate", "permittivity", "-", "--axes", "z=1,0,0 x=0,1,0"}, "1 0 0 0 2 0 0 0 3");
  ASSERT_EQ(e.status, 0) << e.err;
  EXPECT_TRUE(Contains(e.out, "  1  2  0  0\n  2  0  3  0\n  3  0  0  1\n")) << e.out;

  const ProcessResult m = CliWithInput({"rotate", "optical-activity", "-", "--rotation", "1 0 0 0 1 0 0 0 -1"}, "1 0 0 0 2 0 0 0 3");
  ASSERT_EQ(m.status, 0) << m.err;
  EXPECT_TRUE(Contains(m.out, "det R = -1: an improper rotation (a rotation with the inversion); this axial tensor takes the factor det R = -1\n")) << m.out;
  EXPECT_TRUE(Contains(m.out, "  1  -1   0   0\n")) << m.out;

  // d(n) along the new z is d33 in the new frame: quartz's d11 along x.
  const ProcessResult q = CliWithInput({"rotate", "piezoelectric", "-", "--group", "32", "--axes", "z=[2-1-10] x=[0001]", "--json"},
                              "d11 2.3 d14 -0.67");
  ASSERT_EQ(q.status, 0) << q.err;
  EXPECT_NEAR(nlohmann::json::parse(q.out)["entries"]["d33"].get<double>(), 2.3, 1e-12);

  const struct {
    std::vector<std::string> args;
    std::string message;
  } bad[] = {
      {{"rotate", "permittivity", "-", "--rotation", "1 0 0 0 2 0 0 0 1"},
       "the rotation matrix is not orthogonal: R R^T differs from the identity by up to 3 (tolerance 0.0001), and det R = 2"},
      {{"rotate", "permittivity", "-", "--rotation", "1 0 0 0 1 0 0 0"}, "--rotation takes 9 numbers, not 8"},
      {{"rotate", "permittivity", "-", "--axis", "0,0,0", "--angle", "10"}, "the direction \"0,0,0\" is zero: it points nowhere"},
      {{"rotate", "permittivity", "-", "--axes", "z=1,1,1 x=1,0,0"}, "are not perpendicular: they make 54.7356 degrees"},
      {{"rotate", "permittivity", "-"}, "give the rotation once: --rotation, --axis with --angle, --euler or --axes"},
      {{"rotate", "permittivity", "-", "--euler", "10,nan,3"}, "--euler takes numbers: \"nan\" is not a finite number"},
      {{"rotate", "piezoelectric", "-", "--group", "4mm", "--axes", "z=[101] y=[010]"},
       "the direction \"[101]\" of a tetragonal crystal depends on the ratio of its cell lengths: give them with --cell a,b,c"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.message);
    const ProcessResult b = CliWithInput(c.args, "1 0 0 0 2 0 0 0 3");
    EXPECT_EQ(b.status, 2);
    EXPECT_EQ(b.out, "");
    EXPECT_TRUE(Contains(b.err, c.message)) << b.err;
  }
}

TEST(CliDirectional, ValuesAndExtremes) {
  const ProcessResult r = CliWithInput({"directional", "thermal-expansion", "-", "--direction", "1,1,0"}, "alpha11 2 alpha22 2 alpha33 5 alpha12 0 alpha13 0 alpha23 0");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* part : {"alpha(n) = alpha_ij n_i n_j, the longitudinal value\n", "  along 1,1,0: 2\n",
                           "  min 2 along ", "  max 5 along 0,0,1\n", "  max/min 2.5\n"})
    EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;
  const ProcessResult z = CliWithInput({"directional", "permittivity", "-", "--direction", "0,0,0"}, "1 0 0 0 1 0 0 0 1");
  EXPECT_EQ(z.status, 2);
  EXPECT_TRUE(Contains(z.err, "the direction \"0,0,0\" is zero")) << z.err;
  const ProcessResult s = CliWithInput({"directional", "elastic", "-"}, CubicMatrix(100, 100, 30));
  EXPECT_EQ(s.status, 2);
  EXPECT_TRUE(Contains(s.err, "the stiffness matrix is singular")) << s.err;
}

// The transverse d31 of LiNbO3 (3m, Smith and Welsh 1971) along x3 and x1,
// and d21 = -d22 along x2 = [120] = [01-10] of the hexagonal axes and x1 =
// [100] = [2-1-10]; the error words the parameter as the command line does.
TEST(CliDirectional, TransverseValues) {
  const char* d = "d15 69.2 d22 20.8 d31 -0.85 d33 6.0";
  const ProcessResult r = CliWithInput({"directional", "piezoelectric", "-", "--group", "3m", "--direction", "0,0,1", "--across",
                                        "1,0,0", "--direction", "[01-10]", "--across", "[2-1-10]"}, d);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* part : {"d_t(n, m) = d_ijk n_i m_j m_k, the transverse value (m perpendicular to n), in the units of the input:\n",
                           "  n 0,0,1 = [001] = [0001], m 1,0,0 = [100] = [2-1-10]: -0.85\n",
                           "  n 0,1,0 = [120] = [01-10], m 1,0,0 = [100] = [2-1-10]: -20.8\n", "  max 30.6496 at n "})
    EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;
  const ProcessResult b = CliWithInput({"directional", "piezoelectric", "-", "--group", "3m", "--direction", "0,0,1"}, d);
  EXPECT_TRUE(Contains(b.out, "  max 30.6496 at n ")) << b.out;
  const ProcessResult c = CliWithInput({"directional", "piezoelectric", "-", "--group", "3m", "--across", "0,0,1"}, d);
  EXPECT_EQ(c.status, 2);
  EXPECT_TRUE(Contains(c.err, "give one transverse direction --across for each --direction: 1 for 0")) << c.err;
}

// The independent constants of a hexagonal crystal by name: every partner
// follows, nothing is forbidden (before, the unnamed C22 counted as 0 and
// C11 came out as 101); what is missing is listed; the printed matrix reads
// back with its labels.
TEST(CliSymmetrize, NamedEntriesFollowTheForm) {
  const ProcessResult r = CliWithInput({"symmetrize", "elastic", "6/mmm", "-"}, "c11 162\nc12 69\nc13 21\nc33 181\nc44 47\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "free parameters: 5 (c11 = 162, c12 = 69, c13 = 21, c33 = 181, c44 = 47)\n")) << r.out;
  const ProcessResult rj = CliWithInput({"symmetrize", "elastic", "6/mmm", "-", "--json"}, "c11 162\nc12 69\nc13 21\nc33 181\nc44 47\n");
  ASSERT_EQ(rj.status, 0) << rj.err;
  EXPECT_LT(nlohmann::json::parse(rj.out)["forbidden_fraction"].get<double>(), 1e-15);
  EXPECT_NEAR(nlohmann::json::parse(rj.out)["entries"]["c66"].get<double>(), 46.5, 1e-12);
  // A named entry the form ties to others is checked against the nearest tensor.
  const ProcessResult c66 = CliWithInput({"symmetrize", "elastic", "6/mmm", "-"}, "c11 162\nc12 69\nc13 21\nc33 181\nc44 47\nc66 47.5\n");
  ASSERT_EQ(c66.status, 0) << c66.err;
  EXPECT_TRUE(Contains(c66.out, "named entries the form ties to others, against the nearest tensor: c66 = 47.5 (nearest ")) << c66.out;
  // r51 = r42 in 4mm: the tables' r51 sets the free r42.
  const ProcessResult bt = CliWithInput({"symmetrize", "electro-optic", "4mm", "-", "--json"}, "r13 10.2 r33 40.6 r51 1300");
  ASSERT_EQ(bt.status, 0) << bt.err;
  const nlohmann::json j = nlohmann::json::parse(bt.out);
  EXPECT_NEAR(j["entries"]["r42"].get<double>(), 1300, 1e-12);
  EXPECT_NEAR(j["entries"]["r23"].get<double>(), 10.2, 1e-12);
  EXPECT_LT(j["forbidden_fraction"].get<double>(), 1e-15);

  const ProcessResult missing = CliWithInput({"symmetrize", "elastic", "6/mmm", "-"}, "c11 162\nc33 181\nc44 47\n");
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(Contains(missing.err, "the entries by name leave 2 of the 5 independent components unset: c12, c13 (name each")) << missing.err;

  // The grid printed above, labels and all, read back: the same fit.
  const auto lines = Lines(r.out);
  std::string grid;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].starts_with("nearest tensor"))
      for (std::size_t k = i + 1; k <= i + 7; ++k) grid += lines[k] + "\n";
  const ProcessResult back = CliWithInput({"symmetrize", "elastic", "6/mmm", "-"}, grid);
  ASSERT_EQ(back.status, 0) << back.err << grid;
  EXPECT_TRUE(Contains(back.out, "free parameters: 5 (c11 = 162, c12 = 69, c13 = 21, c33 = 181, c44 = 47)\n")) << back.out;
}

// -43m with z along [111]: the 3m form of one parameter, d33 = -sqrt(2) d22
// (d'_333 = d14/sqrt(3), d'_222 = -d14/sqrt(6) by hand).
TEST(CliTensor, ExactFormInAFrameOfCrystalDirections) {
  const ProcessResult r = Cli({"tensor", "piezoelectric", "-43m", "--axes", "z=1,1,1 x=1,-1,0"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* part : {"  x'   sqrt(2)/2  -sqrt(2)/2           0\n", "  z'   sqrt(3)/3   sqrt(3)/3   sqrt(3)/3\n",
                           "independent components in the new frame: 1 (d22)\n", "\nd33 = -sqrt(2) d22\n",
                           "\nd31 = sqrt(2)/2 d22\n"})
    EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;
  const ProcessResult j = Cli({"tensor", "piezoelectric", "-43m", "--axes", "z=1,1,1 x=1,-1,0", "--json"});
  ASSERT_EQ(j.status, 0) << j.err;
  const nlohmann::json json = nlohmann::json::parse(j.out);
  EXPECT_EQ(json["free"], nlohmann::json::array({"d22"}));
  EXPECT_EQ(json["rotation"][1][2], "-sqrt(6)/3");
  const ProcessResult bad = Cli({"tensor", "piezoelectric", "-43m", "--axes", "z=1,1,1 x=1,0,0"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(Contains(bad.err, "are not perpendicular")) << bad.err;
}

// No figure overflows into NaN or inf: a turn by any finite angle is a turn,
// and inputs whose figures cannot be finite are refused, saying which.
TEST(CliNumeric, NoFigureIsNanOrInf) {
  const ProcessResult turned = CliWithInput({"rotate", "elastic", "-", "--axis", "0,0,1", "--angle", "1e308"},
                                            CubicMatrix(165.7, 63.9, 79.6));
  ASSERT_EQ(turned.status, 0) << turned.err;
  EXPECT_FALSE(Contains(turned.out, "nan") || Contains(turned.out, "inf")) << turned.out;
  // The command line refuses these by the units' ranges, before the library's
  // range of magnitudes (tested in the numerical library's tests) is reached.
  const Refusal cases[] = {
      // silicon's stiffness x 1e-320: its compliance would be -nan inf -inf
      {{"elastic", "-", "--group", "m-3m"}, "c11 1.657e-318 c12 6.39e-319 c44 7.96e-319",
       "the largest diagonal entry, 1.657e-318 GPa, is no crystal's stiffness"},
      // not singular, as its eigenvalues at inf made it seem
      {{"elastic", "-", "--group", "m-3m"}, "c11 1.7e308 c12 0 c44 1.7e308",
       "the largest diagonal entry, 1.7e+308 GPa, is no crystal's stiffness"},
      {{"elastic", "-", "--density", "1e-320"}, CubicMatrix(165.7, 63.9, 79.6),
       "--density \"1e-320\" is no crystal's density"},
      {{"directional", "permittivity", "-"}, "1e308 0 0 0 1e308 0 0 0 1e308",
       "the largest entry of the tensor is 1e+308 in magnitude"},
      {{"rotate", "permittivity", "-", "--axis", "0,0,1", "--angle", "30"}, "1e308 1e308 0 1e308 1e308 0 0 0 1",
       "the largest entry of the tensor is 1e+308 in magnitude"},
      // the lengths once overflowed into "a direction is zero"
      {{"elastic", "-", "--group", "mmm", "--cell", "1e308,1,1", "--density", "2", "--direction", "1,1,0"},
       CubicMatrix(165.7, 63.9, 79.6), "--cell 1e+308,1,1: the cell lengths differ by a factor of 1e+308"},
      {{"directional", "permittivity", "-", "--group", "4mm", "--cell", "3,4,5", "--direction", "1,0,1"},
       "eps11 2 eps33 3", "--cell 3,4,5 is not a cell of the group's tetragonal axes, which have a = b"},
      {{"rotate", "elastic", "-", "--axis", "0,0,1", "--angle", "1,2"}, CubicMatrix(165.7, 63.9, 79.6),
       "--angle takes a number, not 2 (\"1,2\")"},
  };
  ExpectRefusals(cases);
}
