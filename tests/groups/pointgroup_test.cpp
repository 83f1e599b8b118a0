#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "exact/matrix3.hpp"
#include "groups/pointgroup.hpp"

using namespace ombrivax;

namespace {

PointGroup Named(const std::string& symbol) { return GeneratePointGroup(GetPointGroup(symbol)); }

QuadraticMatrix3 Diagonal(int x, int y, int z) { return {{{x, 0, 0}, {0, y, 0}, {0, 0, z}}}; }

bool HasCartesian(const PointGroup& g, const QuadraticMatrix3& c) {
  for (const Matrix3i& m : g.operations)
    if (CartesianMatrix(m, g.hexagonal) == c) return true;
  return false;
}

std::map<std::string, int> Kinds(const PointGroup& g) {
  std::map<std::string, int> kinds;
  for (const Matrix3i& m : g.operations) ++kinds[OperationSymbol(m)];
  return kinds;
}

struct GroupCase {
  const char* symbol;
  std::size_t order;
  bool hexagonal;
};

// Orders from International Tables, Vol. A, the point-group tables.
const GroupCase kGroups[] = {
    {"1", 1, false},     {"-1", 2, false},    {"2", 2, false},      {"m", 2, false},     {"2/m", 4, false},
    {"222", 4, false},   {"mm2", 4, false},   {"mmm", 8, false},    {"4", 4, false},     {"-4", 4, false},
    {"4/m", 8, false},   {"422", 8, false},   {"4mm", 8, false},    {"-42m", 8, false},  {"-4m2", 8, false},
    {"4/mmm", 16, false}, {"3", 3, true},     {"-3", 6, true},      {"32", 6, true},     {"321", 6, true},
    {"312", 6, true},    {"3m", 6, true},     {"3m1", 6, true},     {"31m", 6, true},    {"-3m", 12, true},
    {"-3m1", 12, true},  {"-31m", 12, true},  {"6", 6, true},       {"-6", 6, true},     {"6/m", 12, true},
    {"622", 12, true},   {"6mm", 12, true},   {"-6m2", 12, true},   {"-62m", 12, true},  {"6/mmm", 24, true},
    {"23", 12, false},   {"m-3", 24, false},  {"432", 24, false},   {"-43m", 24, false}, {"m-3m", 48, false},
};

}  // namespace

TEST(PointGroupList, EverySymbolClosesWithItsOrderInItsAxes) {
  ASSERT_EQ(std::size(kGroups), std::size(PointGroupList));
  for (const auto& c : kGroups) {
    SCOPED_TRACE(c.symbol);
    const PointGroup g = Named(c.symbol);
    EXPECT_EQ(g.symbol, c.symbol);
    EXPECT_EQ(g.operations.size(), c.order);
    EXPECT_EQ(g.hexagonal, c.hexagonal);
    EXPECT_EQ(g.operations.front(), IdentityMatrix());
    EXPECT_EQ(std::set<Matrix3i>(g.operations.begin(), g.operations.end()).size(), c.order);
    for (const Matrix3i& a : g.operations)
      for (const Matrix3i& b : g.operations)
        EXPECT_NE(std::find(g.operations.begin(), g.operations.end(), a * b), g.operations.end());
  }
}

TEST(PointGroupList, HoldsThe32ClassesOnce) {
  std::set<std::map<std::string, int>> classes;
  for (const auto& s : PointGroupList) classes.insert(Kinds(GeneratePointGroup(s)));
  EXPECT_EQ(classes.size(), 32u);
}

TEST(PointGroupList, EveryOperationIsARotationOrRotoinversionInCartesianAxes) {
  for (const auto& s : PointGroupList) {
    const PointGroup g = GeneratePointGroup(s);
    for (const Matrix3i& m : g.operations) {
      SCOPED_TRACE(std::string(s.symbol) + " " + OperationSymbol(m));
      const QuadraticMatrix3 c = CartesianMatrix(m, g.hexagonal);
      EXPECT_EQ(Product(c, Transposed(c)), Diagonal(1, 1, 1));
      EXPECT_NE(std::string(OperationSymbol(m)), "?");
    }
  }
}

