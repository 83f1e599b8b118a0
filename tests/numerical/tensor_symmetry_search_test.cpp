// The symmetry of a tensor given in a turned frame: each crystal's tensor
// turned by a known rotation is found with its group, and the rotation the
// search states turns it back to the group's standard form, checked entry by
// entry against the constants it was made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "numerical/frame.hpp"
#include "numerical/rotate.hpp"
#include "numerical/tensor_symmetry_search.hpp"

using namespace ombrivax;

namespace {

// C_IJ from the upper triangle's nonzero entries by their Voigt indices.
Matrix6 Stiffness(std::initializer_list<std::tuple<int, int, double>> entries) {
  Matrix6 c{};
  for (const auto& [i, j, value] : entries) c[i - 1][j - 1] = c[j - 1][i - 1] = value;
  return c;
}

// Silicon (Hopcroft, Nix and Kenny 2010), alpha-quartz in -3m's axes with a
// 2-fold axis along x (R. Bechmann, Phys. Rev. 110 (1958) 1060), titanium
// (G. Simmons and H. Wang, Single Crystal Elastic Constants, 1971), rutile
// (Isaak et al., Phys. Chem. Minerals 26 (1998) 31).
Matrix6 Silicon() { return Stiffness({{1, 1, 165.7}, {2, 2, 165.7}, {3, 3, 165.7}, {1, 2, 63.9}, {1, 3, 63.9}, {2, 3, 63.9},
                                      {4, 4, 79.6}, {5, 5, 79.6}, {6, 6, 79.6}}); }
Matrix6 Quartz() {
  const double c11 = 86.74, c12 = 6.99, c13 = 11.91, c14 = -17.91, c33 = 107.2, c44 = 57.94;
  return Stiffness({{1, 1, c11}, {2, 2, c11}, {3, 3, c33}, {1, 2, c12}, {1, 3, c13}, {2, 3, c13}, {1, 4, c14}, {2, 4, -c14},
                    {5, 6, c14}, {4, 4, c44}, {5, 5, c44}, {6, 6, (c11 - c12) / 2}});
}
Matrix6 Titanium() {
  const double c11 = 162.4, c12 = 92.0, c13 = 69.0, c33 = 180.7, c44 = 46.7;
  return Stiffness({{1, 1, c11}, {2, 2, c11}, {3, 3, c33}, {1, 2, c12}, {1, 3, c13}, {2, 3, c13}, {4, 4, c44}, {5, 5, c44},
                    {6, 6, (c11 - c12) / 2}});
}
Matrix6 Rutile() {
  return Stiffness({{1, 1, 268}, {2, 2, 268}, {3, 3, 484}, {1, 2, 175}, {1, 3, 147}, {2, 3, 147}, {4, 4, 124}, {5, 5, 124},
                    {6, 6, 190}});
}

RealMatrix3 Rows(Vector3 x, Vector3 y) {
  x = Normalized(x), y = Normalized(y);
  return {x, y, Cross(x, y)};
}

double Largest(const Matrix6& a, const Matrix6& b) {
  double d = 0;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) d = std::max(d, std::abs(a[i][j] - b[i][j]));
  return d;
}

}  // namespace

