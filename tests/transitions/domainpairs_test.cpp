// Domain pairs and walls: the counts again from the cosets, the walls again
// from the quadric solved numerically at random strains, neutrality again
// from the difference of random polarizations, and the worked cases of
// J. Fousek and V. Janovec, J. Appl. Phys. 40, 135 (1969).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "transitions/descentreport.hpp"
#include "transitions/domainpairs.hpp"
#include "transitions/species.hpp"
#include "transitions/spontaneous.hpp"
#include "groups/subgroups.hpp"

using namespace ombrivax;

namespace {

using Real3 = std::array<double, 3>;
using Real33 = std::array<Real3, 3>;

struct Descent {
  GroupTable table;
  OperationSet f = 0;
  std::vector<DomainState> states;
};

// Every species of Aizu as a table and a subgroup.
std::vector<Descent> AllSpecies() {
  std::vector<Descent> all;
  for (const Species& s : ListSpecies()) {
    Descent d{MakeGroupTable(GeneratePointGroup(*FindPointGroup(s.parent))), 0, {}};
    d.f = SubgroupClasses(d.table)[s.subgroup_number - 1].representative();
    d.states = DomainStates(d.table, d.f);
    all.push_back(std::move(d));
  }
  return all;
}

const DomainPairsReport& PairsOf(const DescentReport& r) { return *r.pairs; }

DescentReport Report(const char* g, const char* f) {
  return MakeDescentReport(ParseGroupArgument({g}), {f}, {}, SubgroupChoice::kFirst, true);
}

double Dot(const Real3& a, const Real3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Real3 Cross(const Real3& a, const Real3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

bool ParallelReal(const Real3& a, const Real3& b) {
  const Real3 c = Cross(a, b);
  return std::sqrt(Dot(c, c)) < 1e-7 * std::sqrt(Dot(a, a) * Dot(b, b));
}

// The value of a tensor component (index tuple `flat`) of a state at values
// of state 1's free components.
double ValueAt(const SpontaneousTensor& t, std::size_t state, std::size_t flat, const std::vector<double>& free) {
  const TensorPlace& place = t.state.places[flat];
  if (place.sign == 0) return 0;
  double v = 0;
  for (const TensorTerm& term : t.values[state][place.component]) v += term.coefficient.to_double() * free[term.free];
  return place.sign * v / t.state.components[place.component].factor.to_double();
}

// The normals of the planes on which x^T D x vanishes: D's eigenvalues by
// Jacobi rotations, then sqrt(l1) v1 +- sqrt(-l3) v3 when l2 = 0 and l1 > 0 > l3.
std::vector<Real3> QuadricWalls(Real33 d) {
  Real33 v{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  for (int sweep = 0; sweep < 60; ++sweep)
    for (int p = 0; p < 3; ++p)
      for (int q = p + 1; q < 3; ++q) {
        if (std::abs(d[p][q]) < 1e-300) continue;
        const double theta = 0.5 * std::atan2(2 * d[p][q], d[q][q] - d[p][p]);
        const double c = std::cos(theta), s = std::sin(theta);
        for (int k = 0; k < 3; ++k) {
          const double dkp = d[k][p], dkq = d[k][q];
          d[k][p] = c * dkp - s * dkq;
          d[k][q] = s * dkp + c * dkq;
        }
        for (int k = 0; k < 3; ++k) {
          const double dpk = d[p][k], dqk = d[q][k];
          d[p][k] = c * dpk - s * dqk;
          d[q][k] = s * dpk + c * dqk;
        }
        for (int k = 0; k < 3; ++k) {
          const double vkp = v[k][p], vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
  std::array<int, 3> order{0, 1, 2};
  std::sort(order.begin(), order.end(), [&](int a, int b) { return d[a][a] > d[b][b]; });
  const double l1 = d[order[0]][order[0]], l2 = d[order[1]][order[1]], l3 = d[order[2]][order[2]];
  const double size = std::max(std::abs(l1), std::abs(l3));
  const auto column = [&](int k) { return Real3{v[0][k], v[1][k], v[2][k]}; };
  if (std::abs(l2) > 1e-9 * size) return {};
  if (std::abs(l3) < 1e-9 * size) return {column(order[0])};  // rank 1
  if (std::abs(l1) < 1e-9 * size) return {column(order[2])};
  const Real3 a = column(order[0]), b = column(order[2]);
  const double x = std::sqrt(l1), y = std::sqrt(-l3);
  return {{x * a[0] + y * b[0], x * a[1] + y * b[1], x * a[2] + y * b[2]},
          {x * a[0] - y * b[0], x * a[1] - y * b[1], x * a[2] - y * b[2]}};
}

// The Cartesian normal of (hkl): h a* + k b* + l c*.
Real3 PlaneNormal(const Row3i& hkl, bool hexagonal) {
  if (!hexagonal) return {double(hkl[0]), double(hkl[1]), double(hkl[2])};
  const double r = 1 / std::sqrt(3.0);
  return {double(hkl[0]), hkl[0] * r + hkl[1] * 2 * r, double(hkl[2])};
}

Real3 Evaluate(const LinearVector& v, const std::vector<double>& free) {
  Real3 r{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t k = 0; k < free.size(); ++k) r[i] += v[i][k].to_double() * free[k];
  return r;
}

std::vector<double> Random(std::size_t n, std::mt19937& random) {
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  std::vector<double> v(n);
  for (double& x : v) x = uniform(random);
  return v;
}

// The kind of a cubic plane: its indices' sizes sorted, "100", "110".
std::string KindOf(const Row3i& hkl) {
  std::array<int, 3> a{std::abs(hkl[0]), std::abs(hkl[1]), std::abs(hkl[2])};
  std::sort(a.rbegin(), a.rend());
  return std::to_string(a[0]) + std::to_string(a[1]) + std::to_string(a[2]);
}

}  // namespace

TEST(DomainPairs, CountsAgreeWithDoubleCosetsOverEverySpecies) {
  // The pairs {S1, Sk} of the class of {S1, Sj} are those whose coset
  // representative lies in F g F or F g^-1 F (g mapping S1 onto Sj); every
  // state lies in as many pairs of the class, so the class holds n m / 2
  // pairs, m of them with S1. Transposable: the two double cosets are one.
  std::size_t species = 0;
  for (const Descent& d : AllSpecies()) {
    const DomainPairsReport r = MakeDomainPairs(d.table, d.states, {});
    const std::size_t n = d.states.size();
    std::vector<std::size_t> state_of(d.table.Order());
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t g : d.states[i].coset) state_of[g] = i;
    const auto double_coset = [&](std::size_t g) {
      OperationSet s = 0;
      for (std::size_t a : SetMembers(d.f))
        for (std::size_t b : SetMembers(d.f)) s |= Bit(d.table.product[d.table.product[a][g]][b]);
      return s;
    };
    std::size_t total = 0;
    std::set<OperationSet> unions;
    for (const DomainPairClass& c : r.classes) {
      const std::size_t g = d.states[c.state - 1].coset.front();
      const OperationSet forward = double_coset(g), backward = double_coset(d.table.inverse[g]);
      std::set<std::size_t> partners;
      for (std::size_t x : SetMembers(forward | backward)) partners.insert(state_of[x]);
      EXPECT_EQ(c.pairs, n * partners.size() / 2) << d.table.group.symbol << " {S1, S" << c.state << "}";
      EXPECT_EQ(c.transposable, forward == backward) << d.table.group.symbol;
      EXPECT_TRUE(unions.insert(forward | backward).second);
      EXPECT_EQ(c.twinning.size(), SetSize(d.f));
      total += c.pairs;
    }
    EXPECT_EQ(total, n * (n - 1) / 2) << d.table.group.symbol;
    // Every double coset but F itself belongs to one class.
    std::set<OperationSet> all;
    for (std::size_t g = 0; g < d.table.Order(); ++g)
      if (!(d.f & Bit(g))) all.insert(double_coset(g) | double_coset(d.table.inverse[g]));
    EXPECT_EQ(all, unions) << d.table.group.symbol;
    ++species;
  }
  EXPECT_EQ(species, 212u);
}

TEST(DomainPairs, WallsAgreeWithTheQuadricAtRandomStrainsOverEverySpecies) {
  std::mt19937 random(7);
  std::size_t ferroelastic = 0, w_walls = 0, s_walls = 0;
  for (const Descent& d : AllSpecies()) {
    const bool hex = d.table.group.hexagonal;
    const DomainPairsReport r = MakeDomainPairs(d.table, d.states, {});
    const SpontaneousTensor u = SolveSpontaneousTensor(StrainType(), d.table, d.states);
    const SpontaneousTensor p = SolveSpontaneousTensor(PolarizationType(), d.table, d.states);
    for (const DomainPairClass& c : r.classes) {
      const std::size_t j = c.state - 1;
      const std::string what = std::string(d.table.group.symbol) + " {S1, S" + std::to_string(c.state) + "}";
      std::vector<Real3> pair_normals;  // of a pair of S walls at the first values
      std::vector<double> first_values;
      for (int trial = 0; trial < 2; ++trial) {
        const std::vector<double> e = Random(u.state.free.size(), random), q = Random(p.state.free.size(), random);
        if (trial == 0) first_values = e;
        Real33 delta{};
        Real3 dp{};
        double size = 0;
        for (std::size_t a = 0; a < 3; ++a) {
          dp[a] = p.state.free.empty() ? 0 : ValueAt(p, j, a, q) - ValueAt(p, 0, a, q);
          for (std::size_t b = 0; b < 3; ++b) {
            delta[a][b] = ValueAt(u, j, a * 3 + b, e) - ValueAt(u, 0, a * 3 + b, e);
            size = std::max(size, std::abs(delta[a][b]));
          }
        }
        const bool polar_same = std::sqrt(Dot(dp, dp)) < 1e-12;
        if (size < 1e-12) {
          EXPECT_TRUE(c.walls.any) << what;
          EXPECT_FALSE(c.ferroelastic) << what;
          EXPECT_EQ(c.walls.neutral_any, polar_same) << what;
          continue;
        }
        EXPECT_TRUE(c.ferroelastic) << what;
        ASSERT_FALSE(c.walls.any) << what;
        EXPECT_EQ(c.walls.polarization_same, polar_same) << what;  // then every wall is neutral
        const std::vector<Real3> numeric = QuadricWalls(delta);
        std::vector<std::pair<Real3, bool>> reported;  // normal, neutral
        for (const WallPlane& w : c.walls.w) reported.push_back({PlaneNormal(w.hkl, hex), w.neutral});
        for (const StrainWall& s : c.walls.s) {
          reported.push_back({Evaluate(s.terms, e), s.neutral});
          // An S wall turns with the values.
          if (trial == 1) {
            EXPECT_FALSE(ParallelReal(reported.back().first, Evaluate(s.terms, first_values))) << what;
          }
        }
        EXPECT_FALSE(c.walls.s_unresolved) << what;
        if (c.walls.s_pair) {
          // Both walls contain the axis, and their direction x = a e1 + b e2
          // across it solves the quadric.
          const StrainWallPair& pair = *c.walls.s_pair;
          ASSERT_TRUE(reported.empty()) << what;
          ASSERT_EQ(numeric.size(), 2u) << what;
          const Real3 axis{pair.axis[0].to_double(), pair.axis[1].to_double(), pair.axis[2].to_double()};
          const Real3 e1{pair.e1[0].to_double(), pair.e1[1].to_double(), pair.e1[2].to_double()};
          const Real3 e2{pair.e2[0].to_double(), pair.e2[1].to_double(), pair.e2[2].to_double()};
          const auto at = [&](const LinearForm& f) {
            double v = 0;
            for (std::size_t k = 0; k < e.size(); ++k) v += f[k].to_double() * e[k];
            return v;
          };
          for (const Real3& n : numeric) {
            EXPECT_LT(std::abs(Dot(n, axis)), 1e-9 * std::sqrt(Dot(n, n) * Dot(axis, axis))) << what;
            const Real3 x = Cross(axis, n);
            const double a = Dot(x, e1) / Dot(e1, e1), b = Dot(x, e2) / Dot(e2, e2);
            const double value = at(pair.alpha) * a * a + 2 * at(pair.beta) * a * b + at(pair.gamma) * b * b;
            EXPECT_LT(std::abs(value), 1e-9 * size * Dot(x, x)) << what;
            // No orientation fixed: other values turn both walls.
            for (const Real3& m : pair_normals) EXPECT_FALSE(ParallelReal(m, n)) << what;
          }
          if (trial == 0) pair_normals = numeric;
          ++s_walls;
          continue;
        }
        ASSERT_EQ(reported.size(), numeric.size()) << what;
        for (const auto& [wall, neutral] : reported) {
          const Real3& normal = wall;  // a plain name: clang 14 captures no structured binding
          EXPECT_TRUE(std::any_of(numeric.begin(), numeric.end(), [&](const Real3& n) { return ParallelReal(n, normal); }))
              << what;
          // A wall is not neutral when some values charge it.
          if (neutral) {
            EXPECT_LT(std::abs(Dot(dp, normal)), 1e-9 * std::sqrt(Dot(normal, normal))) << what;
          } else {
            EXPECT_GT(std::abs(Dot(dp, normal)), 1e-9) << what;
          }
        }
      }
      if (c.ferroelastic) ++ferroelastic;
      w_walls += c.walls.w.size();
      s_walls += c.walls.s.size();
    }
  }
  EXPECT_GT(ferroelastic, 0u);
  EXPECT_GT(w_walls, 0u);
  EXPECT_GT(s_walls, 0u);
}

TEST(DomainPairs, BariumTitanateTetragonalAsFousekAndJanovec) {
  // m-3m > 4mm: 15 pairs; 3 with antiparallel polarizations (walls of any
  // orientation, the neutral ones containing P) and 12 at 90 degrees, each
  // with two W walls of the {110} kind, one of them neutral.
  const DescentReport report = Report("m-3m", "4mm");
  const DomainPairsReport& r = PairsOf(report);
  EXPECT_EQ(r.pairs, 15u);
  ASSERT_EQ(r.classes.size(), 2u);
  for (const DomainPairClass& c : r.classes) {
    ASSERT_TRUE(c.polarization_angle.has_value());
    EXPECT_TRUE(c.ferroelectric);
    EXPECT_TRUE(c.transposable);
    if (std::abs(*c.polarization_angle - 180) < 1e-9) {
      EXPECT_EQ(c.pairs, 3u);
      EXPECT_FALSE(c.ferroelastic);
      EXPECT_TRUE(c.walls.any);
      EXPECT_EQ(c.walls.neutral_containing, "[001]");
    } else {
      EXPECT_NEAR(*c.polarization_angle, 90, 1e-9);
      EXPECT_EQ(c.pairs, 12u);
      EXPECT_TRUE(c.ferroelastic);
      ASSERT_EQ(c.walls.w.size(), 2u);
      EXPECT_TRUE(c.walls.s.empty());
      EXPECT_EQ(KindOf(c.walls.w[0].hkl), "110");
      EXPECT_EQ(KindOf(c.walls.w[1].hkl), "110");
      EXPECT_EQ(c.walls.w[0].neutral + c.walls.w[1].neutral, 1);
    }
  }
}

TEST(DomainPairs, RhombohedralFerroelectricAsFousekAndJanovec) {
  // m-3m > 3m: 28 pairs; 4 at 180 degrees, 12 at 71 degrees (walls of the
  // {100} and {110} kinds, the neutral one of the {110} kind), 12 at 109
  // degrees ({100} and {110}, the neutral one of the {100} kind).
  const DescentReport report = Report("m-3m", "3m");
  const DomainPairsReport& r = PairsOf(report);
  EXPECT_EQ(r.pairs, 28u);
  ASSERT_EQ(r.classes.size(), 3u);
  const double a71 = std::acos(1.0 / 3) * 180 / std::numbers::pi, a109 = 180 - a71;
  for (const DomainPairClass& c : r.classes) {
    ASSERT_TRUE(c.polarization_angle.has_value());
    const double angle = *c.polarization_angle;
    if (std::abs(angle - 180) < 1e-9) {
      EXPECT_EQ(c.pairs, 4u);
      EXPECT_TRUE(c.walls.any);
      // The coset holds -1 and the twofold rotations normal to [111]: one
      // of those represents the twin law.
      EXPECT_NE(std::find(c.twinning.begin(), c.twinning.end(), "-1"), c.twinning.end());
      EXPECT_EQ(c.twin_law, "2 [1-10]");
      continue;
    }
    EXPECT_EQ(c.pairs, 12u);
    ASSERT_EQ(c.walls.w.size(), 2u) << angle;
    std::set<std::string> kinds;
    std::string neutral;
    for (const WallPlane& w : c.walls.w) {
      kinds.insert(KindOf(w.hkl));
      if (w.neutral) neutral += KindOf(w.hkl);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"100", "110"})) << angle;
    if (std::abs(angle - a71) < 1e-9)
      EXPECT_EQ(neutral, "110");
    else if (std::abs(angle - a109) < 1e-9)
      EXPECT_EQ(neutral, "100");
    else
      ADD_FAILURE() << "angle " << angle;
  }
}

TEST(DomainPairs, SecondaryFerroicsOfQuartzAndChromia) {
  // Quartz's Dauphine twins, 622 > 32: two states that differ in the
  // piezoelectric d11 and the compliance s14 only (Newnham 1974).
  const DescentReport quartz = Report("622", "32");
  ASSERT_EQ(quartz.pairs->classes.size(), 1u);
  const DomainPairClass& q = quartz.pairs->classes.front();
  EXPECT_FALSE(q.ferroelastic);
  EXPECT_FALSE(q.ferroelectric);
  EXPECT_EQ(std::set<std::string>(q.secondary.begin(), q.secondary.end()),
            (std::set<std::string>{"ferroelastoelectric", "ferrobielastic"}));
  EXPECT_EQ(quartz.pairs->secondary.size(), 2u);
  // Cr2O3, -3m1' > -3'm': the 180-degree antiferromagnetic domains differ in
  // the magnetoelectric tensor alone.
  const DescentReport chromia =
      MakeDescentReport(ParseGroupArgument({"-3m1'"}), {"-3'm'"}, {}, SubgroupChoice::kFirst, true);
  ASSERT_EQ(chromia.pairs->classes.size(), 1u);
  const DomainPairClass& c = chromia.pairs->classes.front();
  EXPECT_FALSE(c.ferromagnetic);
  EXPECT_EQ(c.secondary, (std::vector<std::string>{"ferromagnetoelectric"}));
  // Time reversal and the inversion both map one onto the other.
  EXPECT_NE(std::find(c.twinning.begin(), c.twinning.end(), "1'"), c.twinning.end());
  EXPECT_NE(std::find(c.twinning.begin(), c.twinning.end(), "-1"), c.twinning.end());
}

TEST(DomainPairs, SecondaryFerroicOfIndexTwoSpeciesFromTheFreeComponents) {
  // For F of index 2 the two states differ in a tensor exactly when F
  // allows it more free components than G.
  std::size_t checked = 0;
  for (const Descent& d : AllSpecies()) {
    if (d.states.size() != 2) continue;
    const DomainPairsReport r = MakeDomainPairs(d.table, d.states, {});
    ASSERT_EQ(r.classes.size(), 1u);
    const DomainPairClass& c = r.classes.front();
    const PointGroup f = SubgroupOf(d.table, d.f);
    const auto more = [&](const TensorType& t) {
      return SolveTensorForm(t, f).free.size() > SolveTensorForm(t, d.table.group).free.size();
    };
    EXPECT_EQ(c.ferroelectric, more(PolarizationType()));
    EXPECT_EQ(c.ferroelastic, more(StrainType()));
    if (c.ferroelectric || c.ferroelastic) {
      EXPECT_TRUE(c.secondary.empty());
      continue;
    }
    for (const SecondaryFerroic& s : SecondaryFerroics(false)) {
      const bool listed = std::find(c.secondary.begin(), c.secondary.end(), s.ferroic) != c.secondary.end();
      EXPECT_EQ(listed, more(s.type)) << d.table.group.symbol << " " << s.ferroic;
    }
    ++checked;
  }
  EXPECT_GT(checked, 5u);
}

TEST(DomainPairs, MagneticPairsOfIron) {
  // m-3m1' > 4/mm'm': 6 states, 15 pairs: 3 with reversed moments (time
  // reversal the twin law, the same strain) and 12 at 90 degrees.
  const DescentReport r =
      MakeDescentReport(ParseGroupArgument({"m-3m1'"}), {"4/mm'm'"}, {}, SubgroupChoice::kFirst, true);
  EXPECT_EQ(r.pairs->pairs, 15u);
  ASSERT_EQ(r.pairs->classes.size(), 2u);
  std::size_t reversed = 0;
  for (const DomainPairClass& c : r.pairs->classes) {
    EXPECT_TRUE(c.ferromagnetic);
    EXPECT_TRUE(c.walls.magnetic);
    EXPECT_TRUE(c.walls.polarization_same);  // no polarization: every wall electrically neutral
    if (!c.ferroelastic) {
      // M and -M: dM = -2M along [001], so the walls containing [001] are
      // the magnetically neutral ones.
      reversed = c.pairs;
      EXPECT_TRUE(c.walls.any);
      EXPECT_EQ(c.magnetization_angle, 180);
      EXPECT_FALSE(c.walls.magnetic_neutral_any);
      EXPECT_EQ(c.walls.magnetic_neutral_containing, "[001]");
    } else {
      // The twin law 2[01-1] takes M = (0, 0, 1) to (0, -1, 0) (by hand:
      // 2 (a.M) a/|a|^2 - M with a = (0, 1, -1)): dM = (0, -1, -1) lies in
      // (01-1) and not in (011), whose normal dM . n = -2.
      EXPECT_EQ(c.pairs, 12u);
      EXPECT_EQ(c.twin_law, "2 [01-1]");
      ASSERT_TRUE(c.magnetization_angle);
      EXPECT_NEAR(*c.magnetization_angle, 90, 1e-12);
      ASSERT_EQ(c.walls.w.size(), 2u);
      for (const WallPlane& w : c.walls.w) EXPECT_EQ(w.magnetically_neutral, w.hkl == (Row3i{0, 1, -1})) << PlaneLabel(w.hkl);
    }
  }
  EXPECT_EQ(reversed, 3u);
}
