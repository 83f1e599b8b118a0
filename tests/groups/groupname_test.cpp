#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "exact/matrix3.hpp"
#include "tests/support/errors.hpp"
#include "groups/groupname.hpp"
#include "tests/support/process.hpp"
#include "groups/spacegroup.hpp"

#ifdef OMBRIVAX_TEST_SPGLIB
#include <spglib.h>
#endif

using namespace ombrivax;
using ombrivax::test::Contains;
using ombrivax::test::ErrorOf;

namespace {

// The group of a standard symbol, from the generator keys of PointGroupList:
// independent of the table of other names.
PointGroup Standard(const char* symbol) { return GeneratePointGroup(GetPointGroup(symbol)); }

struct Kinds {
  std::size_t order;
  int mirrors, two_folds;
  bool inversion;
  bool operator==(const Kinds&) const = default;
};

Kinds KindsOf(const PointGroup& g) {
  Kinds k{g.operations.size(), 0, 0, false};
  for (const Matrix3i& m : g.operations) {
    const std::string kind = OperationSymbol(m);
    k.mirrors += kind == "m";
    k.two_folds += kind == "2";
    k.inversion = k.inversion || kind == "-1";
  }
  return k;
}

const QuadraticMatrix3 kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

}  // namespace

TEST(NormalizeGroupText, ReadsWhatPapersAndKeyboardsPaste) {
  const std::pair<std::string, std::string> cases[] = {
      {"\u221243m", "-43m"},                  // minus sign
      {"\u201343m", "-43m"},                  // en dash
      {"m3\u0305m", "m-3m"},                  // combining overline on the 3
      {"m3\u0304m", "m-3m"},                  // combining macron
      {"P6\u2083mc", "P6_3mc"},               // subscript 3
      {"C\u2082\u1d65", "C_2v"},              // subscript 2 and v
      {"D\u2083\u2095", "D_3h"},
      {"\u221e/mm", "inf/mm"},
      {"C\u221ev", "Cinfv"},
      {"\uff14\uff0f\uff4d\uff4d\uff4d", "4/mmm"},  // full-width forms
      {"4/m\u00a02/m\u30002/m", "4/m 2/m 2/m"},    // no-break and ideographic spaces
      {"6\u2044m", "6/m"},                    // fraction slash
      {"$\\bar{4}3m$", "-43m"},                // TeX
      {"m\\overline{3}m", "m-3m"},
      {"\\bar 6m2", "-6m2"},
      {"P6_{3}mc", "P6_{3}mc"},
      {"D_{\\infty h}", "D_{inf h}"},
      {"\\bar{m}", "\\bar{m}"},              // no bar over a letter
      {"\\bar", "\\bar"},
      {"4mm", "4mm"},
      {"\xff" "4mm", "\xff" "4mm"},           // not UTF-8: kept, and so named nothing
      {"\u0305" "3", "\u0305" "3"},           // an overline on nothing stays
      {"m\u0305", "m\u0305"},                 // nor is a mirror barred
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeGroupText(in), out) << in;
}

