// Frames and turned tensors, checked against independent derivations: the
// Bond matrices against full index contraction, Euler angles against the
// product of their three turns, the turned form against the invariants of the
// turned group.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "tests/support/errors.hpp"
#include "numerical/frame.hpp"
#include "groups/pointgroup.hpp"
#include "numerical/rotate.hpp"
#include "tensors/tensor.hpp"
#include "numerical/turnedform.hpp"

using namespace ombrivax;

using ombrivax::test::ErrorOf;

namespace {

constexpr double kPi = std::numbers::pi;

void ExpectNear(const RealMatrix3& a, const RealMatrix3& b, double tol = 1e-12) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i][j], b[i][j], tol) << i << j;
}

std::vector<double> Random(std::size_t n, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<double> t(n);
  for (double& x : t) x = u(rng);
  return t;
}

// The tensor with the index symmetry of c_ijkl from any 81 numbers.
std::vector<double> ElasticSymmetric(const std::vector<double>& t) {
  Matrix6 c{};
  for (int a = 0; a < 6; ++a)
    for (int b = a; b < 6; ++b) c[a][b] = c[b][a] = t[std::size_t(a * 6 + b)];
  return StiffnessTensor(c);
}

}  // namespace

TEST(Frame, AxisAngleTurnsTheAxesByTheRightHand) {
  // Turned by 90 degrees about z, the new x is the old y: R's first row.
  ExpectNear(RotationFromAxisAngle({0, 0, 1}, 90), {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}});
  // 120 degrees about [111] permutes the axes: x' = y, y' = z, z' = x.
  ExpectNear(RotationFromAxisAngle({1, 1, 1}, 120), {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}});
  EXPECT_EQ(ErrorOf([] { RotationFromAxisAngle({0, 0, 0}, 30); }),
            "the rotation axis is zero: give a direction such as 0,0,1");
}

TEST(Frame, AnyFiniteAngleIsAWholeNumberOfTurnsFromOneUnder360) {
  // 1e308 is an integer; its remainder modulo 360 is exact (fmod), and the
  // turn by it is the turn by the remainder, not the NaN of 1e308 * pi.
  const double big = 1e308, rest = std::fmod(big, 360);
  ExpectNear(RotationFromAxisAngle({0, 0, 1}, big), RotationFromAxisAngle({0, 0, 1}, rest));
  ExpectNear(RotationFromBungeEuler(big, -big, big), RotationFromBungeEuler(rest, -rest, rest));
  ExpectNear(RotationFromAxisAngle({1, 2, 3}, 3600 + 30), RotationFromAxisAngle({1, 2, 3}, 30), 1e-12);
}

TEST(Frame, CellLengthsCountByTheirRatioAndFollowTheFamily) {
  Lattice tetragonal{LatticeFamily::kTetragonal, {3, 4, 5}, {}, {}};
  EXPECT_EQ(ErrorOf([&] { CheckLattice(tetragonal); }),
            "<cell> 3,4,5 is not a cell of the group's tetragonal axes, which have a = b");
  Lattice cubic{LatticeFamily::kCubic, {2, 2, 2.1}, {}, {}};
  EXPECT_EQ(ErrorOf([&] { CheckLattice(cubic); }),
            "<cell> 2,2,2.1 is not a cell of the group's cubic axes, which have a = b = c");
  Lattice apart{LatticeFamily::kOrthorhombic, {1e308, 1, 1}, {}, {}};
  EXPECT_EQ(ErrorOf([&] { CheckLattice(apart); }),
            "<cell> 1e+308,1,1: the cell lengths differ by a factor of 1e+308, more than the "
                                        "1e+06 a cell can have");
  // Lengths of 1e308 Angstrom overflow no product: [221] of a tetragonal
  // cell a = b = 1e308, c = 2e308 is (2, 2, 2)/|..| as for a = 1, c = 2.
  const Lattice huge{LatticeFamily::kTetragonal, {1e308, 1e308, 1.7e308}, {}, {}}, unit{LatticeFamily::kTetragonal, {1, 1, 1.7}, {}, {}};
  const CrystalDirection d = ParseDirection("[2,2,1]");
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(CartesianDirection(d, huge)[k], CartesianDirection(d, unit)[k], 1e-15);
    EXPECT_NEAR(CartesianPlaneNormal(d, huge)[k], CartesianPlaneNormal(d, unit)[k], 1e-15);
  }
  EXPECT_EQ(ErrorOf([] { ParseDirection("1e200,0,0"); }),
            "the largest entry of the direction \"1e200,0,0\" is 1e+200 in magnitude, outside the range 1e-100 to "
            "1e+100 that numeric tensors are computed in");
}

