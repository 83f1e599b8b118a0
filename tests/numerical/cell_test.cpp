// Directions and planes as written, cells with angles and their Cartesian
// frame, and directions read back as indices: checked against an own
// orthogonalization of the cell (x along a, z along c*) turned into the
// frame's rule, and a full-index Young's modulus of diopside.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "groups/pointgroup.hpp"
#include "numerical/cell.hpp"
#include "numerical/elastic.hpp"
#include "numerical/frame.hpp"
#include "numerical/linalg.hpp"
#include "numerical/reading.hpp"
#include "tests/support/errors.hpp"

using namespace ombrivax;

using ombrivax::test::ErrorOf;

namespace {

double Rad(double degrees) { return degrees * std::numbers::pi / 180; }

// The cell's axes in the other usual orthogonalization: a along x, b in the
// xy plane, c completing them (c* along z).
std::array<Vector3, 3> OtherAxes(const Cell& cell) {
  const double a = cell.lengths[0], b = cell.lengths[1], c = cell.lengths[2];
  const double ca = std::cos(Rad(cell.angles[0])), cb = std::cos(Rad(cell.angles[1])), cg = std::cos(Rad(cell.angles[2]));
  const double sg = std::sin(Rad(cell.angles[2]));
  const double cy = c * (ca - cb * cg) / sg;
  return {Vector3{a, 0, 0}, Vector3{b * cg, b * sg, 0}, Vector3{c * cb, cy, std::sqrt(c * c - c * c * cb * cb - cy * cy)}};
}

// The same axes in the frame of the rule: z along c, y along c x a (b*),
// x = y x z; each axis's components are its projections on them.
std::array<Vector3, 3> RuleAxes(const Cell& cell) {
  const auto [a, b, c] = OtherAxes(cell);
  const Vector3 ez = Normalized(c), ey = Normalized(Cross(c, a)), ex = Cross(ey, ez);
  std::array<Vector3, 3> out{};
  const Vector3 axes[3] = {a, b, c};
  for (std::size_t k = 0; k < 3; ++k) out[k] = {Dot(axes[k], ex), Dot(axes[k], ey), Dot(axes[k], ez)};
  return out;
}

Lattice GroupCell(const char* group, const Cell& cell) {
  Lattice l = GroupLattice(GeneratePointGroup(GetPointGroup(group)));
  l.lengths = cell.lengths;
  l.angles = cell.angles;
  return l;
}

void ExpectNear(const Vector3& a, const Vector3& b, double tol, const std::string& what) {
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], tol) << what << " component " << k;
}

}  // namespace

TEST(WrittenDirection, BracketsSayWhatTheIndicesAre) {
  const struct {
    const char* text;
    Written kind;
    bool form;
    std::vector<double> indices;
  } cases[] = {
      {"1,1,0", Written::kCartesian, false, {1, 1, 0}},
      {" 0.5 -0.25 1 ", Written::kCartesian, false, {0.5, -0.25, 1}},
      {"[1-10]", Written::kDirection, false, {1, -1, 0}},
      {"[2-1-10]", Written::kDirection, false, {2, -1, -1, 0}},
      {"[1,0,12]", Written::kDirection, false, {1, 0, 12}},
      {"<111>", Written::kDirection, true, {1, 1, 1}},
      {"(10-11)", Written::kPlane, false, {1, 0, -1, 1}},
      {"{110}", Written::kPlane, true, {1, 1, 0}},
  };
  for (const auto& c : cases) {
    const CrystalDirection d = ReadWritten(c.text);
    EXPECT_EQ(d.kind, c.kind) << c.text;
    EXPECT_EQ(d.form, c.form) << c.text;
    EXPECT_EQ(d.indices, c.indices) << c.text;
    EXPECT_EQ(d.text, c.text);
  }
  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"110", "\"110\" has no brackets and no commas: write [110] for the crystal's direction, (110) for its plane, or "
              "numbers x,y,z with commas for a Cartesian direction"},
      {"[110)", "\"[110)\" is not a direction or a plane: write x,y,z (Cartesian), [uvw] or <uvw> (the crystal's axes), "
                "(hkl) or {hkl} (a plane)"},
      {"1,1,[0]", "\"1,1,[0]\" is not a direction or a plane: write x,y,z (Cartesian), [uvw] or <uvw> (the crystal's "
                  "axes), (hkl) or {hkl} (a plane)"},
      {"1,1,-2,0", "the Cartesian direction \"1,1,-2,0\" has 4 numbers: give three, x,y,z (four indices are a hexagonal "
                   "direction, [uvtw], or plane, (hkil))"},
      {"[000]", "the direction \"000\" is zero: it points nowhere"},
  };
  for (const auto& b : bad) EXPECT_EQ(ErrorOf([&] { ReadWritten(b.text); }), b.message) << b.text;
}