TEST(GroupName, SpellingsNameTheGroupOfTheStandardSymbol) {
  struct Case {
    const char* text;
    const char* standard;
    const char* understood;
  };
  const Case cases[] = {
      {"m-3m",            "m-3m",  ""},
      {"m3m",             "m-3m",  "old symbol m3m"},
      {"m3",              "m-3",   "old symbol m3"},
      {"mm",              "mm2",   "old symbol mm"},
      {"4/m 3 2/m",       "m-3m",  "old symbol 4/m 3 2/m"},
      {"6m2",             "-6m2",  "understood 6m2 as -6m2"},
      {"62m",             "-62m",  "understood 62m as -62m"},
      {"42m",             "-42m",  "understood 42m as -42m"},
      {"4m2",             "-4m2",  "understood 4m2 as -4m2"},
      {"43m",             "-43m",  "understood 43m as -43m"},
      {"\u221243m",       "-43m",  ""},
      {"m3\u0305m",       "m-3m",  ""},
      {"\u22123m1",       "-3m1",  ""},
      {"4/m 2/m 2/m",     "4/mmm", "full symbol 4/m 2/m 2/m"},
      {"4/m2/m2/m",       "4/mmm", "full symbol 4/m 2/m 2/m"},
      {"6/m2/m2/m",       "6/mmm", "full symbol 6/m 2/m 2/m"},
      {"2/m 2/m 2/m",     "mmm",   "full symbol 2/m 2/m 2/m"},
      {"-3 2/m 1",        "-3m1",  "full symbol -3 2/m 1"},
      {"-3 1 2/m",        "-31m",  "full symbol -3 1 2/m"},
      {"-3 2/m",          "-3m1",  "full symbol -3 2/m"},
      {"2/m -3",          "m-3",   "full symbol 2/m -3"},
      {"4/m \u22123 2/m", "m-3m",  "full symbol 4/m -3 2/m"},
      {"1 2/m 1",         "2/m",   "full symbol 1 2/m 1"},
      {"1 2 1",           "2",     "full symbol 1 2 1"},
      {"4 m m",           "4mm",   ""},
      {" 6/mmm ",         "6/mmm", ""},
      {"\uff16\uff4d\uff4d", "6mm", ""},
      {"$4/m\\bar{3}2/m$",  "m-3m",  "full symbol 4/m -3 2/m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const GroupName name = GetGroupName(c.text);
    const PointGroup expected = Standard(c.standard);
    EXPECT_EQ(name.group.operations, expected.operations);
    EXPECT_EQ(name.group.hexagonal, expected.hexagonal);
    EXPECT_EQ(name.understood, c.understood);
    EXPECT_EQ(name.limit, nullptr);
    EXPECT_FALSE(name.space_group.has_value());
  }
}

TEST(GroupName, OtherOrientationsPutTheUniqueAxisWhereTheSymbolSays) {
  // Cartesian axes of cubic axes are a, b, c: a 2-fold axis along x is
  // diag(1, -1, -1), the mirror perpendicular to x diag(-1, 1, 1).
  const auto two = [](int axis) {
    Matrix3i m{};
    for (int i = 0; i < 3; ++i) m[i][i] = i == axis ? 1 : -1;
    return m;
  };
  const auto mirror = [&](int axis) {
    Matrix3i m = two(axis);
    for (auto& row : m)
      for (int& x : row) x = -x;
    return m;
  };
  const auto inversion = Matrix3i{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
  struct Case {
    const char* text;
    std::set<Matrix3i> operations;  // besides the identity
  };
  const Case cases[] = {
      {"112",   {two(2)}},
      {"1 1 2", {two(2)}},
      {"211",   {two(0)}},
      {"11m",   {mirror(2)}},
      {"m11",   {mirror(0)}},
      {"112/m", {two(2), mirror(2), inversion}},
      {"2/m11", {two(0), mirror(0), inversion}},
      {"2mm",   {two(0), mirror(1), mirror(2)}},
      {"m2m",   {two(1), mirror(0), mirror(2)}},
      {"mm2",   {two(2), mirror(0), mirror(1)}},
      {"2",     {two(1)}},
      {"C2v",   {two(2), mirror(0), mirror(1)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const GroupName name = GetGroupName(c.text);
    std::set<Matrix3i> ops(name.group.operations.begin(), name.group.operations.end());
    ops.erase(IdentityMatrix());
    EXPECT_EQ(ops, c.operations);
    EXPECT_FALSE(name.group.hexagonal);
  }
}

// International Tables, Vol. A, chapter 10.1: the 32 classes with their
// Schoenflies symbols; the settings named where a class has several. The
// order, mirrors, 2-fold rotations and inversion are what the Schoenflies
// symbol says: Cn an n-fold axis, Cnv with n mirrors containing it, Cnh with
// the mirror perpendicular to it, Dn with n 2-fold axes perpendicular,
// Dnh with both, Dnd with n diagonal mirrors, S2n a 2n-fold rotoinversion
// axis, T and O the rotations of the tetrahedron and cube.
TEST(GroupName, TheThirtyTwoSchoenfliesSymbols) {
  struct Case {
    const char* schoenflies;
    const char* symbol;
    Kinds kinds;
  };
  const Case cases[] = {
      {"C1",  "1",     {1, 0, 0, false}},   {"Ci",  "-1",    {2, 0, 0, true}},
      {"C2",  "2",     {2, 0, 1, false}},   {"Cs",  "m",     {2, 1, 0, false}},
      {"C2h", "2/m",   {4, 1, 1, true}},    {"D2",  "222",   {4, 0, 3, false}},
      {"C2v", "mm2",   {4, 2, 1, false}},   {"D2h", "mmm",   {8, 3, 3, true}},
      {"C4",  "4",     {4, 0, 1, false}},   {"S4",  "-4",    {4, 0, 1, false}},
      {"C4h", "4/m",   {8, 1, 1, true}},    {"D4",  "422",   {8, 0, 5, false}},
      {"C4v", "4mm",   {8, 4, 1, false}},   {"D2d", "-42m",  {8, 2, 3, false}},
      {"D4h", "4/mmm", {16, 5, 5, true}},   {"C3",  "3",     {3, 0, 0, false}},
      {"C3i", "-3",    {6, 0, 0, true}},    {"D3",  "321",   {6, 0, 3, false}},
      {"C3v", "3m1",   {6, 3, 0, false}},   {"D3d", "-3m1",  {12, 3, 3, true}},
      {"C6",  "6",     {6, 0, 1, false}},   {"C3h", "-6",    {6, 1, 0, false}},
      {"C6h", "6/m",   {12, 1, 1, true}},   {"D6",  "622",   {12, 0, 7, false}},
      {"C6v", "6mm",   {12, 6, 1, false}},  {"D3h", "-6m2",  {12, 4, 3, false}},
      {"D6h", "6/mmm", {24, 7, 7, true}},   {"T",   "23",    {12, 0, 3, false}},
      {"Th",  "m-3",   {24, 3, 3, true}},   {"O",   "432",   {24, 0, 9, false}},
      {"Td",  "-43m",  {24, 6, 3, false}},  {"Oh",  "m-3m",  {48, 9, 9, true}},
  };
  std::set<std::vector<Matrix3i>> distinct;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.schoenflies);
    const GroupName name = GetGroupName(c.schoenflies);
    EXPECT_EQ(name.group.symbol, c.symbol);
    EXPECT_EQ(name.group.operations, Standard(c.symbol).operations);
    EXPECT_EQ(KindsOf(name.group), c.kinds);
    EXPECT_EQ(name.understood, std::string("Schoenflies ") + c.schoenflies);
    distinct.insert(name.group.operations);
  }
  EXPECT_EQ(distinct.size(), 32u);
  // Other names and spellings of the same classes.
  const std::pair<const char*, const char*> others[] = {
      {"S2", "-1"}, {"C1h", "m"}, {"V", "222"}, {"Vh", "mmm"}, {"Vd", "-42m"}, {"S6", "-3"},
      {"c2v", "mm2"}, {"C_{2v}", "mm2"}, {"C_2v", "mm2"}, {"OH", "m-3m"}, {"C\u2082\u1d65", "mm2"}, {"d3h", "-6m2"},
  };
  for (const auto& [text, symbol] : others) EXPECT_EQ(GetGroupName(text).group.operations, Standard(symbol).operations) << text;
}

TEST(GroupName, SettingTextsSayWhereTheElementsAre) {
  // Each phrase read back: "2-fold axes along u, v" or "mirrors
  // perpendicular to u, v" with u, v sums of a, b, c; "unique axis u".
  const auto direction = [](std::string term) {
    Row3i d{};
    int sign = 1, factor = 0;
    for (char ch : term) {
      if (ch == '+' || ch == '-') sign = ch == '-' ? -1 : 1;
      else if (ch >= '0' && ch <= '9') factor = ch - '0';
      else {
        d[static_cast<std::size_t>(ch - 'a')] = sign * (factor ? factor : 1);
        sign = 1, factor = 0;
      }
    }
    return d;
  };
  // The operation fixes d (an axis) or negates it (a mirror normal) in
  // Cartesian axes; lattice directions go to Cartesian ones by the basis.
  const auto holds = [](const PointGroup& g, const Row3i& d, const char* kind) {
    const Quadratic half(Rational(1, 2)), root_half(0, Rational(1, 2));
    std::array<Quadratic, 3> v = {d[0], d[1], d[2]};
    if (g.hexagonal) v = {Quadratic(d[0]) - half * Quadratic(d[1]), root_half * Quadratic(d[1]), Quadratic(d[2])};
    const bool mirror = std::string(kind) == "m";
    for (const Matrix3i& m : g.operations) {
      if (OperationSymbol(m) != std::string(kind)) continue;
      const QuadraticMatrix3 c = CartesianMatrix(m, g.hexagonal);
      bool ok = true;
      for (std::size_t i = 0; i < 3; ++i) {
        Quadratic image;
        for (std::size_t j = 0; j < 3; ++j) image += c[i][j] * v[j];
        ok = ok && image == (mirror ? -v[i] : v[i]);
      }
      if (ok) return true;
    }
    return false;
  };
  for (const auto& s : PointGroupSettingList) {
    SCOPED_TRACE(s.symbol);
    const PointGroup g = GeneratePointGroup(GetPointGroup(s.symbol));
    std::string text = s.axes;
    if (text.starts_with("as ")) {
      const std::string setting = text.substr(3, text.find(':') - 3);
      EXPECT_EQ(g.operations, Standard(setting.c_str()).operations);
      text = text.substr(text.find(':') + 2);
    }
    std::vector<std::string> kinds;
    std::string list;
    if (text.starts_with("unique axis ")) {
      kinds = {"2", "m"};  // one of them at least
      list = text.substr(12);
    } else if (text.starts_with("2-fold ax")) {
      kinds = {"2"};
      list = text.substr(text.find("along ") + 6);
    } else {
      ASSERT_TRUE(text.starts_with("mirrors perpendicular to ")) << text;
      kinds = {"m"};
      list = text.substr(25);
    }
    std::vector<Row3i> directions;
    for (std::size_t at = 0; at < list.size();) {
      const std::size_t end = std::min(list.find(", ", at), list.size());
      directions.push_back(direction(list.substr(at, end - at)));
      at = end + 2;
    }
    int listed_off_c = 0;
    for (const Row3i& d : directions) {
      bool any = false;
      for (const auto& k : kinds) any = any || holds(g, d, k.c_str());
      EXPECT_TRUE(any) << text;
      listed_off_c += d != Row3i{0, 0, 1};
    }
    // Off the main axis c, the listed directions are all the group has of
    // that kind (-42m has a 2-fold axis along c too, -6m2 a mirror
    // perpendicular to c).
    if (kinds.size() == 1) {
      const int along_c = kinds[0] == "m" ? -1 : 1;
      int off_c = 0;
      for (const Matrix3i& m : g.operations)
        off_c += OperationSymbol(m) == kinds[0] && !(m[0][2] == 0 && m[1][2] == 0 && m[2][2] == along_c);
      EXPECT_EQ(off_c, listed_off_c) << text;
    }
  }
}

TEST(GroupName, LimitGroupsBySymbolSpellingAndSchoenflies) {
  struct Case {
    const char* text;
    const char* ascii;
    const char* understood;
  };
  const Case cases[] = {
      {"\u221e",            "inf",     ""},
      {"inf",               "inf",     ""},
      {"INF",               "inf",     ""},
      {"C\u221e",           "inf",     ""},
      {"\u221em",           "infm",    ""},
      {"infm",              "infm",    ""},
      {"\u221emm",          "infm",    "understood inf mm as infm"},
      {"C\u221ev",          "infm",    ""},
      {"Cinfv",             "infm",    ""},
      {"\u221e2",           "inf2",    ""},
      {"inf22",             "inf2",    "understood inf 2 2 as inf2"},
      {"D\u221e",           "inf2",    ""},
      {"\u221e/m",          "inf/m",   ""},
      {"C\u221eh",          "inf/m",   ""},
      {"\u221e/mm",         "inf/mm",  ""},
      {"inf/mmm",           "inf/mm",  "understood inf/m mm as inf/mm"},
      {"\u221e/m 2/m 2/m",  "inf/mm",  "understood inf/m 2/m 2/m as inf/mm"},
      {"D\u221eh",          "inf/mm",  ""},
      {"D_{\\infty h}",      "inf/mm",  ""},
      {"\u221e\u221e",      "infinf",  ""},
      {"infinf",            "infinf",  ""},
      {"K",                 "infinf",  ""},
      {"\u221e\u221em",     "infinfm", ""},
      {"infinfm",           "infinfm", ""},
      {"\u221e/\u221em",    "infinfm", "understood inf/inf m as infinfm"},
      {"Kh",                "infinfm", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const GroupName name = GetGroupName(c.text);
    ASSERT_NE(name.limit, nullptr);
    EXPECT_STREQ(name.limit->ascii, c.ascii);
    EXPECT_EQ(name.understood, c.understood);
    EXPECT_TRUE(name.group.operations.empty());
  }
  EXPECT_EQ(GroupHeading(GetGroupName("infm"), true),
            "limit group \u221em (C\u221ev), of infinite order: a cone at rest; a poled ceramic");
  EXPECT_EQ(GroupHeading(GetGroupName("D\u221eh"), false),
            "limit group inf/mm (Dinfh), of infinite order: a cylinder at rest; a fibre texture; an isotropic body "
            "under uniaxial stress");
  EXPECT_TRUE(Contains(ErrorOf([] { FiniteGroup(GetGroupName("infm"), "the character table"); }),
                       "infm is a limit group, with a continuous axis and no finite list of operations: the character "
                       "table takes a finite point group"));
}

TEST(LimitGroup, StandInsAreExactRotationsOfTheStatedOrder) {
  // Each generator is orthogonal, with the determinant of its kind; the
  // 30-degree rotations have order exactly 12.
  for (const auto& g : LimitGeneratorList) {
    SCOPED_TRACE(g.code);
    const QuadraticMatrix3 m = LimitGeneratorMatrix(g);
    QuadraticMatrix3 t{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) t[i][j] = m[j][i];
    EXPECT_EQ(Product(m, t), kIdentity);
    const Quadratic det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                          m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                          m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    const std::string kind = g.kind;
    EXPECT_EQ(det, Quadratic(kind == "m" || kind == "-1" ? -1 : 1));
    int order = 1;
    for (QuadraticMatrix3 p = m; p != kIdentity && order <= 24; p = Product(p, m)) ++order;
    EXPECT_EQ(order, kind == "12" ? 12 : 2);
  }
  // The axis of the 12-fold rotation about z is z, of the one about x is x.
  EXPECT_EQ(LimitGeneratorMatrix(GetLimitGenerator("12z"))[2], (std::array<Quadratic, 3>{0, 0, 1}));
  EXPECT_EQ(LimitGeneratorMatrix(GetLimitGenerator("12x"))[0], (std::array<Quadratic, 3>{1, 0, 0}));
  for (const auto& g : LimitGroupList) EXPECT_EQ(LimitGroupGenerators(g).size(), g.stand_in[2] ? 3u : g.stand_in[1] ? 2u : 1u);
}

// The point group of every space group (numbers 1 to 230) is that of the
// crystal class International Tables, Vol. A, lists it under (Table 2.1.2.1
// of the classes' number ranges); the setting follows from the symbol
// (P-4m2, P312, P31m, P-31m, P-62m).
TEST(SpaceGroupName, EveryNumberHasThePointGroupOfItsClass) {
  if (!SpaceGroupsAvailable()) GTEST_SKIP() << "built without the space-group database";
  struct Range {
    int first, last;
    const char* symbol;
  };
  const Range ranges[] = {
      {1, 1, "1"},         {2, 2, "-1"},        {3, 5, "2"},         {6, 9, "m"},         {10, 15, "2/m"},
      {16, 24, "222"},     {25, 46, "mm2"},     {47, 74, "mmm"},     {75, 80, "4"},       {81, 82, "-4"},
      {83, 88, "4/m"},     {89, 98, "422"},     {99, 110, "4mm"},    {111, 114, "-42m"},  {115, 120, "-4m2"},
      {121, 122, "-42m"},  {123, 142, "4/mmm"}, {143, 146, "3"},     {147, 148, "-3"},    {149, 149, "312"},
      {150, 150, "321"},   {151, 151, "312"},   {152, 152, "321"},   {153, 153, "312"},   {154, 155, "321"},
      {156, 156, "3m1"},   {157, 157, "31m"},   {158, 158, "3m1"},   {159, 159, "31m"},   {160, 161, "3m1"},
      {162, 163, "-31m"},  {164, 167, "-3m1"},  {168, 173, "6"},     {174, 174, "-6"},    {175, 176, "6/m"},
      {177, 182, "622"},   {183, 186, "6mm"},   {187, 188, "-6m2"},  {189, 190, "-62m"},  {191, 194, "6/mmm"},
      {195, 199, "23"},    {200, 206, "m-3"},   {207, 214, "432"},   {215, 220, "-43m"},  {221, 230, "m-3m"},
  };
  int checked = 0;
  for (const auto& r : ranges)
    for (int n = r.first; n <= r.last; ++n, ++checked) {
      SCOPED_TRACE(n);
      const GroupName name = GetGroupName("sg" + std::to_string(n));
      ASSERT_TRUE(name.space_group.has_value());
      EXPECT_EQ(name.space_group->number, n);
      EXPECT_TRUE(name.space_group->setting.empty());
      EXPECT_EQ(name.group.operations, Standard(r.symbol).operations);
      EXPECT_EQ(name.group.hexagonal, n >= 143 && n <= 194);
      // The same group by the symbol the database gives it; C2 is the
      // Schoenflies symbol of the point group 2 first, the point group of C2.
      const GroupName by_symbol = GetGroupName(name.space_group->symbol);
      if (by_symbol.space_group) {
        EXPECT_EQ(by_symbol.space_group->number, n);
      } else {
        EXPECT_EQ(name.space_group->symbol, "C2");
        EXPECT_EQ(by_symbol.group.operations, name.group.operations);
      }
    }
  EXPECT_EQ(checked, 230);
}

TEST(SpaceGroupName, SymbolsInTheirSpellingsAndSettings) {
  if (!SpaceGroupsAvailable()) GTEST_SKIP() << "built without the space-group database";
  struct Case {
    const char* text;
    int number;
    const char* symbol;      // short symbol of the standard setting
    const char* setting;     // of the setting named, when not standard
    const char* point_group;
  };
  // Point groups as International Tables, Vol. A, prints them in each
  // space group's heading; other settings from its Table 4.3.2.1.
  const Case cases[] = {
      {"P1",                 1,   "P1",         "",             "1"},
      {"P-1",                2,   "P-1",        "",             "-1"},
      {"P2_1",               4,   "P2_1",       "",             "2"},
      {"P 1 21 1",           4,   "P2_1",       "",             "2"},
      {"P2_1/c",             14,  "P2_1/c",     "",             "2/m"},
      {"P 1 1 2_1/b",        14,  "P2_1/c",     "P 1 1 2_1/b",  "112/m"},
      {"P 1 1 21/b",         14,  "P2_1/c",     "P 1 1 2_1/b",  "112/m"},
      {"P2_1/b 1 1",         14,  "P2_1/c",     "P 2_1/b 1 1",  "2/m11"},
      {"A 1 1 2",            5,   "C2",         "A 1 1 2",      "112"},
      {"Cc",                 9,   "Cc",         "",             "m"},
      {"P2_12_12_1",         19,  "P2_12_12_1", "",             "222"},
      {"Pna2_1",             33,  "Pna2_1",     "",             "mm2"},
      {"P 21 m a",           26,  "Pmc2_1",     "P 2_1 m a",    "2mm"},
      {"Pm2m",               25,  "Pmm2",       "P m 2 m",      "m2m"},
      {"Pnma",               62,  "Pnma",       "",             "mmm"},
      {"P4_12_12",           92,  "P4_12_12",   "",             "422"},
      {"P 41 21 2",          92,  "P4_12_12",   "",             "422"},
      {"I-42d",              122, "I-42d",      "",             "-42m"},
      {"P-4m2",              115, "P-4m2",      "",             "-4m2"},
      {"I4_1/amd",           141, "I4_1/amd",   "",             "4/mmm"},
      {"P3_121",             152, "P3_121",     "",             "321"},
      {"P3_112",             151, "P3_112",     "",             "312"},
      {"R3m",                160, "R3m",        "",             "3m1"},
      {"P31m",               157, "P31m",       "",             "31m"},
      {"R-3c",               167, "R-3c",       "",             "-3m1"},
      {"R \u22123 c",        167, "R-3c",       "",             "-3m1"},
      {"R-3",                148, "R-3",        "",             "-3"},
      {"P6_3mc",             186, "P6_3mc",     "",             "6mm"},
      {"P 63 m c",           186, "P6_3mc",     "",             "6mm"},
      {"P6\u2083mc",         186, "P6_3mc",     "",             "6mm"},
      {"$P6_{3}mc$",         186, "P6_3mc",     "",             "6mm"},
      {"p6_3mc",             186, "P6_3mc",     "",             "6mm"},
      {"fm-3m",              225, "Fm-3m",      "",             "m-3m"},
      {"C6v^4",              186, "P6_3mc",     "",             "6mm"},
      {"P 6_3/m 2/m 2/c",    194, "P6_3/mmc",   "",             "6/mmm"},
      {"P-6m2",              187, "P-6m2",      "",             "-6m2"},
      {"P-62m",              189, "P-62m",      "",             "-62m"},
      {"P2_13",              198, "P2_13",      "",             "23"},
      {"Pa-3",               205, "Pa-3",       "",             "m-3"},
      {"Pa3",                205, "Pa-3",       "",             "m-3"},  // old symbol
      {"Fm3m",               225, "Fm-3m",      "",             "m-3m"},
      {"Ia3d",               230, "Ia-3d",      "",             "m-3m"},
      {"P4_132",             213, "P4_132",     "",             "432"},
      {"F-43m",              216, "F-43m",      "",             "-43m"},
      {"Fm-3m",              225, "Fm-3m",      "",             "m-3m"},
      {"F m \u22123 m",      225, "Fm-3m",      "",             "m-3m"},
      {"Fm3\u0305m",         225, "Fm-3m",      "",             "m-3m"},
      {"F 4/m -3 2/m",       225, "Fm-3m",      "",             "m-3m"},
      {"Fd-3m",              227, "Fd-3m",      "",             "m-3m"},
      {"Ia-3d",              230, "Ia-3d",      "",             "m-3m"},
      {"sg23",               23,  "I222",       "",             "222"},
      {"SG 3",               3,   "P2",         "",             "2"},
      {"No. 225",            225, "Fm-3m",      "",             "m-3m"},
      {"00186",              186, "P6_3mc",     "",             "6mm"},
      {"sg 0225",            225, "Fm-3m",      "",             "m-3m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const GroupName name = GetGroupName(c.text);
    ASSERT_TRUE(name.space_group.has_value());
    EXPECT_EQ(name.space_group->number, c.number);
    EXPECT_EQ(name.space_group->symbol, c.symbol);
    EXPECT_EQ(name.space_group->setting, c.setting);
    EXPECT_EQ(name.group.symbol, c.point_group);
    EXPECT_EQ(name.group.operations, Standard(c.point_group).operations);
    std::string understood = "space group " + std::to_string(c.number) + " " + c.symbol;
    if (std::set<std::string>{"Pa3", "Fm3m", "Ia3d"}.count(c.text)) understood += std::string(", old symbol ") + c.text;
    if (*c.setting) understood += std::string(", setting ") + c.setting;
    EXPECT_EQ(name.understood, understood);
  }
  EXPECT_EQ(GroupHeading(GetGroupName("P6_3mc"), true), "space group 186 P6_3mc: point group 6mm, order 12");
}

#ifdef OMBRIVAX_TEST_SPGLIB
// Every setting of the database (the 530 Hall numbers, rhombohedral groups
// in hexagonal axes only) named by its full symbol has a point group of the
// named settings, of the class the database gives.
TEST(SpaceGroupName, EverySettingHasANamedPointGroupOfItsClass) {
  std::set<std::string> symbols;
  for (int hall = 1; hall <= 530; ++hall) {
    const SpglibSpacegroupType t = spg_get_spacegroup_type(hall);
    if (std::string_view(t.choice) == "R") continue;
    SCOPED_TRACE(t.international_full);
    const GroupName name = GetGroupName(t.international_full);
    ASSERT_TRUE(name.space_group.has_value());
    EXPECT_EQ(name.space_group->number, t.number);
    EXPECT_NE(name.group.symbol, "");
    EXPECT_STREQ(PointGroupClass(name.group), t.pointgroup_international);
    symbols.insert(name.group.symbol);
  }
  // The 40 settings of PointGroupList, less 32, 3m, -3m (321, 3m1, -3m1),
  // and the 8 other orientations.
  EXPECT_EQ(symbols.size(), 45u);
}

// Each of the 530 settings by its Hall number, as the datasets of structure
// files name them: its number, and rotations making a point group of the
// class the database gives, in hexagonal axes for the classes with a 3- or
// 6-fold axis that are not cubic. Rhombohedral axes are none of its settings.
TEST(SpaceGroupOfHallNumber, GivesEverySettingOfTheDatabase) {
  for (int hall = 1; hall <= 530; ++hall) {
    const SpglibSpacegroupType t = spg_get_spacegroup_type(hall);
    SCOPED_TRACE(t.international_full);
    const std::optional<SpaceGroup> group = SpaceGroupOfHallNumber(hall);
    if (std::string_view(t.choice) == "R") {
      EXPECT_FALSE(group.has_value());
      continue;
    }
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(group->number, t.number);
    const std::string_view c = t.pointgroup_international;
    const bool cubic = c == "23" || c == "m-3" || c == "432" || c == "-43m" || c == "m-3m";
    EXPECT_EQ(group->hexagonal, !cubic && c.find_first_of("36") != std::string_view::npos);
    EXPECT_EQ(IsHexagonalFamily(t.number), group->hexagonal);
    EXPECT_STREQ(PointGroupClass(GeneratePointGroup(group->rotations, group->hexagonal)), t.pointgroup_international);
  }
  EXPECT_FALSE(SpaceGroupOfHallNumber(0).has_value());
  EXPECT_FALSE(SpaceGroupOfHallNumber(531).has_value());
}
#endif

TEST(GroupName, NumbersThatArePointGroupsStayPointGroups) {
  for (const char* n : {"1", "2", "3", "4", "6", "23", "32", "222"}) {
    SCOPED_TRACE(n);
    const GroupName name = GetGroupName(n);
    EXPECT_FALSE(name.space_group.has_value());
    EXPECT_EQ(name.group.operations, Standard(n).operations);
  }
}

TEST(GroupName, WordsOfACommandLine) {
  const GroupName spread = ParseGroupWords({"4/m", "2/m", "2/m"});
  EXPECT_EQ(spread.group.symbol, "4/mmm");
  EXPECT_EQ(spread.understood, "full symbol 4/m 2/m 2/m");
  const GroupName keys = ParseGroupWords({"[001]=>4+", "[100]=>2+"});
  EXPECT_TRUE(keys.from_keys);
  EXPECT_EQ(keys.group.symbol, "422");
  EXPECT_EQ(GroupHeading(keys, true), "point group 422 (generated by the keys), order 8");
  EXPECT_EQ(GroupHeading(ParseGroupWords({"[001]=>2+"}), true),
            "point group 112 (unique axis c; generated by the keys), order 2");
  EXPECT_EQ(GroupHeading(ParseGroupWords({"[001]=>H3+(3)"}), true), "point group 1 (generated by the keys), order 1");
  EXPECT_EQ(GroupHeading(ParseGroupWords({"[110]=>2+"}), true),
            "point group generated by the keys, of class 2 but not in its standard setting, order 2");
  EXPECT_EQ(GroupHeading(ParseGroupWords({"32"}), true),
            "point group 32 (as 321: 2-fold axes along a, b, a+b), order 6");
  EXPECT_EQ(GroupHeading(ParseGroupWords({"D3h"}), true),
            "Schoenflies D3h: point group -6m2 (mirrors perpendicular to a, b, a+b), order 12");
  EXPECT_EQ(GroupHeading(ParseGroupWords({"6m2"}), true),
            "understood 6m2 as -6m2: point group -6m2 (mirrors perpendicular to a, b, a+b), order 12");
}

TEST(GroupName, RefusesWhatNamesNoGroupAndSaysWhy) {
  struct Case {
    std::vector<std::string> words;
    const char* message_part;
  };
  const Case cases[] = {
      {{"4xyz"}, "\"4xyz\" names no group the tool knows; a group is named by\n  a Hermann-Mauguin symbol: 1 -1 2 m"},
      {{"4mmm"}, "\"4mmm\" names no group the tool knows (did you mean 4/mmm?)"},
      {{"m\u0305"}, "names no group the tool knows"},
      {{"\xff" "4mm"}, "names no group the tool knows"},
      {{"Q4"}, "a Schoenflies symbol: C1 Ci S2 C2"},
      {{"Xyz"}, "a limit group: inf infm inf2 inf/m inf/mm infinf infinfm"},
      {{"4mm", "422"}, "\"4mm\" and \"422\" are 2 groups: give one"},
      {{"4mm", "422", "m"}, "\"4mm\", \"422\" and \"m\" are 3 groups: give one"},
      {{"4mm", "[001]=>4+"}, "give one group name or one or more generator keys, not both (\"4mm\" is a group name)"},
      {{"[001]=>4+", "4mmx"}, "not both (\"4mmx\" is not a key)"},
      {{"999"}, "\"999\" is no space-group number: they run from 1 to 230"},
      {{"0"}, "\"0\" is no space-group number"},
      {{"000"}, "\"000\" is no space-group number"},
      {{"00231"}, "\"00231\" is no space-group number"},
      {{"m", "m", "m", "m", "m"}, "\"m\", \"m\", \"m\" and 2 more are 5 groups: give one"},
      {{"sg231"}, "\"sg231\" is no space-group number"},
      {{"12345678901234567890"}, "is no space-group number"},
      {{"[001]=>7+"}, "not a symmetry element of the catalogue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.front());
    const std::string message = ErrorOf([&] { ParseGroupWords(c.words); });
    EXPECT_TRUE(Contains(message, c.message_part)) << message;
  }
  EXPECT_FALSE(FindGroupName("4mmm").has_value());
  EXPECT_FALSE(FindGroupName("").has_value());
  EXPECT_FALSE(FindGroupName("   ").has_value());
  if (SpaceGroupsAvailable()) {
    EXPECT_TRUE(Contains(ErrorOf([] { GetGroupName("P7mc"); }), "a space group by symbol or number"));
  } else {
    EXPECT_TRUE(Contains(ErrorOf([] { GetGroupName("P6_3mc"); }),
                         "space-group symbols and numbers need the space-group database (spglib), which is not in "
                         "this build"));
  }
}
