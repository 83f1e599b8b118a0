#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "groups/siteadp.hpp"
#include "groups/spacegroup.hpp"
#include "groups/wyckoff.hpp"

namespace ombrivax {
namespace {

const WyckoffPosition& Position(const WyckoffReport& report, const std::string& name) {
  for (const WyckoffPosition& p : report.positions)
    if (std::to_string(p.multiplicity) + p.letter == name) return p;
  throw std::runtime_error("no position " + name);
}

struct AdpCase {
  int hall;
  const char* position;
  std::vector<std::string> free;
  std::vector<std::string> relations;
};

// The constraints of the tables (Peterse & Palm, Acta Cryst. 20, 147 (1966);
// International Tables Vol. D, 1.9): a 3-fold axis along c in hexagonal axes
// gives U11 = U22 = 2 U12, U13 = U23 = 0; a 2-fold axis along b gives
// U11 = 2 U12, U13 = 2 U23; a cubic site U11 = U22 = U33, no off-diagonal.
const AdpCase kCases[] = {
    {488, "2a", {"U11", "U33"}, {"U22 = U11", "U12 = U11/2", "U13 = 0", "U23 = 0"}},       // P6_3/mmc -3m.
    {488, "4f", {"U11", "U33"}, {"U22 = U11", "U12 = U11/2", "U13 = 0", "U23 = 0"}},       // 3m.
    {460, "6b", {"U11", "U33"}, {"U22 = U11", "U12 = U11/2", "U13 = 0", "U23 = 0"}},       // R-3c hexagonal, -3.
    {461, "4c", {"U11", "U12"}, {"U22 = U11", "U33 = U11", "U13 = U12", "U23 = U12"}},    // R-3c rhombohedral, 3.
    {523, "4a", {"U11"}, {"U22 = U11", "U33 = U11", "U12 = 0", "U13 = 0", "U23 = 0"}},      // Fm-3m m-3m
    {525, "8a", {"U11"}, {"U22 = U11", "U33 = U11", "U12 = 0", "U13 = 0", "U23 = 0"}},      // Fd-3m -43m
    {419, "4f", {"U11", "U33", "U12"}, {"U22 = U11", "U13 = 0", "U23 = 0"}},               // P4_2/mnm m.2m
    {292, "4c", {"U11", "U22", "U33", "U13"}, {"U12 = 0", "U23 = 0"}},                      // Pnma .m.
};

TEST(SiteAdp, ConstraintsOfTheTables) {
  if (!SpaceGroupsAvailable()) GTEST_SKIP() << "no space-group database in this build";
  for (const AdpCase& c : kCases) {
    const AdpForm form = SiteAdpForm(Position(MakeWyckoffReport(c.hall), c.position).site_rotations);
    EXPECT_EQ(form.free, c.free) << c.hall << " " << c.position;
    EXPECT_EQ(form.relations, c.relations) << c.hall << " " << c.position;
  }
  // The 2-fold axis along b of P6_3/mmc 12i (0,y,0 or an image of it): the
  // tables' U11 = 2 U12 and U13 = 2 U23, whichever components are named free.
  const WyckoffReport hex = MakeWyckoffReport(488);
  for (const WyckoffPosition& p : hex.positions) {
    if (p.site_symmetry != ".2.") continue;
    const AdpForm form = SiteAdpForm(p.site_rotations);
    ASSERT_EQ(form.free.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      const auto& u = form.components;
      // Along [100], [010] or [110] the relation differs; one of the three holds.
      const bool along_b = u[0][k] == Rational(2) * u[3][k] && u[4][k] == Rational(2) * u[5][k];
      const bool along_a = u[1][k] == Rational(2) * u[3][k] && u[5][k] == Rational(2) * u[4][k];
      const bool along_ab = u[0][k] == u[1][k] && u[4][k] == -u[5][k];
      EXPECT_TRUE(along_b || along_a || along_ab) << p.coordinates.front();
    }
  }
}

// A second derivation: the projection onto the invariant tensors, the mean
// of U -> W U W^T over the site group, computed in floating point. Its trace
// is the number of free components and it keeps each exact form.
TEST(SiteAdp, EveryPositionAgreesWithTheNumericProjection) {
  if (!SpaceGroupsAvailable()) GTEST_SKIP() << "no space-group database in this build";
  for (int hall = 1; hall <= 530; ++hall)
    for (const WyckoffPosition& p : MakeWyckoffReport(hall).positions) {
      double projection[9][9] = {};
      for (const Matrix3i& w : p.site_rotations)
        for (std::size_t i = 0; i < 3; ++i)
          for (std::size_t j = 0; j < 3; ++j)
            for (std::size_t k = 0; k < 3; ++k)
              for (std::size_t l = 0; l < 3; ++l)
                projection[3 * i + j][3 * k + l] += w[i][k] * w[j][l] / static_cast<double>(p.site_rotations.size());
      // Its trace on the symmetric tensors: (trace P + trace of P after the swap of k, l) / 2.
      double trace = 0;
      for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) trace += (projection[3 * i + j][3 * i + j] + projection[3 * i + j][3 * j + i]) / 2;
      const AdpForm form = SiteAdpForm(p.site_rotations);
      ASSERT_NEAR(trace, static_cast<double>(form.free.size()), 1e-9) << hall << " " << p.coordinates.front();
      const std::size_t row[6] = {0, 1, 2, 0, 0, 1}, column[6] = {0, 1, 2, 1, 2, 2};
      for (std::size_t f = 0; f < form.free.size(); ++f) {
        double u[9] = {};
        for (std::size_t c = 0; c < 6; ++c)
          u[3 * row[c] + column[c]] = u[3 * column[c] + row[c]] = form.components[c][f].to_double();
        for (std::size_t a = 0; a < 9; ++a) {
          double image = 0;
          for (std::size_t b = 0; b < 9; ++b) image += projection[a][b] * u[b];
          ASSERT_NEAR(image, u[a], 1e-9) << hall << " " << p.coordinates.front() << " " << form.free[f];
        }
      }
    }
}

}  // namespace
}  // namespace ombrivax
