/*
 * Tests the solver that takes a tensor type and a symmetry group and splits the tensor's
 * components into free ones and ones fixed by them. A type string goes through GetTensorType and a
 * group symbol or list of operations goes with it to SolveTensorForm; the resulting form is then
 * read as names and text by the helpers of tensorcheck. Results are held against two kinds of
 * evidence: published tables written out as literals, and calculations that do not use the solver,
 * namely a count from group characters and a direct transformation of the tensor. InTables
 * rescales a form to the printed tables' factors, so a value may differ with and without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "tensors/tensor.hpp"
#include "tests/tensors/tensorcheck.hpp"

using namespace ombrivax;
using namespace ombrivax::test;

namespace {

// Rotations by 30 degrees about z and about x: 12-fold axes, exact stand-ins
// of the continuous ones below rank 12.
const Quadratic kCos30(0, Rational(1, 2)), kSin30(Rational(1, 2));
// The braces hold the matrix, its determinant and the time-reversal flag, in that order. The
// entries are exact numbers of the form a + b*sqrt(3), because the invariance check compares
// transformed tensors with == and has no tolerance.
const CartesianOperation kTwelveZ{{{{kCos30, -kSin30, 0}, {kSin30, kCos30, 0}, {0, 0, 1}}}, 1, false};
const CartesianOperation kTwelveX{{{{1, 0, 0}, {0, kCos30, -kSin30}, {0, kSin30, kCos30}}}, 1, false};
const CartesianOperation kInversion{{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, -1, false};
// Two of the three axes change sign, so the determinant is (-1)(-1) = +1 and this is a rotation,
// unlike the mirror below with its single sign change.
const CartesianOperation kTwoX{{{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, 1, false};
const CartesianOperation kMirrorZ{{{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}}, -1, false};

}  // namespace

// Third-order elastic constants C_IJK by Laue class: F. G. Fumi, Phys. Rev.
// 83 (1951) 1274 and 86 (1952) 561; K. Brugger, J. Appl. Phys. 36 (1965)
// 759. Every group of a Laue class has its count.
TEST(TensorCounts, ThirdOrderElasticConstantsMatchFumiAndBrugger) {
  // Expected counts by Laue class. The tensor is polar and of even rank, so the inversion leaves
  // it unchanged and adding it to a group does not alter the count; that is why one number serves
  // a whole class.
  const std::map<std::string, std::size_t> by_laue = {
      {"m-3m", 6}, {"m-3", 8},  {"6/mmm", 10}, {"6/m", 12}, {"-3m", 14}, {"-3", 20},
      {"4/mmm", 12}, {"4/m", 16}, {"mmm", 20},  {"2/m", 32}, {"-1", 56}};
  // Maps each point group symbol, alternative settings such as 321 and 312 included, to its Laue
  // class. The lookup uses at(), so a symbol in PointGroupList without an entry here throws and
  // fails the test instead of getting a default count.
  const std::map<std::string, std::string> laue = {
      {"1", "-1"},      {"-1", "-1"},     {"2", "2/m"},     {"m", "2/m"},     {"2/m", "2/m"},   {"222", "mmm"},
      {"mm2", "mmm"},   {"mmm", "mmm"},   {"4", "4/m"},     {"-4", "4/m"},    {"4/m", "4/m"},   {"422", "4/mmm"},
      {"4mm", "4/mmm"}, {"-42m", "4/mmm"}, {"-4m2", "4/mmm"}, {"4/mmm", "4/mmm"}, {"3", "-3"},   {"-3", "-3"},
      {"32", "-3m"},    {"321", "-3m"},   {"312", "-3m"},   {"3m", "-3m"},    {"3m1", "-3m"},   {"31m", "-3m"},
      {"-3m", "-3m"},   {"-3m1", "-3m"},  {"-31m", "-3m"},  {"6", "6/m"},     {"-6", "6/m"},    {"6/m", "6/m"},
      {"622", "6/mmm"}, {"6mm", "6/mmm"}, {"-6m2", "6/mmm"}, {"-62m", "6/mmm"}, {"6/mmm", "6/mmm"}, {"23", "m-3"},
      {"m-3", "m-3"},   {"432", "m-3m"},  {"-43m", "m-3m"}, {"m-3m", "m-3m"}};
  for (const auto& s : PointGroupList) {
    SCOPED_TRACE(s.symbol);
    EXPECT_EQ(Solve("third-order-elastic", s.symbol).free.size(), by_laue.at(laue.at(s.symbol)));
  }
}

// Compares the number of free components with the average character over the group, which needs no
// linear solving. For a polar vector under a two-fold axis the traces are 3 and -1, so the count
// is (3 - 1) / 2 = 1.
TEST(TensorCounts, AgreeWithTheCharacterFormula) {
  // A copy, since AllPresets returns a reference to a constant list shared by the tests and more
  // types are appended here.
  std::vector<std::string> types = AllPresets();
  for (const char* t : {"rank=0", "rank=0,axial", "rank=1,axial", "rank=3", "rank=3,axial,sym=12", "rank=4,sym=12:34",
                        "{V2}", "e{V2}", "a{V2}", "{V3}", "e[V3]", "[V4]", "{[V2]2}", "V[[V2]2]", "[V2][V2][V2]", "eV5"})
    types.push_back(t);
  for (const auto& s : PointGroupList) {
    const PointGroup group = GeneratePointGroup(s);
    const auto ops = CartesianOperations(group);
    for (const auto& type : types) {
      SCOPED_TRACE(std::string(s.symbol) + " " + type);
      const TensorType t = GetTensorType(type);
      // The comparison is made in rationals, so a character average that is not a whole number
      // fails instead of being rounded to a matching count.
      EXPECT_EQ(CharacterCount(t, ops), Rational(std::int64_t(SolveTensorForm(t, group).free.size())));
    }
  }
}

// Without index symmetry V8 has 3^8 = 6561 components. In the hand count for 6/mmm, the rotations
// have trace 3 once, 2 twice, 0 twice and -1 seven times; the inversion doubles each term because
// the rank is even, giving (13122 + 1024 + 14) / 24 = 590.
TEST(TensorCounts, RankEightWithoutIndexSymmetry) {
  for (const char* group : {"6/mmm", "m-3m", "-3m1", "4/m"}) {
    SCOPED_TRACE(group);
    const TensorType v8 = GetTensorType("V8");
    const TensorForm form = SolveTensorForm(v8, Named(group));
    EXPECT_EQ(Rational(std::int64_t(form.free.size())), CharacterCount(v8, CartesianOperations(Named(group))));
  }
  // By hand from the character table: (2 * 3^8 + 2 * 2^8 * 2 + 14) / 24 and
  // (2 * 3^8 + 30) / 48.
  EXPECT_EQ(Solve("V8", "6/mmm").free.size(), 590u);
  // The 24 rotations of m-3m have trace 3 once, 1 six times, 0 eight times and -1 nine times.
  // Eighth powers sum to 6561 + 15, and doubling for the inversion gives 13152 / 48 = 274.
  EXPECT_EQ(Solve("V8", "m-3m").free.size(), 274u);
}

// A right count can still go with wrong relations, so this test transforms the tensor itself, with
// each free component kept as an independent parameter, and requires an exact match for the
// operations of each group.
TEST(TensorForms, EveryOperationOfTheGroupLeavesTheGeneralTensorUnchanged) {
  std::vector<std::string> types = AllPresets();
  for (const char* t : {"rank=1,axial", "rank=3,axial", "{V2}", "e{V2}V", "[V4]", "{[V2]2}"}) types.push_back(t);
  for (const auto& s : PointGroupList) {
    const PointGroup group = GeneratePointGroup(s);
    const auto ops = CartesianOperations(group);
    for (const auto& type : types) {
      SCOPED_TRACE(std::string(s.symbol) + " " + type);
      // The form is checked after InTables, so the factors take part too: ExpectInvariant divides
      // each value by its component's factor before it transforms the tensor.
      ExpectInvariant(InTables(SolveTensorForm(GetTensorType(type), group)), ops);
    }
  }
}

TEST(TensorForms, NonStandardOrientationsBringSqrt3AndStayInvariant) {
  // The group is built from an operation key, not a symbol, which puts the two-fold axis in the xy
  // plane at 30 degrees from x. The vector must lie along that axis, hence p2 / p1 = tan 30 =
  // sqrt(3)/3 below.
  const PointGroup group = GeneratePointGroup(std::vector<std::string>{"[210]=>H2+"});
  const TensorForm vector = SolveTensorForm(GetTensorType("pyroelectric"), group);
  EXPECT_EQ(FreeNames(vector), std::vector<std::string>{"p1"});
  EXPECT_EQ(ValueText(vector, "p2"), "+sqrt(3)/3*p1");
  const TensorForm eps = SolveTensorForm(GetTensorType("permittivity"), group);
  EXPECT_EQ(FreeNames(eps), (std::vector<std::string>{"eps11", "eps13", "eps22", "eps33"}));
  // With values a along the axis and b across it in the plane, eps12 = (a - b)*sqrt(3)/4 and eps11
  // - eps22 = (a - b)/2, whose ratio is sqrt(3)/2.
  EXPECT_EQ(ValueText(eps, "eps12"), "+sqrt(3)/2*eps11-sqrt(3)/2*eps22");
  // A two-fold axis couples z only to the in-plane direction across it, (-1/2, sqrt(3)/2), so
  // eps23 / eps13 = -sqrt(3).
  EXPECT_EQ(ValueText(eps, "eps23"), "-sqrt(3)*eps13");
  for (const char* type : {"elastic", "compliance", "piezoelectric", "third-order-elastic", "hall"}) {
    SCOPED_TRACE(type);
    const TensorForm form = InTables(SolveTensorForm(GetTensorType(type), group));
    EXPECT_EQ(Rational(std::int64_t(form.free.size())), CharacterCount(form.type, CartesianOperations(group)));
    ExpectInvariant(form, CartesianOperations(group));
  }
  // Turning the axis changes the relations but not how many constants there are: 13 is the usual
  // monoclinic number.
  EXPECT_EQ(SolveTensorForm(GetTensorType("elastic"), group).free.size(), 13u);
}

TEST(TensorForms, MatchTextbookForms) {
  // Nye's piezoelectric moduli in matrix notation: d_i4 = 2 d_i23, so quartz
  // (32, 2-fold axis along x) has d26 = -2 d11, and 3m has d16 = -2 d22.
  const TensorForm quartz = InTables(Solve("piezoelectric", "32"));
  EXPECT_EQ(FreeNames(quartz), (std::vector<std::string>{"d11", "d14"}));
  // NonzeroDependents leaves out both free and vanishing components, so this equality together
  // with the free names also proves that the rest are zero. The factor 2 shows only where one side
  // carries it: d26 = 2 d_212 = -2 d11, while in d25 = -d14 it cancels.
  EXPECT_EQ(NonzeroDependents(quartz), (std::map<std::string, std::string>{
                                           {"d12", "-1*d11"}, {"d25", "-1*d14"}, {"d26", "-2*d11"}}));
  // The components themselves: d_212 = -d_111.
  EXPECT_EQ(ValueText(Solve("piezoelectric", "32"), "d26"), "-1*d11");
  // The stress constants e carry no factor: Nye's e26 = -e11.
  EXPECT_EQ(ValueText(InTables(Solve("piezoelectric-stress", "32")), "e26"), "-1*e11");
  const TensorForm tourmaline = InTables(Solve("piezoelectric", "3m"));
  EXPECT_EQ(FreeNames(tourmaline), (std::vector<std::string>{"d15", "d22", "d31", "d33"}));
  EXPECT_EQ(NonzeroDependents(tourmaline),
            (std::map<std::string, std::string>{
                {"d16", "-2*d22"}, {"d21", "-1*d22"}, {"d24", "+1*d15"}, {"d32", "+1*d31"}}));
  EXPECT_EQ(NonzeroDependents(InTables(Solve("piezoelectric", "-43m"))),
            (std::map<std::string, std::string>{{"d25", "+1*d14"}, {"d36", "+1*d14"}}));
  // Nye's elastic matrices: stiffness without factors, compliances with 2 and 4.
  const TensorForm hexagonal = InTables(Solve("elastic", "6/mmm"));
  EXPECT_EQ(FreeNames(hexagonal), (std::vector<std::string>{"c11", "c12", "c13", "c33", "c44"}));
  EXPECT_EQ(ValueText(hexagonal, "c66"), "+1/2*c11-1/2*c12");
  // s66 stands for four times the tensor component, so the tensor relation (s11 - s12)/2 becomes
  // 2*s11 - 2*s12, where the stiffness above keeps the 1/2.
  EXPECT_EQ(ValueText(InTables(Solve("compliance", "6/mmm")), "s66"), "+2*s11-2*s12");
  const TensorForm trigonal = InTables(Solve("elastic", "-3m"));
  EXPECT_EQ(FreeNames(trigonal), (std::vector<std::string>{"c11", "c12", "c13", "c14", "c33", "c44"}));
  EXPECT_EQ(ValueText(trigonal, "c24"), "-1*c14");
  EXPECT_EQ(ValueText(trigonal, "c56"), "+1*c14");
  // A component that vanishes reads as "0", while a name the form does not have reads as "no such
  // component", so a mistyped name cannot pass as a zero.
  EXPECT_EQ(ValueText(trigonal, "c15"), "0");
  const TensorForm s_trigonal = InTables(Solve("compliance", "-3m"));
  EXPECT_EQ(ValueText(s_trigonal, "s24"), "-1*s14");
  // As tensor components the two are equal. In the table s56 carries 4 and s14 carries 2, which
  // leaves s56 = 2*s14; the stiffness c56 = c14 has no such factor.
  EXPECT_EQ(ValueText(s_trigonal, "s56"), "+2*s14");
  EXPECT_EQ(ValueText(s_trigonal, "s66"), "+2*s11-2*s12");
  EXPECT_EQ(ValueText(InTables(Solve("elastic", "4/m")), "c26"), "-1*c16");
  EXPECT_EQ(ValueText(InTables(Solve("compliance", "4/m")), "s26"), "-1*s16");
  EXPECT_EQ(ValueText(Solve("elastic", "4/mmm"), "c16"), "0");
  const TensorForm cubic = Solve("elastic", "m-3m");
  EXPECT_EQ(FreeNames(cubic), (std::vector<std::string>{"c11", "c12", "c44"}));
  EXPECT_EQ(ValueText(cubic, "c66"), "+1*c44");
  const TensorForm gyration = Solve("optical-activity", "-4");
  EXPECT_EQ(FreeNames(gyration), (std::vector<std::string>{"g11", "g12"}));
  EXPECT_EQ(ValueText(gyration, "g22"), "-1*g11");
  EXPECT_EQ(ValueText(gyration, "g33"), "0");
  // Monoclinic with unique axis b: eps13 survives.
  EXPECT_EQ(FreeNames(Solve("permittivity", "2/m")), (std::vector<std::string>{"eps11", "eps13", "eps22", "eps33"}));
  // Nye's hexagonal elasto-optic p66 = (p11 - p12)/2, piezo-optic pi66 = pi11 - pi12.
  const TensorForm photo = Solve("photoelastic", "6/mmm");
  EXPECT_EQ(ValueText(photo, "p66"), "+1/2*p11-1/2*p12");
  // A free component reads as itself with coefficient +1. Seeing this for both p31 and p13 shows
  // that they are independent: the photoelastic matrix is not symmetric, unlike the elastic one.
  EXPECT_EQ(ValueText(photo, "p31"), "+1*p31");
  EXPECT_EQ(ValueText(photo, "p13"), "+1*p13");
  EXPECT_EQ(ValueText(InTables(Solve("piezo-optic", "6/mmm")), "pi66"), "+1*pi11-1*pi12");
  // Nye's 4mm electro-optic form: r13, r33 and r42 = r51.
  const TensorForm pockels = Solve("electro-optic", "4mm");
  // Without table factors r42 is the free one of the equal pair and r51 depends on it; InTables
  // exchanges the two roles, which the last test of the file covers.
  EXPECT_EQ(FreeNames(pockels), (std::vector<std::string>{"r13", "r33", "r42"}));
  EXPECT_EQ(NonzeroDependents(pockels), (std::map<std::string, std::string>{{"r23", "+1*r13"}, {"r51", "+1*r42"}}));
}

// Hexagonal and cubic third-order elastic constants as tabulated by Brugger
// (J. Appl. Phys. 36, 1965, 759) after Fumi.
TEST(TensorForms, ThirdOrderElasticRelationsMatchBruggersTables) {
  const TensorForm hexagonal = Solve("third-order-elastic", "6/mmm");
  EXPECT_EQ(FreeNames(hexagonal), (std::vector<std::string>{"C111", "C112", "C113", "C123", "C133", "C144", "C155",
                                                             "C222", "C333", "C344"}));
  // Ten free and ten dependent constants leave 36 of the 56 at zero. As a check on the fractions,
  // setting C222 = C111 gives C122 = C112 and C166 = C266 = (C111 - C112)/4.
  EXPECT_EQ(NonzeroDependents(hexagonal),
            (std::map<std::string, std::string>{{"C122", "+1*C111+1*C112-1*C222"},
                                                {"C166", "-1/2*C111-1/4*C112+3/4*C222"},
                                                {"C223", "+1*C113"},
                                                {"C233", "+1*C133"},
                                                {"C244", "+1*C155"},
                                                {"C255", "+1*C144"},
                                                {"C266", "+1/2*C111-1/4*C112-1/4*C222"},
                                                {"C355", "+1*C344"},
                                                {"C366", "+1/2*C113-1/2*C123"},
                                                {"C456", "-1/2*C144+1/2*C155"}}));
  const TensorForm cubic = Solve("third-order-elastic", "m-3m");
  EXPECT_EQ(FreeNames(cubic), (std::vector<std::string>{"C111", "C112", "C123", "C144", "C155", "C456"}));
  // The cubic axes are equivalent, so each dependent constant equals a single free one with
  // coefficient 1. C144 and C155 stay distinct: C255 and C366 follow the first, C166 and C244 the
  // second.
  EXPECT_EQ(NonzeroDependents(cubic),
            (std::map<std::string, std::string>{{"C113", "+1*C112"}, {"C122", "+1*C112"}, {"C133", "+1*C112"},
                                                {"C166", "+1*C155"}, {"C222", "+1*C111"}, {"C223", "+1*C112"},
                                                {"C233", "+1*C112"}, {"C244", "+1*C155"}, {"C255", "+1*C144"},
                                                {"C266", "+1*C155"}, {"C333", "+1*C111"}, {"C344", "+1*C155"},
                                                {"C355", "+1*C155"}, {"C366", "+1*C144"}}));
}

// Group 1 imposes no relations, so the factor of a component can be read without any symmetry
// mixed in.
TEST(TableFactors, FollowEachPropertysTable) {
  struct Case {
    const char* type;
    const char* name;
    int factor;
  };
  // A factor of 2 arises for each index pair with unequal indices that the property's table
  // doubles. Compliance doubles both pairs, so s12 has 1, s14 has 2 and s56 has 4; piezo-optic
  // doubles only the second, so pi14 has 2 but pi41 has 1. The same letter does not mean the same
  // table: d14 has 2 as a piezoelectric modulus and 1 for second-harmonic generation.
  const Case cases[] = {
      {"piezoelectric", "d11", 1}, {"piezoelectric", "d14", 2}, {"piezoelectric", "d36", 2},
      {"compliance", "s12", 1},    {"compliance", "s14", 2},    {"compliance", "s56", 4},
      {"compliance", "s44", 4},    {"electrostriction", "Q41", 2}, {"piezo-optic", "pi14", 2},  {"piezo-optic", "pi41", 1},
      {"piezo-optic", "pi44", 2},  {"electrostriction", "Q44", 4}, {"electrostriction", "Q16", 2},
      {"elastic", "c44", 1},       {"piezoelectric-stress", "e14", 1}, {"electro-optic", "r41", 1},
      {"photoelastic", "p44", 1},  {"second-harmonic", "d14", 1}, {"third-order-elastic", "C456", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.name);
    const TensorForm form = InTables(Solve(c.type, "1"));
    const auto it = std::find_if(form.components.begin(), form.components.end(),
                                 [&](const TensorComponent& x) { return x.name == c.name; });
    // An ASSERT, since it leaves the test before the end iterator would be dereferenced below.
    ASSERT_NE(it, form.components.end());
    EXPECT_EQ(it->factor, Rational(c.factor));
  }
  // General types have no table.
  TensorForm general = Solve("V[V2]", "1");
  ApplyTableFactors(general);
  EXPECT_FALSE(general.table_factors);
}

TEST(TensorTypes, ComponentsAreNamedInMatrixNotationWhereTablesUseIt) {
  struct Case {
    const char* type;
    std::size_t components;
    bool voigt;
    const char* name;
    std::vector<int> indices;
  };
  // Indices count from 1, and in matrix notation 4, 5 and 6 stand for 23, 13 and 12, so c45 is {2,
  // 3, 1, 3}. The counts follow from the index symmetry: 6*3 = 18 for one symmetric pair and a
  // vector, 6*7/2 = 21 for two interchangeable pairs, 6*7*8/6 = 56 for three, and 9*10/2 = 45
  // where two unsymmetric pairs may be exchanged.
  const Case cases[] = {
      {"pyroelectric", 3, false, "p3", {3}},
      {"permittivity", 6, false, "eps13", {1, 3}},
      {"piezoelectric", 18, true, "d14", {1, 2, 3}},
      {"piezoelectric", 18, true, "d15", {1, 1, 3}},
      {"electro-optic", 18, true, "r41", {2, 3, 1}},
      {"elastic", 21, true, "c45", {2, 3, 1, 3}},
      {"photoelastic", 36, true, "p61", {1, 2, 1, 1}},
      {"third-order-elastic", 56, true, "C456", {2, 3, 1, 3, 1, 2}},
      {"second-harmonic-kleinman", 10, true, "d14", {1, 2, 3}},
      {"third-order-susceptibility", 30, false, "chi1123", {1, 1, 2, 3}},
      {"hall", 9, false, "R123", {1, 2, 3}},
      {"{V2}", 3, false, "T12", {1, 2}},
      {"rank=0,axial", 1, false, "T", {}},
      {"rank=3", 27, false, "T321", {3, 2, 1}},
      {"rank=3,sym=12,sym=23", 10, true, "T14", {1, 2, 3}},
      {"rank=3,sym=13", 18, false, "T213", {2, 1, 3}},
      {"rank=4,sym=12:34", 45, false, "T1213", {1, 2, 1, 3}},
      {"rank=4,sym=12", 54, false, "T1231", {1, 2, 3, 1}},
      {"V8", 6561, false, "T12312312", {1, 2, 3, 1, 2, 3, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const TensorForm form = SolveTensorForm(GetTensorType(c.type), Named("1"));
    EXPECT_EQ(form.components.size(), c.components);
    EXPECT_EQ(form.voigt(), c.voigt);
    const auto it = std::find_if(form.components.begin(), form.components.end(),
                                 [&](const TensorComponent& x) { return x.name == c.name; });
    ASSERT_NE(it, form.components.end());
    EXPECT_EQ(it->indices, c.indices);
    // There is a place for each index tuple, 3^rank in all, however few components are distinct; a
    // scalar has one.
    EXPECT_EQ(form.places.size(), Power3(form.type.rank));
  }
  // An antisymmetric pair: T_21 = -T_12, T_11 is no component.
  const TensorForm anti = Solve("{V2}", "1");
  // Tuples given to TupleIndex count from 0, unlike the indices above, so {1, 0} is T_21. A sign
  // of 0 marks a tuple whose entry is zero by index symmetry alone.
  EXPECT_EQ(anti.places[TupleIndex({1, 0})].sign, -1);
  EXPECT_EQ(anti.places[TupleIndex({0, 1})].sign, 1);
  EXPECT_EQ(anti.places[TupleIndex({0, 0})].sign, 0);
}

TEST(TensorMatrix, LaysOutMatrixNotation) {
  // A cell of the matrix holds a position in the form's component list and a sign, so its name has
  // to be looked up in the same form that the matrix came from.
  const auto name = [](const TensorForm& f, const TensorPlace& p) { return f.components[p.component].name; };
  const TensorForm d = Solve("piezoelectric", "1");
  const auto grid = TensorMatrix(d);
  // The sizes are asserted before cells are read, since indexing past the end of a vector is
  // undefined.
  ASSERT_EQ(grid.size(), 3u);
  ASSERT_EQ(grid[0].size(), 6u);
  // Rows and columns count from 0 here but from 1 in names, so cell [1][4] is d25.
  EXPECT_EQ(name(d, grid[1][4]), "d25");
  EXPECT_EQ(name(d, grid[2][5]), "d36");
  const TensorForm r = Solve("electro-optic", "1");
  const auto rows = TensorMatrix(r);
  // The symmetric pair comes first in this type, so it labels the rows and the matrix is 6 by 3,
  // where the piezoelectric one is 3 by 6.
  ASSERT_EQ(rows.size(), 6u);
  ASSERT_EQ(rows[0].size(), 3u);
  EXPECT_EQ(name(r, rows[3][0]), "r41");
  const TensorForm c = Solve("elastic", "1");
  const auto square = TensorMatrix(c);
  ASSERT_EQ(square.size(), 6u);
  EXPECT_EQ(name(c, square[5][3]), "c46");
  // Exchanging the two pairs gives the same constant, so both cells must refer to one component
  // and not to two equal ones.
  EXPECT_EQ(square[5][3].component, square[3][5].component);
  const TensorForm eps = Solve("permittivity", "1");
  EXPECT_EQ(name(eps, TensorMatrix(eps)[2][0]), "eps13");
  const TensorForm anti = Solve("{V2}", "1");
  EXPECT_EQ(TensorMatrix(anti)[1][0].sign, -1);
  EXPECT_EQ(TensorMatrix(anti)[1][1].sign, 0);
  // An empty result means that there is no matrix layout: a rank 3 tensor without a symmetric pair
  // has none, and neither does one of rank 6. A vector, below, is a single row.
  EXPECT_TRUE(TensorMatrix(Solve("rank=3", "1")).empty());
  EXPECT_TRUE(TensorMatrix(Solve("third-order-elastic", "1")).empty());
  EXPECT_EQ(TensorMatrix(Solve("pyroelectric", "1")).size(), 1u);
}

// The limit groups through finite stand-ins: a 12-fold axis about z (and, for
// the spherical groups, about x) with mirrors and the inversion.
TEST(LimitGroups, TwelveFoldAxesStandInForContinuousOnes) {
  // Cylindrical groups: a finite group of order up to 48, so the count
  // comes from the character formula over its closure.
  const std::vector<std::vector<CartesianOperation>> cylindrical = {
      {kTwelveZ}, {kTwelveZ, kTwoX}, {kTwelveZ, kMirrorZ}, {kTwelveZ, kTwoX, kInversion}};
  for (std::size_t g = 0; g < cylindrical.size(); ++g)
    for (const char* type : {"[V2]", "V[V2]", "[[V2]2]", "[[V2]3]", "e{V2}V", "V4", "aeV"}) {
      SCOPED_TRACE(std::to_string(g) + " " + type);
      const TensorType t = GetTensorType(type);
      // The solver gets only the generators, which is enough because a tensor unchanged by two
      // operations is unchanged by their product. The character average needs the whole group, so
      // the generators are closed for it.
      const TensorForm form = SolveTensorForm(t, cylindrical[g]);
      const auto closed = Closure(cylindrical[g]);
      EXPECT_EQ(Rational(std::int64_t(form.free.size())), CharacterCount(t, closed));
      ExpectInvariant(form, closed);
    }
  // Transversely isotropic elasticity (infinity/mmm): 5 constants, c66 = (c11 - c12)/2.
  const TensorForm transverse = SolveTensorForm(GetTensorType("elastic"), cylindrical[3]);
  // The last generator set also has the two-fold axis and the inversion. The result is the same as
  // for 6/mmm, as a six-fold axis already determines a rank 4 tensor as fully as a continuous one.
  EXPECT_EQ(FreeNames(transverse), (std::vector<std::string>{"c11", "c12", "c13", "c33", "c44"}));
  EXPECT_EQ(ValueText(transverse, "c66"), "+1/2*c11-1/2*c12");

  // Spherical groups: the isotropic tensors, counted by the Riordan numbers
  // 1, 0, 1, 1, 3, 6, 15, 36, 91 for ranks 0 to 8 without index symmetry
  // (OEIS A005043), and the isotropic elastic (2: Lame) and third-order
  // elastic (3) constants; with the inversion, odd polar ranks vanish.
  struct Case {
    const char* type;
    std::size_t rotations, with_inversion;
  };
  // The inversion multiplies a tensor by (-1)^rank, and by a further -1 if it is axial. So V3
  // drops from 1 to 0 while eV3 keeps its 1, and e[V2] is lost although its rank is even.
  const Case spherical[] = {{"V", 0, 0},   {"V2", 1, 1},  {"V3", 1, 0},    {"eV3", 1, 1},       {"V4", 3, 3},
                            {"V5", 6, 0},  {"V6", 15, 15}, {"V7", 36, 0},  {"V8", 91, 91},      {"[V2]", 1, 1},
                            {"{V2}", 0, 0}, {"[[V2]2]", 2, 2}, {"[[V2]3]", 3, 3}, {"V[V2]", 0, 0}, {"e[V2]", 1, 0}};
  for (const auto& c : spherical) {
    SCOPED_TRACE(c.type);
    const TensorType t = GetTensorType(c.type);
    // Two 12-fold axes at right angles generate infinitely many rotations, so Closure would not
    // end here and the expected counts are written out in the table.
    const TensorForm rotations = SolveTensorForm(t, {kTwelveZ, kTwelveX});
    EXPECT_EQ(rotations.free.size(), c.rotations);
    EXPECT_EQ(SolveTensorForm(t, {kTwelveZ, kTwelveX, kInversion}).free.size(), c.with_inversion);
    // The check walks 3^rank tuples for each index it transforms: 729 at rank 6 against 6561 at
    // rank 8. Only the generators are applied, as the group itself is infinite.
    if (t.rank <= 6) ExpectInvariant(rotations, {kTwelveZ, kTwelveX});
  }
  const TensorForm lame = SolveTensorForm(GetTensorType("elastic"), {kTwelveZ, kTwelveX, kInversion});
  EXPECT_EQ(FreeNames(lame), (std::vector<std::string>{"c11", "c12"}));
  // Full isotropy fixes the shear constant as well, which transverse isotropy leaves free as c44,
  // so two constants remain.
  EXPECT_EQ(ValueText(lame, "c44"), "+1/2*c11-1/2*c12");
}

TEST(Operations, RepeatsCostNothingAndChangeNothing) {
  // 20,000 generator keys close into the group once.
  std::vector<std::string> keys;
  // Each pass appends the same two keys, a four-fold axis and a mirror, which together generate
  // 4mm.
  for (int i = 0; i < 10000; ++i) keys.insert(keys.end(), {"[001]=>4+", "[100]=>2-(m)"});
  const PointGroup group = GeneratePointGroup(keys);
  EXPECT_EQ(group.symbol, "4mm");
  const TensorForm form = SolveTensorForm(GetTensorType("elastic"), group);
  EXPECT_EQ(FreeNames(form), FreeNames(Solve("elastic", "4mm")));
  // The same operations given many times over.
  std::vector<CartesianOperation> many;
  const auto ops = CartesianOperations(Named("6/mmm"));
  for (int i = 0; i < 1000; ++i) many.insert(many.end(), ops.begin(), ops.end());
  // The 24 operations of 6/mmm are passed 1000 times over. Repeated conditions add no new
  // relation, so the form must equal the one solved from the group symbol.
  const TensorForm repeated = SolveTensorForm(GetTensorType("third-order-elastic"), many);
  EXPECT_EQ(NonzeroDependents(repeated), NonzeroDependents(Solve("third-order-elastic", "6/mmm")));
}

TEST(Operations, TimeReversalChangesTheSignOfTimeOddTensors) {
  const CartesianOperation time_reversal{kInversion.matrix, -1, true};  // -1'
  QuadraticMatrix3 one{};
  for (std::size_t i = 0; i < 3; ++i) one[i][i] = 1;
  const CartesianOperation one_prime{one, 1, true};
  // 1' (a grey group) leaves no time-odd tensor and every time-even one.
  EXPECT_EQ(SolveTensorForm(GetTensorType("magnetization"), {one_prime}).free.size(), 0u);
  // The tensor is odd in time and 1' leaves its indices alone, so each component must equal its
  // own negative. The axial vector eV in the next check is even in time and keeps its three
  // components.
  EXPECT_EQ(SolveTensorForm(GetTensorType("magnetoelectric"), {one_prime}).free.size(), 0u);
  EXPECT_EQ(SolveTensorForm(GetTensorType("eV"), {one_prime}).free.size(), 3u);
  // -1' leaves the magnetoelectric tensor (aeV2: axial and odd, so +1 under -1').
  EXPECT_EQ(SolveTensorForm(GetTensorType("magnetoelectric"), {time_reversal}).free.size(), 9u);
  // Without time reversal only the axial sign is left: rank 2 gives (+1), the determinant gives
  // -1, and the whole tensor vanishes.
  EXPECT_EQ(SolveTensorForm(GetTensorType("magnetoelectric"), {kInversion}).free.size(), 0u);
  // m' perpendicular to z leaves the magnetization in the plane of the mirror.
  const CartesianOperation m_prime{kMirrorZ.matrix, -1, true};
  // For an axial vector the mirror acts as -diag(1, 1, -1) = diag(-1, -1, 1). Time reversal flips
  // the sign once more to diag(1, 1, -1), so M1 and M2 survive and M3 is zero.
  const TensorForm m = SolveTensorForm(GetTensorType("magnetization"), {m_prime});
  EXPECT_EQ(FreeNames(m), (std::vector<std::string>{"M1", "M2"}));
  ExpectInvariant(m, {m_prime});
  const TensorForm hexagonal = SolveTensorForm(GetTensorType("aeV[V2]"), {kTwelveZ, m_prime});
  ExpectInvariant(hexagonal, {kTwelveZ, m_prime});
}

TEST(Operations, AreCheckedAndTheRankIsBounded) {
  CartesianOperation skew = kTwoX;
  // This entry makes the rows no longer perpendicular, so the matrix is not orthogonal. The second
  // operation keeps a proper matrix but declares -1 where its determinant is +1; both must raise
  // the same error.
  skew.matrix[0][1] = 1;
  CartesianOperation wrong_det = kTwoX;
  wrong_det.determinant = -1;
  for (const auto& op : {skew, wrong_det}) {
    try {
      SolveTensorForm(GetTensorType("[V2]"), {op});
      // Reached only if the solver accepts the operation; without it a missing exception would let
      // the test pass.
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("not an orthogonal matrix with the determinant"), std::string::npos);
    }
  }
  TensorType nine = GetTensorType("V8");
  // The rank is raised by hand on a valid type, so that the solver's own limit is tested and not
  // the parser of type strings.
  nine.rank = 9;
  try {
    SolveTensorForm(nine, Named("1"));
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "a tensor of rank 9 is beyond what the solver takes: ranks 0 to 8");
  }
  // The upper bound comes from the limit groups: from rank 12 on, a 12-fold axis can allow
  // components that a continuous axis forbids, and the tests above would no longer stand for the
  // continuous groups.
  static_assert(kMaxTensorRank >= 8 && kMaxTensorRank <= 11);
}

// The tables' notation keeps r51 free where the rule keeps the equal r42
// (Nye, ch. XIII: r42 = r51 in 4, 4mm, 6, 6mm, 3, 3m): the same tensor.
// Every component computed from the tables' form, free values 1, 2, 3 ...,
// satisfies every relation of the rule's form.
TEST(TensorForm, TheTablesR51IsTheSameTensorAsTheRulesR42) {
  for (const char* group : {"4mm", "3m", "6mm", "4", "6", "3"}) {
    SCOPED_TRACE(group);
    const TensorForm rule = Solve("electro-optic", group);
    const TensorForm tables = InTables(Solve("electro-optic", group));
    // The values below are matched by position in the component list, so both forms must list the
    // same components.
    ASSERT_EQ(rule.components.size(), tables.components.size());
    std::vector<std::string> rule_free, table_free;
    // The entries of free are positions in the component list, not names.
    for (std::size_t f : rule.free) rule_free.push_back(rule.components[f].name);
    for (std::size_t f : tables.free) table_free.push_back(tables.components[f].name);
    EXPECT_NE(std::find(rule_free.begin(), rule_free.end(), "r42"), rule_free.end());
    EXPECT_NE(std::find(table_free.begin(), table_free.end(), "r51"), table_free.end());
    EXPECT_EQ(std::find(table_free.begin(), table_free.end(), "r42"), table_free.end());
    std::vector<double> value(tables.components.size(), 0.0);
    // Free component number n, counted from 0, gets the value n + 1, so different parameters get
    // different values and a relation that mixes them up shows.
    for (std::size_t c = 0; c < tables.components.size(); ++c)
      for (const TensorTerm& t : tables.values[c]) value[c] += t.coefficient.to_double() * double(t.free + 1);
    for (std::size_t c = 0; c < rule.components.size(); ++c) {
      double from_rule = 0;
      // A term's free field counts within the rule's own free list, so it is first turned into a
      // component position and then read from the values computed with the tables' form. If r51
      // was given 3, r42 is 3 there as well, and the rule's r51 = +1*r42 gives 3 again.
      for (const TensorTerm& t : rule.values[c]) from_rule += t.coefficient.to_double() * value[rule.free[t.free]];
      // The coefficients are converted to double here, so the comparison needs a small tolerance,
      // unlike the exact checks elsewhere.
      EXPECT_NEAR(value[c], from_rule, 1e-12) << rule.components[c].name;
    }
  }
}