// Bare numbers are Cartesian in every lattice; brackets are the cell's axes.
TEST(WrittenDirection, NoLatticeChangesBareNumbers) {
  const Lattice lattices[] = {Lattice{}, GroupLattice(GeneratePointGroup(GetPointGroup("-3m"))),
                              GroupCell("2/m", {{9.746, 8.899, 5.251}, {90, 105.63, 90}})};
  for (const Lattice& l : lattices) {
    ExpectNear(CartesianDirection(ReadWritten("1,1,0"), l), Normalized({1, 1, 0}), 1e-15, "1,1,0");
    ExpectNear(CartesianPlaneNormal(ReadWritten("0,3,4"), l), {0, 0.6, 0.8}, 1e-15, "0,3,4");
  }
  // [110] of hexagonal axes is a + b, 60 degrees from x.
  ExpectNear(CartesianDirection(ReadWritten("[110]"), lattices[1]), {0.5, std::sqrt(3.0) / 2, 0}, 1e-15, "[110]");
}

// The frame of each cell against the own orthogonalization turned into the
// rule: the same axes, whatever the family.
TEST(CellFrame, FollowsOneRuleForEveryFamily) {
  const Cell cells[] = {
      {{5.43, 5.43, 5.43}, {90, 90, 90}},         // cubic
      {{4.59, 4.59, 2.96}, {90, 90, 90}},         // tetragonal
      {{4.913, 4.913, 5.405}, {90, 90, 120}},     // hexagonal axes
      {{5.44, 7.64, 5.37}, {90, 90, 90}},         // orthorhombic
      {{9.746, 8.899, 5.251}, {90, 105.63, 90}},  // monoclinic, unique axis b
      {{5.1, 6.2, 7.3}, {90, 90, 101}},           // monoclinic, unique axis c
      {{7.16, 7.69, 5.46}, {94.3, 116.6, 87.7}},  // triclinic
  };
  for (const Cell& cell : cells) {
    const std::string what = CellText(cell);
    const RealMatrix3 basis = CellBasis(cell);
    const std::array<Vector3, 3> expected = RuleAxes(cell);
    for (std::size_t k = 0; k < 3; ++k) ExpectNear(Column(basis, k), expected[k], 1e-12, what + " axis " + std::to_string(k));
    EXPECT_GT(Determinant3(basis), 0) << what;
  }
  EXPECT_EQ(ErrorOf([] { CellBasis({{1, 1, 1}, {100, 100, 170}}); }),
            "the cell 1,1,1,100,100,170 has angles that close no cell: each must be less than the sum of the other two, "
            "and the three less than 360 degrees");
}