TEST(TensorSymmetrySearch, FindsTheGroupAndAxesOfTurnedStiffnesses) {
  const struct {
    const char* name;
    Matrix6 standard;  // in the group's standard axes
    RealMatrix3 turn;  // rows: the axes the tensor is given in, in the standard ones
    const char* group;
    // A turn about z that keeps the group's form but not the numbers: the
    // stiffness alone cannot tell those frames apart (-3m: 180 degrees, C14
    // to -C14; 4/mmm: 45 degrees, a to a+b). 0: none.
    double same_form_turn;
  } cases[] = {
      {"silicon, x along [110]", Silicon(), Rows({1, 1, 0}, {-1, 1, 0}), "m-3m", 0},
      {"silicon, x along [111]", Silicon(), Rows({1, 1, 1}, {1, -1, 0}), "m-3m", 0},
      {"quartz turned by 30 degrees about z", Quartz(), RotationFromAxisAngle({0, 0, 1}, 30), "-3m", 180},
      {"titanium, hexagonal axis along x", Titanium(), RealMatrix3{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, "6/mmm", 0},
      {"rutile, turned about [123]", Rutile(), RotationFromAxisAngle({1, 2, 3}, 47), "4/mmm", 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix6 given = RotateStiffness(c.standard, c.turn);
    const TensorSymmetry found = FindTensorSymmetry(StiffnessTensor(given), 4, false, 1e-3);
    EXPECT_EQ(found.group, c.group);
    EXPECT_FALSE(found.given_axes);
    EXPECT_LT(found.misfit, 1e-8);
    EXPECT_NEAR(Determinant3(found.rotation), 1, 1e-12);
    // Turned back by the rotation stated: the constants it was made from.
    Matrix6 back = RotateStiffness(given, found.rotation);
    EXPECT_LT(Largest(StiffnessMatrix(found.turned), back), 1e-9);
    const double off = Largest(back, c.standard);
    const double off_turned = c.same_form_turn ? Largest(RotateStiffness(back, RotationFromAxisAngle({0, 0, 1}, c.same_form_turn)), c.standard) : off;
    EXPECT_LT(std::min(off, off_turned), 1e-8) << found.group;
  }
}

// Given in its own axes, a crystal's stiffness is kept as it is; a generic
// matrix has no symmetry but the inversion every stiffness has; an isotropic
// one has every turn.
TEST(TensorSymmetrySearch, StandardAxesTriclinicAndIsotropic) {
  const TensorSymmetry silicon = FindTensorSymmetry(StiffnessTensor(Silicon()), 4, false, 1e-3);
  EXPECT_EQ(silicon.group, "m-3m");
  EXPECT_TRUE(silicon.given_axes);
  EXPECT_EQ(StiffnessMatrix(silicon.turned), Silicon());

  std::mt19937 rng(7);
  std::uniform_real_distribution<double> off(-20, 20);
  Matrix6 generic = Silicon();
  for (int i = 0; i < 6; ++i)
    for (int j = i; j < 6; ++j) generic[i][j] = generic[j][i] = generic[i][j] + off(rng);
  const TensorSymmetry triclinic = FindTensorSymmetry(StiffnessTensor(generic), 4, false, 1e-3);
  EXPECT_EQ(triclinic.group, "-1");
  EXPECT_TRUE(triclinic.given_axes);
  EXPECT_FALSE(triclinic.transversely_isotropic);

  const Matrix6 iso = Stiffness({{1, 1, 300}, {2, 2, 300}, {3, 3, 300}, {1, 2, 100}, {1, 3, 100}, {2, 3, 100},
                                 {4, 4, 100}, {5, 5, 100}, {6, 6, 100}});
  const TensorSymmetry isotropic = FindTensorSymmetry(StiffnessTensor(RotateStiffness(iso, Rows({1, 2, 0}, {-2, 1, 0}))), 4, false, 1e-3);
  EXPECT_TRUE(isotropic.isotropic);
  EXPECT_EQ(isotropic.group, "m-3m");
  EXPECT_TRUE(isotropic.given_axes);
  // e_ijk, the same under every turn but odd under the inversion: 432.
  std::vector<double> levi_civita(27, 0);
  for (const auto& [i, j, k, sign] : {std::tuple{0, 1, 2, 1}, {1, 2, 0, 1}, {2, 0, 1, 1}, {0, 2, 1, -1}, {2, 1, 0, -1}, {1, 0, 2, -1}})
    levi_civita[std::size_t((i * 3 + j) * 3 + k)] = sign;
  const TensorSymmetry chiral = FindTensorSymmetry(levi_civita, 3, false, 1e-3);
  EXPECT_TRUE(chiral.isotropic);
  EXPECT_EQ(chiral.group, "432");

  const TensorSymmetry titanium = FindTensorSymmetry(StiffnessTensor(Titanium()), 4, false, 1e-3);
  EXPECT_TRUE(titanium.transversely_isotropic);
  EXPECT_TRUE(titanium.given_axes);
}

// Other ranks: quartz's piezoelectric d (d11 = 2.3, d14 = -0.67 pC/N, 32 with
// a 2-fold axis along x) turned by 30 degrees about z is 32 again, and the
// rotation takes it back to that form.
TEST(TensorSymmetrySearch, FindsThePointGroupOfAPiezoelectricTensor) {
  std::vector<double> d(27, 0);
  const auto set = [&](int i, int j, int k, double v) { d[(i * 3 + j) * 3 + k] = d[(i * 3 + k) * 3 + j] = v; };
  const double d11 = 2.3, d14 = -0.67;
  set(0, 0, 0, d11), set(0, 1, 1, -d11), set(1, 0, 1, -d11);  // d12 = -d11, d26 = -2 d11
  set(0, 1, 2, d14 / 2), set(1, 0, 2, -d14 / 2);               // d14 = 2 d_123, d25 = -d14
  const std::vector<double> given = RotateTensor(d, 3, false, RotationFromAxisAngle({0, 0, 1}, 30));
  const TensorSymmetry found = FindTensorSymmetry(given, 3, false, 1e-3);
  EXPECT_EQ(found.group, "32");
  EXPECT_FALSE(found.given_axes);
  const std::vector<double> back = RotateTensor(given, 3, false, found.rotation);
  // The 2-fold axis along x: d_111 = ±d11 (a turn by 180 degrees about z
  // flips its sign and keeps the form), d_123 = ±d14/2 with the sign of a
  // turn by 180 degrees about x, every entry the form forbids zero.
  EXPECT_NEAR(std::abs(back[0]), d11, 1e-8);
  EXPECT_NEAR(std::abs(back[(0 * 3 + 1) * 3 + 2]), std::abs(d14) / 2, 1e-8);
  const std::vector<int> allowed{0, 4, 5, 7, 10, 11, 12, 15};  // d_111, d_122, d_123, d_132, d_212, d_213, d_221, d_231
  for (int k = 0; k < 27; ++k) {
    const bool free = std::find(allowed.begin(), allowed.end(), k) != allowed.end();
    if (!free) {
      EXPECT_NEAR(back[k], 0, 1e-8) << k;
    }
  }
}

// Within the tolerance the class holds, beyond it not: silicon with x along
// [111] and every entry moved by a random part of its largest entry.
TEST(TensorSymmetrySearch, TheClassHoldsOnlyWithinTheTolerance) {
  const Matrix6 given = RotateStiffness(Silicon(), Rows({1, 1, 1}, {1, -1, 0}));
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> unit(-1, 1);
  const struct {
    double noise;  // of the largest entry, 165.7 GPa
    bool cubic;
  } cases[] = {{1e-6, true}, {1e-5, true}, {1e-2, false}};
  for (const auto& c : cases) {
    Matrix6 noisy = given;
    for (int i = 0; i < 6; ++i)
      for (int j = i; j < 6; ++j) noisy[i][j] = noisy[j][i] = given[i][j] + c.noise * 165.7 * unit(rng);
    const TensorSymmetry found = FindTensorSymmetry(StiffnessTensor(noisy), 4, false, 1e-3);
    EXPECT_EQ(found.group == "m-3m", c.cubic) << c.noise << " " << found.group;
    EXPECT_LE(found.misfit, 1e-3) << c.noise;
  }
}