TEST(Frame, BungeEulerIsTheProductOfItsThreeTurns) {
  const double cases[][3] = {{30, 0, 0}, {0, 40, 0}, {10, 20, 30}, {200, 135, -75}, {359, 1, 181}};
  for (const auto& e : cases) {
    SCOPED_TRACE(std::to_string(e[0]) + " " + std::to_string(e[1]) + " " + std::to_string(e[2]));
    // Turning the frame about z, then the new x, then the new z: the rows of
    // the later turn are taken in the frame the earlier one made.
    const RealMatrix3 expected = Product(RotationFromAxisAngle({0, 0, 1}, e[2]),
                                      Product(RotationFromAxisAngle({1, 0, 0}, e[1]), RotationFromAxisAngle({0, 0, 1}, e[0])));
    const RealMatrix3 g = RotationFromBungeEuler(e[0], e[1], e[2]);
    ExpectNear(g, expected);
    const Orthogonality o = CheckOrthogonality(g);
    EXPECT_NEAR(o.determinant, 1, 1e-14);
    EXPECT_LT(o.deviation, 1e-14);
  }
}

TEST(Frame, RefusesMatricesThatAreNotOrthogonal) {
  const std::string m = ErrorOf([] { GetRotation({{{1, 0, 0}, {0, 2, 0}, {0, 0, 1}}}); });
  EXPECT_EQ(m, "the rotation matrix is not orthogonal: R R^T differs from the identity by up to 3 (tolerance 0.0001), "
               "and det R = 2; its rows must be the new axes as unit vectors in the old frame");
  // Four digits of 1/sqrt(2): accepted, and made orthogonal.
  const RealMatrix3 typed = {{{0.7071, 0.7071, 0}, {-0.7071, 0.7071, 0}, {0, 0, 1}}};
  const RealMatrix3 r = GetRotation(typed);
  EXPECT_LT(CheckOrthogonality(r).deviation, 1e-15);
  EXPECT_NEAR(r[0][0], std::sqrt(0.5), 1e-15);
  // Improper matrices are orthogonal too: the mirror z -> -z.
  EXPECT_NEAR(Determinant3(GetRotation({{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}})), -1, 1e-15);
  EXPECT_EQ(ErrorOf([] { GetRotation({{{NAN, 0, 0}, {0, 1, 0}, {0, 0, 1}}}); }),
            "the rotation matrix has an entry that is not a finite number");
}