// Diopside (2/m, unique axis b): Young's modulus along the real a and c axes,
// the directions from the own orthogonalization and s_ijkl n_i n_j n_k n_l
// over all 81 index tuples. Stiffness: Sang, Vanpeteghem, Sinogeikin and
// Bass, Am. Mineral. 96, 224 (2011), in the frame x along a*, y along b, z
// along c; cell: a = 9.746, b = 8.899, c = 5.251 Angstrom, beta = 105.63.
TEST(CellFrame, MonoclinicYoungsModulusAlongTheRealAxes) {
  Matrix6 c{};
  const struct {
    int i, j;
    double value;
  } entries[] = {{1, 1, 229.0}, {2, 2, 179.0}, {3, 3, 242.5}, {4, 4, 78.9}, {5, 5, 68.1}, {6, 6, 78.2}, {1, 2, 78.0},
                 {1, 3, 69.8},  {2, 3, 58.0},  {1, 5, 9.9},   {2, 5, 6.1},  {3, 5, 40.9}, {4, 6, 6.6}};
  for (const auto& e : entries) c[e.i - 1][e.j - 1] = c[e.j - 1][e.i - 1] = e.value;
  Matrix6 s{};
  ASSERT_TRUE(Invert(c, s));
  // s_ijkl from S_IJ: S_IJ = s_ijkl times 2 for each of I, J beyond 3.
  const int voigt[3][3] = {{0, 5, 4}, {5, 1, 3}, {4, 3, 2}};
  const auto full = [&](int i, int j, int k, int l) {
    const int I = voigt[i][j], J = voigt[k][l];
    return s[I][J] / ((I >= 3 ? 2 : 1) * (J >= 3 ? 2 : 1));
  };
  const auto young = [&](const Vector3& v) {
    const Vector3 n = Normalized(v);
    double sum = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
          for (int l = 0; l < 3; ++l) sum += full(i, j, k, l) * n[i] * n[j] * n[k] * n[l];
    return 1 / sum;
  };
  const Cell cell{{9.746, 8.899, 5.251}, {90, 105.63, 90}};
  const Lattice lattice = GroupCell("2/m", cell);
  const std::array<Vector3, 3> axes = RuleAxes(cell);
  const struct {
    const char* direction;
    Vector3 expected;
  } cases[] = {{"[100]", axes[0]}, {"[001]", axes[2]}, {"[010]", axes[1]}, {"[101]", {axes[0][0] + axes[2][0], 0, axes[0][2] + axes[2][2]}}};
  for (const auto& k : cases) {
    const Vector3 n = CartesianDirection(ReadWritten(k.direction), lattice);
    ExpectNear(n, Normalized(k.expected), 1e-12, k.direction);
    EXPECT_NEAR(YoungModulus(s, n), young(k.expected), 1e-9) << k.direction;
  }
  // The real a axis is 15.63 degrees from x (a*): E differs by 5.6 %.
  const double along_a = young(axes[0]), along_x = young({1, 0, 0});
  EXPECT_NEAR(along_a, 175.731, 5e-4);
  EXPECT_NEAR(along_x, 186.145, 5e-4);
  // Without the cell, [100] is refused and [010], [001] are taken.
  const Lattice bare = GroupLattice(GeneratePointGroup(GetPointGroup("2/m")));
  EXPECT_EQ(ErrorOf([&] { CartesianDirection(ReadWritten("[100]"), bare); }),
            "the direction \"[100]\" of a monoclinic crystal depends on its cell's lengths and angles: give them with "
            "<cell> a,b,c,alpha,beta,gamma");
  ExpectNear(CartesianDirection(ReadWritten("[001]"), bare), {0, 0, 1}, 0, "[001]");
  ExpectNear(CartesianPlaneNormal(ReadWritten("(100)"), bare), {1, 0, 0}, 0, "(100)");
}

TEST(CellFrame, CellsMustBeOfTheGroupsAxes) {
  const struct {
    const char* group;
    Cell cell;
    bool angles;
    const char* message;
  } cases[] = {
      {"2/m", {{5, 6, 7}, {90, 90, 100}}, true,
       "<cell> 5,6,7,90,90,100 is not a cell of the group's monoclinic axes: its 2-fold axis is along b (the standard "
       "setting, unique axis b: alpha = gamma = 90) or along the cell axis it is given along"},
      {"6/mmm", {{3, 3, 5}, {90, 90, 90}}, true,
       "<cell> 3,3,5,90,90,90 is not a cell of the group's hexagonal axes: alpha = beta = 90, gamma = 120 (hexagonal "
       "axes)"},
      {"mmm", {{3, 4, 5}, {90, 95, 90}}, true,
       "<cell> 3,4,5,90,95,90 is not a cell of the group's orthorhombic axes: alpha = beta = gamma = 90"},
      {"-1", {{3, 4, 5}, {0, 0, 0}}, false,
       "<cell> 3,4,5: a triclinic cell needs its angles too: give <cell> a,b,c,alpha,beta,gamma"},
  };
  for (const auto& k : cases) {
    Lattice l = GroupCell(k.group, k.cell);
    if (!k.angles) l.angles = {0, 0, 0};
    EXPECT_EQ(ErrorOf([&] { CheckLattice(l); }), k.message) << k.group;
  }
  // A 2-fold axis along z takes a cell with unique axis c.
  Lattice c_unique = GroupLattice(GeneratePointGroup(std::vector<std::string>{"[001]=>2+", "[000]=>1-"}));
  c_unique.lengths = {5, 6, 7};
  c_unique.angles = {90, 90, 100};
  EXPECT_EQ(ErrorOf([&] { CheckLattice(c_unique); }), "(no error)");
}

