// Walls at given strains: each normal checked compatible (D vanishes in
// the plane), the disorientation against the rotation (n x a) / 2 found
// from D and n by the jump of the displacement gradient, a = 2 D n -
// (n . D n) n, and worked cases by hand: the monoclinic-triclinic pair of
// 2/m > -1 (the S wall normal to (u12, 0, u23), Sapriel 1975) and the 90°
// pair of m-3m > 4/mmm, whose c axes meet at 2 arctan(c/a), 90° + (c/a - 1)
// radians to first order.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "numerical/wallstrain.hpp"
#include "tests/support/errors.hpp"

using namespace ombrivax;

using ombrivax::test::ErrorOf;

namespace {

constexpr double kDegree = std::numbers::pi / 180;

double Form(const RealMatrix3& d, const Vector3& x, const Vector3& y) {
  double s = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s += x[i] * d[i][j] * y[j];
  return s;
}

// D vanishes on the plane normal to n, and the turn across it.
double CheckedTurn(const RealMatrix3& d, const std::array<double, 3>& normal) {
  const Vector3 n{normal[0], normal[1], normal[2]};
  const Vector3 helper = std::abs(n[0]) < 0.6 ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
  const Vector3 x = Normalized(Cross(n, helper)), y = Cross(n, x);
  EXPECT_NEAR(Form(d, x, x), 0, 1e-15);
  EXPECT_NEAR(Form(d, y, y), 0, 1e-15);
  EXPECT_NEAR(Form(d, x, y), 0, 1e-15);
  Vector3 dn{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) dn[i] += d[i][j] * n[j];
  const double ndn = Dot(n, dn);
  const Vector3 a{2 * dn[0] - ndn * n[0], 2 * dn[1] - ndn * n[1], 2 * dn[2] - ndn * n[2]};
  return Norm(Cross(n, a)) / 2 / kDegree;
}

}  // namespace

TEST(WallStrain, NormalsAndDisorientationOfDifferences) {
  struct Case {
    RealMatrix3 d;
    bool hexagonal;
    std::vector<Row3i> hkl;  // in order
    double turn;             // degrees, by hand
  };
  const Case cases[] = {
      // The 90° pair of a tetragonal strain c/a - 1 = 0.01: (101), (10-1), 0.01 rad.
      {{{{-0.01, 0, 0}, {0, 0, 0}, {0, 0, 0.01}}}, false, {{1, 0, 1}, {1, 0, -1}}, 0.01 / kDegree},
      // Monoclinic to triclinic: D = -2 (u12 (e1 e2 + e2 e1) + u23 (e2 e3 + e3 e2)), u12 = 0.003, u23 = 0.004.
      {{{{0, -0.006, 0}, {-0.006, 0, -0.008}, {0, -0.008, 0}}}, false, {{3, 0, 4}, {0, 1, 0}}, 2 * 0.005 / kDegree},
      // Rank 1: one wall, no turn.
      {{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0.02}}}, false, {{0, 0, 1}}, 0},
      // Eigenvalues of one sign: none.
      {{{{0.01, 0, 0}, {0, 0, 0}, {0, 0, 0.02}}}, false, {}, 0},
      // Hexagonal axes: the normal x is (2-10), h = n . a, k = n . b.
      {{{{0.01, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, true, {{2, -1, 0}}, 0},
  };
  for (const Case& c : cases) {
    const WallsAtStrain w = WallsForDifference(c.d, c.hexagonal);
    ASSERT_EQ(w.walls.size(), c.hkl.size());
    EXPECT_FALSE(w.any);
    for (std::size_t k = 0; k < c.hkl.size(); ++k) {
      ASSERT_TRUE(w.walls[k].hkl);
      EXPECT_EQ(*w.walls[k].hkl, c.hkl[k]);
      EXPECT_NEAR(CheckedTurn(c.d, w.walls[k].normal), c.turn, 1e-12);
    }
    EXPECT_NEAR(w.disorientation, c.turn, 1e-12);
  }
  // To first order the 90° pair's turn is that of 2 arctan(c/a) - 90°.
  EXPECT_NEAR(WallsForDifference(cases[0].d, false).disorientation, 2 * std::atan(1.01) / kDegree - 90, 3e-3);
  EXPECT_TRUE(WallsForDifference(RealMatrix3{}, false).any);
  // A normal of no small indices: none given.
  const WallsAtStrain odd = WallsForDifference({{{-0.01, 0, 0}, {0, 0, 0}, {0, 0, 0.01 * std::sqrt(2.0)}}}, false);
  ASSERT_EQ(odd.walls.size(), 2u);
  EXPECT_FALSE(odd.walls[0].hkl);
}

TEST(WallStrain, ValuesByNameOfTheFreeComponents) {
  // 2/m > -1: u(S2) - u(S1) = -2 u12 and -2 u23 off the diagonal.
  DomainPairsReport r;
  r.strain_names = {"u12", "u23"};
  DomainPairClass c;
  for (auto& row : c.strain_change)
    for (auto& f : row) f.assign(2, Quadratic());
  c.strain_change[0][1][0] = c.strain_change[1][0][0] = Quadratic(-2);
  c.strain_change[1][2][1] = c.strain_change[2][1][1] = Quadratic(-2);
  r.classes.push_back(c);
  ApplyStrainValues(r, ParseStrainValues("u23=0.004, u12=+3e-3"));
  ASSERT_EQ(r.strain.size(), 2u);
  EXPECT_EQ(r.strain[0].name, "u12");
  EXPECT_EQ(r.strain[0].value, 0.003);
  ASSERT_TRUE(r.classes[0].at_strain);
  EXPECT_NEAR(r.classes[0].at_strain->disorientation, 0.01 / kDegree, 1e-12);
  EXPECT_EQ(*r.classes[0].at_strain->walls[0].hkl, (Row3i{3, 0, 4}));
  ApplyStrainValues(r, ParseStrainValues("u23=0.004"));
  EXPECT_EQ(r.strain[0].value, 0);
  EXPECT_EQ(ErrorOf([&] { ApplyStrainValues(r, ParseStrainValues("u11=0.01")); }),
            "\"u11\" is no free strain component of S1: they are u12, u23");
  EXPECT_EQ(ErrorOf([&] { ApplyStrainValues(r, ParseStrainValues("u12=2")); }),
            "the strain u12 = 2 is no spontaneous strain (at most 1 in size; the disorientation is to first order in it)");
  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"u11", "<strain> takes NAME=VALUE for the free strain components of S1 (u11=0.01,u22=-0.01), not \"u11\""},
      {"=1", "<strain> takes NAME=VALUE for the free strain components of S1 (u11=0.01,u22=-0.01), not \"=1\""},
      {"u11=0,01", "<strain> takes NAME=VALUE for the free strain components of S1 (u11=0.01,u22=-0.01), not \"01\""},
      {"u11=nan", "<strain> takes a finite number after \"u11=\", not \"nan\""},
      {"u11=", "<strain> takes a finite number after \"u11=\", not \"\""},
      {"u11=1,u11=2", "<strain> gives \"u11\" twice"},
      {" , ", "<strain> gives no values: write NAME=VALUE, as u11=0.01,u22=-0.01"},
  };
  for (const auto& b : bad) EXPECT_EQ(ErrorOf([&] { ParseStrainValues(b.text); }), b.message) << b.text;
}