TEST(Frame, AxesFromCrystalDirections) {
  const Lattice cartesian;
  const RealMatrix3 r = RotationFromAxes(ParseAxes("z=1,1,1 x=1,-1,0"), cartesian);
  const double a = 1 / std::sqrt(2.0), b = 1 / std::sqrt(6.0), c = 1 / std::sqrt(3.0);
  ExpectNear(r, {{{a, -a, 0}, {b, b, -2 * b}, {c, c, c}}});
  // In cubic axes the crystal's [111] and [1-10] are the same directions;
  // without a group or a cell, brackets have no axes to be read in.
  Lattice cubic;
  cubic.family = LatticeFamily::kCubic;
  ExpectNear(RotationFromAxes(ParseAxes("z=[111] x=[1-10]"), cubic), r);
  EXPECT_EQ(ErrorOf([&] { RotationFromAxes(ParseAxes("z=[111] x=[1-10]"), cartesian); }),
            "the direction \"[111]\" is in the crystal's axes, which need the crystal: give its group with <group> or "
            "its cell with <cell> (bare numbers x,y,z are Cartesian)");
  // Bare numbers are Cartesian whatever the lattice.
  Lattice hex;
  hex.family = LatticeFamily::kHexagonal;
  ExpectNear(RotationFromAxes(ParseAxes("z=1,1,1 x=1,-1,0"), hex), r);

  // Hexagonal axes: [2-1-10] is a = x, [01-10] is perpendicular to a (along
  // y, a+2b); c is z. Three indices [100] are a too.
  ExpectNear(RotationFromAxes(ParseAxes("x=[2-1-10] z=[0001]"), hex), Identity3<double>());
  ExpectNear(RotationFromAxes(ParseAxes("x=[100] y=[120]"), hex), Identity3<double>());
  // [110] (a + b) is 60 degrees from a: the frame turned by 60 about z.
  ExpectNear(RotationFromAxes(ParseAxes("x=[110] z=[001]"), hex), RotationFromAxisAngle({0, 0, 1}, 60));
  // With c/a = 1.6, [101] points along (1, 0, 1.6).
  hex.lengths = {3, 3, 4.8};
  const Vector3 d = CartesianDirection(ParseDirection("[101]"), hex);
  EXPECT_NEAR(d[2] / d[0], 1.6, 1e-14);

  Lattice tetragonal;
  tetragonal.family = LatticeFamily::kTetragonal;
  const struct {
    std::string axes;
    const Lattice& lattice;
    std::string message;
  } bad[] = {
      {"z=1,1,1 x=1,0,0", cartesian, "the new axes z = \"1,1,1\" and x = \"1,0,0\" are not perpendicular: they make 54.7356 degrees"},
      {"z=0,0,0", cartesian, "the direction \"0,0,0\" is zero: it points nowhere"},
      {"z=1,1", cartesian, "the direction \"1,1\" has 2 indices: give three, u,v,w (or four, U,V,T,W, in hexagonal axes)"},
      {"z=0,0,1", cartesian, "the axes \"z=0,0,1\" give 1 new axis: give two of x, y, z (the third completes a right-handed set) or all three"},
      {"z=0,0,1 z=1,0,0", cartesian, "the axes \"z=0,0,1 z=1,0,0\" give z twice"},
      {"w=0,0,1 x=1,0,0", cartesian, "the axes \"w=0,0,1 x=1,0,0\" have \"w=0,0,1\": write each new axis as x=, y= or z= and a direction, as in \"z=1,1,1 x=1,-1,0\""},
      {"x=[1,1,1,0] z=[0001]", hex, "the direction \"[1,1,1,0]\" has T = 1 where four indices need T = -(U+V) = -2"},
      {"x=[10-10] z=[001]", tetragonal, "the direction \"[10-10]\" has four indices, which only hexagonal axes take (give a trigonal or hexagonal group)"},
      {"x=1,0,-1,0 z=0,0,1", hex, "the Cartesian direction \"1,0,-1,0\" has 4 numbers: give three, x,y,z (four indices are a hexagonal direction, [uvtw], or plane, (hkil))"},
      {"z=[101] y=[010]", tetragonal, "the direction \"[101]\" of a tetragonal crystal depends on the ratio of its cell lengths: give them with <cell> a,b,c"},
      {"z=111 y=0,1,0", tetragonal, "\"111\" has no brackets and no commas: write [111] for the crystal's direction, (111) for its plane, or numbers x,y,z with commas for a Cartesian direction"},
      {"z=(111) y=0,1,0", cubic, "the axes \"z=(111) y=0,1,0\" give \"z=(111)\": each new axis is one direction, [uvw] in the crystal's axes or x,y,z Cartesian"},
      {"z=1,x,0 y=0,1,0", cartesian, "the direction \"1,x,0\" has \"x\", which is not a finite number"},
  };
  for (const auto& k : bad) EXPECT_EQ(ErrorOf([&] { RotationFromAxes(ParseAxes(k.axes), k.lattice); }), k.message) << k.axes;
  // A plane's indices are read as a direction's, and the messages call it a plane.
  Lattice bare_hex;
  bare_hex.family = LatticeFamily::kHexagonal;
  const struct {
    std::string text;
    const Lattice& lattice;
    std::string message;
  } planes[] = {
      {"10-11", bare_hex, "the plane \"10-11\" of a hexagonal crystal depends on the ratio of its cell lengths: give them with <cell> a,b,c"},
      {"1,1", cartesian, "the plane \"1,1\" has 2 indices: give three, h,k,l (or four, h,k,i,l, in hexagonal axes)"},
      {"000", cartesian, "the plane \"000\" is zero: it is no plane"},
  };
  for (const auto& k : planes)
    EXPECT_EQ(ErrorOf([&] { CartesianPlaneNormal(ParseDirection(k.text, true), k.lattice); }), k.message) << k.text;
  // A left-handed set of three axes is an improper rotation.
  EXPECT_NEAR(Determinant3(RotationFromAxes(ParseAxes("x=1,0,0 y=0,1,0 z=0,0,-1"), cartesian)), -1, 1e-15);
}