// Directions read back: the indices of a direction made from them, four in
// hexagonal axes; irrational ones with the nearest small indices; and where
// the family's free lengths change the indices, that a cell is needed.
TEST(CrystalReading, IndicesOfDirectionsAndPlanes) {
  const Lattice hex = GroupLattice(GeneratePointGroup(GetPointGroup("6/mmm")));
  const Lattice hex_cell = GroupCell("6/mmm", {{3.21, 3.21, 5.21}, {90, 90, 120}});
  const Lattice diopside = GroupCell("2/m", {{9.746, 8.899, 5.251}, {90, 105.63, 90}});
  const Lattice cubic = GroupLattice(GeneratePointGroup(GetPointGroup("m-3m")));
  // c/a = 12800: [1,0,11] lies 5e-7 rad from [1,0,12], within the 1e-6 of
  // a refined direction, so the nearest indices are read, not the first.
  const Lattice needle = GroupCell("2/m", {{4, 8.899, 51251}, {90, 125.63, 90}});
  const struct {
    const char* written;
    const Lattice& lattice;
    CrystalReading::State state;
    std::vector<long> indices, four;
  } cases[] = {
      {"[100]", hex, CrystalReading::kIndices, {1, 0, 0}, {2, -1, -1, 0}},
      {"[2-1-10]", hex, CrystalReading::kIndices, {1, 0, 0}, {2, -1, -1, 0}},
      {"[120]", hex, CrystalReading::kIndices, {1, 2, 0}, {0, 1, -1, 0}},
      {"[0001]", hex, CrystalReading::kIndices, {0, 0, 1}, {0, 0, 0, 1}},
      {"[101]", hex_cell, CrystalReading::kIndices, {1, 0, 1}, {2, -1, -1, 3}},
      {"(10-11)", hex_cell, CrystalReading::kIndices, {1, 0, 1}, {1, 0, -1, 1}},
      {"[10-3]", diopside, CrystalReading::kIndices, {1, 0, -3}, {}},
      {"(201)", diopside, CrystalReading::kIndices, {2, 0, 1}, {}},
      {"[1,2,12]", cubic, CrystalReading::kIndices, {1, 2, 12}, {}},
      {"[1,0,12]", needle, CrystalReading::kIndices, {1, 0, 12}, {}},
      {"1,0,0", Lattice{}, CrystalReading::kNone, {}, {}},
  };
  for (const auto& k : cases) {
    const CrystalDirection d = ReadWritten(k.written);
    const bool plane = d.kind == Written::kPlane;
    const Vector3 n = plane ? CartesianPlaneNormal(d, k.lattice) : CartesianDirection(d, k.lattice);
    const CrystalReading r = ReadInAxes(n, k.lattice, plane);
    EXPECT_EQ(r.state, k.state) << k.written;
    if (r.state != CrystalReading::kIndices) continue;
    EXPECT_EQ(r.indices.indices, k.indices) << k.written;
    EXPECT_EQ(r.indices.hexagonal, k.four) << k.written;
    EXPECT_LT(r.indices.angle, 1e-9) << k.written;
  }
  // [101] of a cell with c/a = 1.62 has other indices for another c/a.
  EXPECT_EQ(ReadInAxes(CartesianDirection(ReadWritten("[101]"), hex_cell), hex).state, CrystalReading::kNeedsCell);
  // x of diopside's frame is a*: irrational in its cell axes, and [201]
  // (2a + c, nearly normal to c there) lies 0.00188 degrees from it.
  const CrystalReading x = ReadInAxes({1, 0, 0}, diopside);
  EXPECT_EQ(x.state, CrystalReading::kIrrational);
  EXPECT_EQ(x.indices.indices, (std::vector<long>{2, 0, 1}));
  const Vector3 v = CartesianDirection(ReadWritten("[201]"), diopside);
  EXPECT_NEAR(x.indices.angle, std::acos(v[0]) * 180 / std::numbers::pi, 1e-9);
  EXPECT_EQ(IndicesText({2, -1, -1, 0}, false), "[2-1-10]");
  EXPECT_EQ(IndicesText({1, 0, -12}, true), "(1,0,-12)");
}