TEST(PointGroupList, SettingsPutTheAxesWhereTheSymbolsSay) {
  const auto two_x = Diagonal(1, -1, -1), two_y = Diagonal(-1, 1, -1), m_x = Diagonal(-1, 1, 1),
             m_y = Diagonal(1, -1, 1);
  struct Case {
    const char* symbol;
    QuadraticMatrix3 has;
    QuadraticMatrix3 lacks;
  };
  const Case cases[] = {
      {"2", two_y, two_x},  // unique axis b
      {"m", m_y, m_x},
      {"321", two_x, two_y}, {"312", two_y, two_x}, {"3m1", m_x, m_y}, {"31m", m_y, m_x},
      {"-3m1", two_x, two_y}, {"-31m", two_y, two_x}, {"-6m2", m_x, two_x}, {"-62m", two_x, m_x},
      {"-42m", two_x, m_x}, {"-4m2", m_x, two_x},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    const PointGroup g = Named(c.symbol);
    EXPECT_TRUE(HasCartesian(g, c.has));
    EXPECT_FALSE(HasCartesian(g, c.lacks));
  }
  EXPECT_EQ(Named("32").operations, Named("321").operations);
  EXPECT_EQ(Named("3m").operations, Named("3m1").operations);
  EXPECT_EQ(Named("-3m").operations, Named("-3m1").operations);
}

TEST(CartesianMatrix, HexagonalThreefoldTurnsCounterclockwiseBy120Degrees) {
  const Quadratic half(Rational(1, 2)), root_half(0, Rational(1, 2));
  const PointGroup g = GeneratePointGroup(std::vector<std::string>{"[001]=>H3+"});
  const Matrix3i three = g.operations[1];
  EXPECT_EQ(OperationKey(three, true).element->label, std::string("H3+"));
  const QuadraticMatrix3 expected = {{{-half, -root_half, 0}, {root_half, -half, 0}, {0, 0, 1}}};
  EXPECT_EQ(CartesianMatrix(three, true), expected);
  // A 2-fold axis along [210] lies at 30 degrees to x.
  const PointGroup two = GeneratePointGroup(std::vector<std::string>{"[210]=>H2+"});
  const QuadraticMatrix3 along30 = {{{half, root_half, 0}, {root_half, -half, 0}, {0, 0, -1}}};
  EXPECT_EQ(CartesianMatrix(two.operations[1], true), along30);
}

TEST(GeneratePointGroup, KeysCloseIntoTheGroupAndNameItsSetting) {
  struct Case {
    std::vector<std::string> keys;
    const char* symbol;
    const char* class_symbol;
    std::size_t order;
  };
  const Case cases[] = {
      {{"[001]=>4+", "[100]=>2+"}, "422", "422", 8},
      {{"[100]=>2+", "[001]=>4+", "[001]=>4+(2)"}, "422", "422", 8},
      {{"[001]=>H3+", "[100]=>H2+"}, "321", "32", 6},
      {{"[001]=>H3+", "[120]=>H2+"}, "312", "32", 6},
      {{"[001]=>H6+", "[000]=>1-"}, "6/m", "6/m", 12},
      {{"[111]=>3+", "[001]=>2+", "[000]=>1-"}, "m-3", "m-3", 24},
      {{"[001]=>4-", "[110]=>2+"}, "-4m2", "-42m", 8},
      {{"[001]=>2+"}, "112", "2", 2},
      {{"[001]=>2-(m)", "[100]=>2-(m)"}, "m2m", "mm2", 4},
      {{"[110]=>2+"}, "", "2", 2},
      {{"[111]=>3+"}, "", "3", 3},
      {{"[000]=>1+"}, "1", "1", 1},
      {{"[010]=>1-"}, "-1", "-1", 2},
      // The identity and the inversion by hexagonal keys: the same classes, of one setting.
      {{"[001]=>H3+(3)"}, "1", "1", 1},
      {{"[001]=>H3+(3)", "[000]=>1-"}, "-1", "-1", 2},
      {{"[001]=>H3-(3)"}, "-1", "-1", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.front());
    const PointGroup g = GeneratePointGroup(c.keys);
    EXPECT_EQ(g.symbol, c.symbol);
    EXPECT_STREQ(PointGroupClass(g), c.class_symbol);
    EXPECT_EQ(g.operations.size(), c.order);
  }
}