// C' = M C M^T and S' = N S N^T, the tables' factors in S, against
// c'_ijkl = R_ip R_jq R_kr R_ls c_pqrs; the piezoelectric d (factor 2 on
// d_i4..6) as d' = R d N^T.
TEST(Rotate, BondMatricesAgreeWithFullContraction) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 20; ++trial) {
    std::uniform_real_distribution<double> angle(-180, 180);
    const RealMatrix3 r = RotationFromBungeEuler(angle(rng), angle(rng) / 2 + 90, angle(rng));
    const std::vector<double> c = ElasticSymmetric(Random(36, rng));
    const std::vector<double> turned = RotateTensor(c, 4, false, r);
    const Matrix6 by_bond = RotateStiffness(StiffnessMatrix(c), r);
    const Matrix6 by_contraction = StiffnessMatrix(turned);
    const Matrix6 s_bond = RotateCompliance(ComplianceMatrix(c), r);
    const Matrix6 s_contraction = ComplianceMatrix(turned);
    for (int a = 0; a < 6; ++a)
      for (int b = 0; b < 6; ++b) {
        EXPECT_NEAR(by_bond[a][b], by_contraction[a][b], 1e-13);
        EXPECT_NEAR(s_bond[a][b], s_contraction[a][b], 1e-13);
      }
    // N = M^-T: M N^T = I.
    const Matrix6 mn = Multiply(BondStressMatrix(r), Transposed(BondStrainMatrix(r)));
    for (int a = 0; a < 6; ++a)
      for (int b = 0; b < 6; ++b) EXPECT_NEAR(mn[a][b], a == b ? 1 : 0, 1e-14);

    // d_iJ = w_J d_ijk with w = 1, 1, 1, 2, 2, 2.
    std::vector<double> d = Random(27, rng);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < j; ++k) d[std::size_t(i * 9 + j * 3 + k)] = d[std::size_t(i * 9 + k * 3 + j)];
    const auto matrix = [](const std::vector<double>& t) {
      std::array<std::array<double, 6>, 3> m{};
      for (int i = 0; i < 3; ++i)
        for (int J = 0; J < 6; ++J)
          m[i][J] = (J < 3 ? 1 : 2) * t[std::size_t(i * 9 + kVoigtPairs[J][0] * 3 + kVoigtPairs[J][1])];
      return m;
    };
    const auto dm = matrix(d), turned_d = matrix(RotateTensor(d, 3, false, r));
    const Matrix6 n = BondStrainMatrix(r);
    for (int i = 0; i < 3; ++i)
      for (int J = 0; J < 6; ++J) {
        double x = 0;
        for (int k = 0; k < 3; ++k)
          for (int K = 0; K < 6; ++K) x += r[i][k] * dm[k][K] * n[J][K];
        EXPECT_NEAR(turned_d[i][J], x, 1e-13);
      }
  }
}

