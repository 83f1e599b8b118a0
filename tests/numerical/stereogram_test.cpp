// The stereograms' geometry against the operation matrices, read a second
// way: each axis from Rodrigues' formula rather than from the description of
// the operation, the elements counted from determinant and trace, and the
// counts of symmetry elements that International Tables, Vol. A, Table
// 10.1.2.2, print for a few classes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/support/cartesian.hpp"
#include "numerical/descentstereogram.hpp"
#include "core/error.hpp"
#include "magnetic/groupargument.hpp"
#include "magnetic/magneticgroup.hpp"
#include "tests/support/errors.hpp"
#include "numerical/stereogram.hpp"

using namespace ombrivax;

using ombrivax::test::ErrorOf;
using ombrivax::test::Real;

namespace {

// The axis of a rotation P by angle t: P + P^T - (tr P - 1) I = 2 (1 - cos t) a a^T,
// whose largest column is along a.
Vector3 RotationAxis(const RealMatrix3& p) {
  const double tr = p[0][0] + p[1][1] + p[2][2];
  Vector3 best{};
  for (int j = 0; j < 3; ++j) {
    Vector3 col{};
    for (int i = 0; i < 3; ++i) col[i] = p[i][j] + p[j][i] - (i == j ? tr - 1 : 0);
    if (Norm(col) > Norm(best)) best = col;
  }
  return Normalized(best);
}

bool SameLine(const Vector3& a, const Vector3& b) { return std::abs(std::abs(Dot(a, b)) - 1) < 1e-9; }

// What the elements of a stereogram must be, from the matrices: per axis
// line the rotations' orders and the rotoinversions on it, named by the
// highest; mirrors by det -1 and trace 1; the centre by det -1 and trace -3.
std::map<std::string, int> ExpectedElements(const PointGroup& g) {
  struct Line {
    Vector3 axis;
    std::map<int, bool> proper, improper;  // order of R or -R -> present
  };
  std::vector<Line> lines;
  std::map<std::string, int> count;
  for (const Matrix3i& m : g.operations) {
    const RealMatrix3 r = Real(m, g.hexagonal);
    const int det = Determinant(m);
    RealMatrix3 p = r;
    for (auto& row : p)
      for (double& x : row) x *= det;
    const double tr = p[0][0] + p[1][1] + p[2][2];
    if (tr > 2.999) {
      if (det == -1) ++count["inversion"];
      continue;
    }
    const int order = tr < -0.999 ? 2 : tr < 0.001 ? 3 : tr < 1.001 ? 4 : 6;
    if (det == -1 && order == 2) ++count["mirror"];
    const Vector3 axis = RotationAxis(p);
    Line* line = nullptr;
    for (Line& l : lines)
      if (SameLine(l.axis, axis)) line = &l;
    if (!line) line = &lines.emplace_back(Line{axis, {}, {}});
    (det == 1 ? line->proper : line->improper)[order] = true;
  }
  for (Line& l : lines) {
    if (l.proper[6]) ++count["axis-6"];
    else if (l.improper[6]) ++count["rotoinversion-6"];
    else if (l.proper[4]) ++count["axis-4"];
    else if (l.improper[4]) ++count["rotoinversion-4"];
    else if (l.improper[3]) ++count["rotoinversion-3"];
    else if (l.proper[3]) ++count["axis-3"];
    else if (l.proper[2]) ++count["axis-2"];
  }
  return count;
}

std::map<std::string, int> Elements(const StereogramReport& r) {
  std::map<std::string, int> count;
  for (const StereogramElement& e : r.elements) ++count[StereogramElementName(e.kind)];
  return count;
}

}  // namespace