TEST(GeneratePointGroup, RejectsKeysThatMakeNoCrystallographicGroup) {
  struct Case {
    std::vector<std::string> keys;
    const char* message_part;
  };
  const Case cases[] = {
      {{"[001]=>4+", "[001]=>H3+"}, "mix cubic axes ([001]=>4+) and hexagonal axes ([001]=>H3+)"},
      {{"[110]=>3+"}, "[110]=>3+ is not an operation of a lattice in cubic axes"},
      {{"[001]=>6+"}, "[001]=>6+ is not an operation of a lattice in cubic axes"},
      {{"[111]=>H2+"}, "[111]=>H2+ is not an operation of a lattice in hexagonal axes"},
      {{"[000]=>4+"}, "a 4-fold axis needs a direction"},
      {{"[001]=>7+"}, "not a symmetry element of the catalogue"},
      {{"4mm"}, "is not a query key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.front());
    try {
      GeneratePointGroup(c.keys);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
    }
  }
}

TEST(GetPointGroup, UnknownSymbolsListTheKnownOnes) {
  EXPECT_EQ(FindPointGroup("4/mmm")->generators[2], std::string("[000]=>1-"));
  EXPECT_EQ(FindPointGroup("m3m"), nullptr);
  try {
    GetPointGroup("m3m");
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("\"m3m\" is not a point-group symbol"), std::string::npos) << text;
    EXPECT_NE(text.find("-3m1 -31m"), std::string::npos) << text;
  }
}

TEST(OperationKey, NamesEachOperationByAKeyOfItsMatrix) {
  for (const auto& s : PointGroupList) {
    const PointGroup g = GeneratePointGroup(s);
    for (const Matrix3i& m : g.operations) {
      const QueryKeyParts key = OperationKey(m, g.hexagonal);
      ASSERT_NE(key.direction, nullptr) << s.symbol;
      EXPECT_EQ(OperationMatrix(*key.direction, *key.element), m) << s.symbol;
      if (key.element->order > 1) {
        EXPECT_EQ(key.element->hexagonal, g.hexagonal) << s.symbol;
      }
      EXPECT_EQ(key.element->sign, Determinant(m)) << s.symbol;
    }
  }
  const PointGroup six = Named("6/mmm");
  const Matrix3i three = GeneratePointGroup(std::vector<std::string>{"[001]=>H3+"}).operations[1];
  EXPECT_EQ(CatalogueKey(three * three, true), "[001]=>H3+(2)");
  EXPECT_EQ(CatalogueKey(IdentityMatrix(), true), "[000]=>1+");
  EXPECT_EQ(CatalogueKey(six.operations[1], true), "[000]=>1-");
  // The hexagonal 3-fold is no operation of a cubic lattice, nor is a
  // stretch of any lattice.
  EXPECT_EQ(CatalogueKey(three, false), std::nullopt);
  EXPECT_EQ(CatalogueKey(Matrix3i{{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, true), std::nullopt);
}

TEST(OperationSymbol, CountsTheKindsOfTheHolohedries) {
  EXPECT_EQ(Kinds(Named("m-3m")), (std::map<std::string, int>{
                                      {"1", 1}, {"-1", 1}, {"2", 9}, {"m", 9}, {"3", 8}, {"-3", 8}, {"4", 6}, {"-4", 6}}));
  EXPECT_EQ(Kinds(Named("6/mmm")), (std::map<std::string, int>{
                                       {"1", 1}, {"-1", 1}, {"2", 7}, {"m", 7}, {"3", 2}, {"-3", 2}, {"6", 2}, {"-6", 2}}));
}