TEST(Rotate, AxialTensorsTakeTheDeterminant) {
  const RealMatrix3 mirror = {{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
  const std::vector<double> g = {1, 0, 0, 0, 2, 0, 0, 0, 3};  // optical activity, diagonal
  const std::vector<double> polar = RotateTensor(g, 2, false, mirror), axial = RotateTensor(g, 2, true, mirror);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(polar[i], g[i]);
    EXPECT_EQ(axial[i], -g[i]);
  }
  // A vector's new components are R v: z' = the component along the new z.
  const RealMatrix3 r = RotationFromAxes(ParseAxes("z=1,0,0 x=0,1,0"), Lattice{});
  const std::vector<double> v = RotateTensor({1, 2, 3}, 1, false, r);
  EXPECT_DOUBLE_EQ(v[2], 1);
  EXPECT_DOUBLE_EQ(v[0], 2);
}

// The form of a group turned by R is the turned form: each turned basis
// tensor is invariant under the turned operations R g R^T, and there are as
// many as the turned group has invariants (the trace of its averaging
// projector, computed apart from the solver).
TEST(Rotate, TurnedFormIsTheFormOfTheTurnedGroup) {
  const struct {
    const char* type;
    const char* group;
    const char* axes;
  } cases[] = {
      {"piezoelectric", "-43m", "z=1,1,1 x=1,-1,0"},
      {"elastic", "m-3m", "z=1,1,1 x=1,-1,0"},
      {"elastic", "6/mmm", "z=1,0,0 x=0,0,1"},
      {"piezoelectric", "32", "z=1,1,0 x=0,0,1"},
      {"permittivity", "mmm", "z=1,2,2 x=2,1,-2"},
      {"third-order-elastic", "m-3m", "z=1,1,0 x=0,0,1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.group + " " + c.axes);
    const TensorType type = GetTensorType(c.type);
    const PointGroup group = GeneratePointGroup(GetPointGroup(c.group));
    const TensorForm form = SolveTensorForm(type, group);
    const RealMatrix3 r = RotationFromAxes(ParseAxes(c.axes), Lattice{});
    std::vector<RealMatrix3> turned_ops;
    for (const CartesianOperation& op : CartesianOperations(group)) {
      RealMatrix3 g{};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) g[i][j] = op.matrix[i][j].to_double();
      turned_ops.push_back(Product(Product(r, g), Transposed(r)));
    }
    // Each free parameter set to 1 alone, turned.
    for (std::size_t f = 0; f < form.free.size(); ++f) {
      std::vector<double> t(form.places.size(), 0);
      for (std::size_t i = 0; i < t.size(); ++i) {
        const TensorPlace& p = form.places[i];
        if (p.sign == 0) continue;
        for (const TensorTerm& term : form.values[p.component])
          if (term.free == f) t[i] = p.sign * term.coefficient.to_double() / form.components[p.component].factor.to_double();
      }
      const std::vector<double> turned = RotateTensor(t, type.rank, type.axial, r);
      for (const RealMatrix3& g : turned_ops) {
        const std::vector<double> moved = RotateTensor(turned, type.rank, type.axial, g);
        for (std::size_t i = 0; i < turned.size(); ++i) ASSERT_NEAR(moved[i], turned[i], 1e-12);
      }
    }
    // The number of invariants of the turned group: the mean over g of the
    // trace of g acting on tensors with the type's index symmetry.
    const auto perms = IndexSymmetryGroup(type);
    double trace = 0;
    for (const RealMatrix3& g : turned_ops) {
      const double det = type.axial ? Determinant3(g) : 1;
      for (const SignedPermutation& p : perms) {
        // tr(P_p g^(x rank)) = product over cycles of p of tr(g^length).
        std::vector<bool> seen(std::size_t(type.rank), false);
        double product = p.sign * det;
        for (int start = 0; start < type.rank; ++start) {
          if (seen[std::size_t(start)]) continue;
          int length = 0;
          for (int k = start; !seen[std::size_t(k)]; k = p.image[std::size_t(k)]) seen[std::size_t(k)] = true, ++length;
          RealMatrix3 power = Identity3<double>();
          for (int k = 0; k < length; ++k) power = Product(power, g);
          product *= power[0][0] + power[1][1] + power[2][2];
        }
        trace += product / double(perms.size());
      }
    }
    EXPECT_NEAR(trace / double(turned_ops.size()), double(form.free.size()), 1e-9);
  }
}

TEST(Surd, FieldArithmeticIsExact) {
  const Surd r2 = Surd::Sqrt(2), r3 = Surd::Sqrt(3), r6 = Surd::Sqrt(6);
  EXPECT_EQ((r2 + r3) * (r2 - r3), Surd(-1));
  EXPECT_EQ(r2 * r3, r6);
  EXPECT_EQ(Surd::Sqrt(Rational(8, 3)), Surd(Rational(2, 3)) * r6);  // sqrt(8/3) = 2 sqrt(6)/3
  const Surd x = Surd(1) + r2 + r3;
  EXPECT_EQ((Surd(1) / x) * x, Surd(1));
  EXPECT_NEAR((Surd(5) / (r6 - r2 + Surd(Rational(1, 7)))).to_double(), 5 / (std::sqrt(6.0) - std::sqrt(2.0) + 1.0 / 7), 1e-14);
  EXPECT_EQ((Surd(Rational(1, 3)) + Surd(2) * r6 / Surd(3)).to_string(), "1/3+2*sqrt(6)/3");
  EXPECT_EQ((-r2 / Surd(2)).to_string(), "-sqrt(2)/2");
  EXPECT_EQ(Surd::FromQuadratic(Quadratic(Rational(1, 2), Rational(-1, 2))).to_string(),
            Quadratic(Rational(1, 2), Rational(-1, 2)).to_string());
  EXPECT_FALSE((r2 + r3).to_quadratic());
  EXPECT_EQ(*(r3 * Surd(2)).to_quadratic(), Quadratic(0, 2));
}

// The exact turned form against the numeric turn: any tensor of the form,
// turned by the same axes in doubles, has its entries related as the exact
// coefficients say, and the exact frame is the numeric one.
TEST(TurnedForm, AgreesWithTheNumericTurn) {
  const struct {
    const char* type;
    const char* group;
    const char* axes;
    std::size_t free;
  } cases[] = {
      {"piezoelectric", "-43m", "z=1,1,1 x=1,-1,0", 1},
      {"elastic", "m-3m", "z=1,1,1 x=1,-1,0", 3},
      {"compliance", "m-3m", "z=1,1,0 x=0,0,1", 3},
      {"piezoelectric", "6mm", "z=[2-1-10] x=[0001]", 3},
      {"elastic", "6/mmm", "x=[110] z=[001]", 5},
      {"elastic", "6/mmm", "x=1,1,0 z=0,0,1", 5},
      {"electro-optic", "4mm", "z=1,1,0 x=0,0,1", 3},
      {"optical-activity", "422", "x=0,1,0 y=1,0,0 z=0,0,1", 2},
  };
  std::mt19937 rng(17);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.group + " " + c.axes);
    const PointGroup group = GeneratePointGroup(GetPointGroup(c.group));
    TensorForm form = SolveTensorForm(GetTensorType(c.type), group);
    ApplyTableFactors(form);
    Lattice lattice;
    lattice.family = FamilyOf(group);
    const std::vector<FrameAxis> axes = ParseAxes(c.axes);
    const ExactFrame exact = GetExactFrame(axes, lattice);
    const RealMatrix3 r = RotationFromAxes(axes, lattice);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(exact.rows[i][j].to_double(), r[i][j], 1e-15);
    EXPECT_EQ(exact.determinant, Determinant3(r) > 0 ? 1 : -1);
    const TurnedForm turned = TurnForm(form, exact);
    ASSERT_EQ(turned.free.size(), c.free);
    // A tensor of the form from random free entries, turned in doubles.
    const std::vector<double> p = Random(form.free.size(), rng);
    std::vector<double> t(form.places.size(), 0);
    for (std::size_t i = 0; i < t.size(); ++i) {
      const TensorPlace& place = form.places[i];
      if (place.sign == 0) continue;
      for (const TensorTerm& term : form.values[place.component])
        t[i] += place.sign * term.coefficient.to_double() * p[term.free] / form.components[place.component].factor.to_double();
    }
    const std::vector<double> moved = RotateTensor(t, form.type.rank, form.type.axial, r);
    std::vector<double> entry(form.components.size());
    for (std::size_t k = 0; k < entry.size(); ++k) {
      std::vector<int> tuple;
      for (int i : form.components[k].indices) tuple.push_back(i - 1);
      entry[k] = moved[TupleIndex(tuple)] * form.components[k].factor.to_double();
    }
    for (std::size_t k = 0; k < entry.size(); ++k) {
      double predicted = 0;
      for (const TurnedTerm& term : turned.values[k]) predicted += term.coefficient.to_double() * entry[turned.free[term.free]];
      EXPECT_NEAR(entry[k], predicted, 1e-12) << form.components[k].name;
    }
  }
}