TEST(Stereogram, EveryClassInEverySettingAgreesWithItsMatrices) {
  std::vector<const char*> symbols;
  for (const PointGroupSymbol& s : PointGroupList) symbols.push_back(s.symbol);
  for (const PointGroupSymbol& s : PointGroupOrientationList) symbols.push_back(s.symbol);
  for (const char* symbol : symbols) {
    const GroupArgument group = ParseGroupArgument({symbol});
    const PointGroup& g = group.group.group;
    const StereogramReport r = MakeStereogram(group);
    EXPECT_EQ(Elements(r), ExpectedElements(g)) << symbol;
    ASSERT_EQ(r.positions.size(), g.operations.size()) << symbol;
    const Vector3 p0 = GeneralPoint();
    for (std::size_t i = 0; i < g.operations.size(); ++i) {
      const RealMatrix3 m = Real(g.operations[i], g.hexagonal);
      Vector3 q{};
      for (int a = 0; a < 3; ++a) q[a] = m[a][0] * p0[0] + m[a][1] * p0[1] + m[a][2] * p0[2];
      const StereogramPosition& p = r.positions[i];
      // The stereographic projection from the opposite pole.
      const double s = 1 / (1 + std::abs(q[2]));
      EXPECT_NEAR(p.point.x, q[0] * s, 1e-12) << symbol << " " << i;
      EXPECT_NEAR(p.point.y, q[1] * s, 1e-12) << symbol << " " << i;
      EXPECT_EQ(p.point.upper, q[2] > 0) << symbol << " " << i;
      EXPECT_LE(std::hypot(p.point.x, p.point.y), 1 + 1e-12);
    }
    // The general point lies on no element: its |G| images are distinct.
    for (std::size_t i = 0; i < r.positions.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_GT(Norm({r.positions[i].point.direction[0] - r.positions[j].point.direction[0],
                        r.positions[i].point.direction[1] - r.positions[j].point.direction[1],
                        r.positions[i].point.direction[2] - r.positions[j].point.direction[2]}),
                  0.05)
            << symbol;
    bool z_mirror = false;
    for (const Matrix3i& m : g.operations) {
      const RealMatrix3 c = Real(m, g.hexagonal);
      z_mirror = z_mirror || (Determinant(m) == -1 && Trace(m) == 1 && std::abs(c[2][2] + 1) < 1e-9);
    }
    EXPECT_EQ(r.z_mirror, z_mirror) << symbol;
  }
}

TEST(Stereogram, CountsOfElementsAsTheTablesPrintThem) {
  const struct {
    const char* group;
    std::map<std::string, int> elements;
  } cases[] = {
      {"m-3m", {{"axis-4", 3}, {"rotoinversion-3", 4}, {"axis-2", 6}, {"mirror", 9}, {"inversion", 1}}},
      {"-43m", {{"rotoinversion-4", 3}, {"axis-3", 4}, {"mirror", 6}}},
      {"m-3", {{"axis-2", 3}, {"rotoinversion-3", 4}, {"mirror", 3}, {"inversion", 1}}},
      {"6/mmm", {{"axis-6", 1}, {"axis-2", 6}, {"mirror", 7}, {"inversion", 1}}},
      {"-6m2", {{"rotoinversion-6", 1}, {"axis-2", 3}, {"mirror", 4}}},
      {"-3m", {{"rotoinversion-3", 1}, {"axis-2", 3}, {"mirror", 3}, {"inversion", 1}}},
      {"-42m", {{"rotoinversion-4", 1}, {"axis-2", 2}, {"mirror", 2}}},
      {"4/m", {{"axis-4", 1}, {"mirror", 1}, {"inversion", 1}}},
      {"-1", {{"inversion", 1}}},
      {"1", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Elements(MakeStereogram(ParseGroupArgument({c.group}))), c.elements) << c.group;
  // A 2-, 4- or 6-fold axis with a mirror perpendicular carries the centre.
  int centred = 0;
  for (const StereogramElement& e : MakeStereogram(ParseGroupArgument({"mmm"})).elements)
    centred += e.kind == StereogramElementKind::kAxis2 && e.centre;
  EXPECT_EQ(centred, 3);
  for (const StereogramElement& e : MakeStereogram(ParseGroupArgument({"222"})).elements) EXPECT_FALSE(e.centre);
}

TEST(Stereogram, MagneticGroupsMarkTimeReversal) {
  for (const MagneticPointGroup& type : MagneticGroupTypes()) {
    if (type.symbol.empty()) continue;
    const GroupArgument group = ParseGroupArgument({type.symbol});
    const StereogramReport r = MakeStereogram(group);
    ASSERT_EQ(r.positions.size(), type.Order()) << type.symbol;
    std::size_t reversed = 0;
    for (const StereogramPosition& p : r.positions) reversed += p.time_reversed;
    // Half of the operations of a grey or black-and-white group carry time reversal.
    EXPECT_EQ(reversed, type.kind == MagneticKind::kOrdinary ? 0 : type.Order() / 2) << type.symbol;
    EXPECT_EQ(r.grey, type.kind == MagneticKind::kGrey) << type.symbol;
    // Each element is primed as its operation is.
    for (const StereogramElement& e : r.elements) {
      if (e.kind != StereogramElementKind::kMirror) continue;
      bool primed = false;
      const MagneticPointGroup& parsed = group.group;
      for (std::size_t i = 0; i < parsed.group.operations.size(); ++i) {
        const Matrix3i& m = parsed.group.operations[i];
        if (Determinant(m) != -1 || Trace(m) != 1) continue;
        const RealMatrix3 c = Real(m, parsed.group.hexagonal);
        RealMatrix3 p = c;
        for (auto& row : p)
          for (double& x : row) x = -x;
        if (SameLine(RotationAxis(p), e.pole.direction)) primed = parsed.Primed(i);
      }
      EXPECT_EQ(e.primed, primed) << type.symbol;
    }
  }
  const StereogramReport m = MakeStereogram(ParseGroupArgument({"4'/mm'm"}));
  int primed_mirrors = 0;
  for (const StereogramElement& e : m.elements) primed_mirrors += e.kind == StereogramElementKind::kMirror && e.primed;
  EXPECT_EQ(primed_mirrors, 2);  // m' normal to [100] and [010]
}

TEST(Stereogram, PolesOfAFormAreTheImagesUnderTheGroup) {
  const GroupArgument cubic = ParseGroupArgument({"m-3m"});
  StereogramReport r = MakeStereogram(cubic);
  Lattice lattice;
  lattice.family = LatticeFamily::kCubic;
  AddPoles(r, cubic, lattice, {{1, 1, 0}, true, true});
  EXPECT_EQ(r.poles.size(), 12u);  // {110}: 12 plane normals
  AddPoles(r, cubic, lattice, {{1, 1, 1}, false, true});
  EXPECT_EQ(r.poles.size(), 20u);  // <111>: 8 more
  const GroupArgument hexagonal = ParseGroupArgument({"6/mmm"});
  StereogramReport h = MakeStereogram(hexagonal);
  lattice.family = LatticeFamily::kHexagonal;
  AddPoles(h, hexagonal, lattice, {{1, 0, 0}, true, false});
  ASSERT_EQ(h.poles.size(), 1u);
  // The normal of (100) in hexagonal axes is a*, 30 degrees from a.
  EXPECT_NEAR(std::atan2(h.poles[0].point.y, h.poles[0].point.x) * 180 / std::acos(-1.0), 30, 1e-9);
  EXPECT_EQ(h.poles[0].label, "(100)");
  // Bare numbers are a Cartesian pole: 1,1,0 is 45 degrees from a, where
  // [110] is 60; its form under 6/mmm, off every mirror but the horizontal
  // one, has 24/2 poles, labelled by their Cartesian numbers.
  const double degrees = 180 / std::acos(-1.0);
  StereogramReport c = MakeStereogram(hexagonal);
  AddPoles(c, hexagonal, lattice, ParsePole("1,1,0", false, lattice));
  AddPoles(c, hexagonal, lattice, ParsePole("[110]", false, lattice));
  ASSERT_EQ(c.poles.size(), 2u);
  EXPECT_EQ(c.poles[0].label, "1,1,0");
  EXPECT_NEAR(std::atan2(c.poles[0].point.y, c.poles[0].point.x) * degrees, 45, 1e-9);
  EXPECT_NEAR(std::atan2(c.poles[1].point.y, c.poles[1].point.x) * degrees, 60, 1e-9);
  StereogramReport f = MakeStereogram(hexagonal);
  AddPoles(f, hexagonal, lattice, ParsePole("1,1,0", true, lattice));
  EXPECT_EQ(f.poles.size(), 12u);
}

TEST(AssembleStereogram, DrawsTheDescentAndThePolesInTheGroupsLattice) {
  StereogramRequest cubic;
  cubic.subgroup = {"4mm"};
  cubic.pair = 3;
  cubic.poles = {"[001]"};
  cubic.forms = {"{110}"};
  const StereogramReport r = AssembleStereogram(ParseGroupArgument({"m-3m"}), cubic);
  EXPECT_TRUE(r.subgroup);
  EXPECT_EQ(r.pair, "{S1, S3}");
  EXPECT_EQ(r.poles.size(), 13u);  // [001] and the 12 normals of {110}
  // In mmm with a = 1, b = 2 the normal of (110) is a* + b* = (1, 1/2, 0):
  // atan(1/2) = 26.565 degrees from a; the lengths are needed for it.
  StereogramRequest orthorhombic;
  orthorhombic.poles = {"(110)"};
  EXPECT_THROW(AssembleStereogram(ParseGroupArgument({"mmm"}), orthorhombic), Error);
  orthorhombic.lengths = {1, 2, 3};
  const StereogramReport o = AssembleStereogram(ParseGroupArgument({"mmm"}), orthorhombic);
  ASSERT_EQ(o.poles.size(), 1u);
  EXPECT_NEAR(std::atan2(o.poles[0].point.y, o.poles[0].point.x) * 180 / std::acos(-1.0), 26.5650512, 1e-6);
}

TEST(AssembleStereogram, RefusesPairsBeyondTheStatesAndPolesBeyondItsCaps) {
  // m-3m > 4/mmm has 3 domain states: j runs to 3.
  StereogramRequest pair;
  pair.subgroup = {"4/mmm"};
  pair.pair = 48;
  EXPECT_EQ(ErrorOf([&] { AssembleStereogram(ParseGroupArgument({"m-3m"}), pair); }),
            "the descent has 3 domain states, S1 to S3: {S1, S48} is no pair of them; the pairs that show a class "
            "have j = 2");
  StereogramRequest words;
  words.poles.assign(kMostPoleWords + 1, "[001]");
  EXPECT_EQ(ErrorOf([&] { AssembleStereogram(ParseGroupArgument({"m-3m"}), words); }),
            "the stereogram is given 101 poles and forms; it takes 100 at most");
  // 21 forms {h23} of m-3m, each of 48 poles, come to 1008.
  StereogramRequest forms;
  for (int h = 4; h < 25; ++h) forms.forms.push_back(std::string("{").append(std::to_string(h)).append(",2,3}"));
  EXPECT_EQ(ErrorOf([&] { AssembleStereogram(ParseGroupArgument({"m-3m"}), forms); }),
            "the poles and forms of the stereogram come to more than 1000 poles, which it draws at most");
  forms.forms.pop_back();
  EXPECT_EQ(AssembleStereogram(ParseGroupArgument({"m-3m"}), forms).poles.size(), 960u);
  StereogramRequest cell;
  cell.lengths = {3, 4, 5};
  EXPECT_EQ(ErrorOf([&] { AssembleStereogram(ParseGroupArgument({"4mm"}), cell); }),
            "<cell> 3,4,5 is not a cell of the group's tetragonal axes, which have a = b");
}
