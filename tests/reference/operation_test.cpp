#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "core/catalogue.hpp"
#include "groups/operation.hpp"
#include "reference/datacheck.hpp"
#include "groups/describe.hpp"
#include "groups/jones.hpp"
#include "reference/reference.hpp"

using namespace ombrivax;

namespace {

struct KeyMatrix {
  const AxisDirection* direction;
  const SymmetryElement* element;
  Matrix3i matrix;
  std::string key() const { return MakeQueryKey(direction->label, element->label); }
};

std::vector<KeyMatrix> KeyMatrices(bool hexagonal) {
  std::vector<KeyMatrix> all;
  for (const auto& d : AxisDirectionList)
    for (const auto& e : SymmetryElementList)
      if (e.hexagonal == hexagonal || e.order == 1)
        if (const auto r = OperationMatrix(d, e)) all.push_back({&d, &e, *r});
  return all;
}

Matrix3i Transposed(const Matrix3i& m) {
  Matrix3i t{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = m[j][i];
  return t;
}

Matrix3i Power(const Matrix3i& m, int k) {
  Matrix3i p = IdentityMatrix();
  for (int i = 0; i < k; ++i) p = p * m;
  return p;
}

Matrix3i Scaled(const Matrix3i& m, int factor) {
  Matrix3i r = m;
  for (auto& row : r)
    for (int& x : row) x *= factor;
  return r;
}

// Every integer matrix with entries -2..2 that keeps each metric tensor G
// (R^T G R = G): the lattice's point symmetry, found without any rotation.
std::set<Matrix3i> MetricSymmetries(const std::vector<Matrix3i>& metrics) {
  std::set<Matrix3i> found;
  Matrix3i m{};
  for (int code = 0; code < 1953125; ++code) {  // 5^9
    int c = code;
    for (auto& row : m)
      for (int& x : row) {
        x = c % 5 - 2;
        c /= 5;
      }
    bool keeps = true;
    for (const auto& g : metrics) keeps = keeps && Transposed(m) * g * m == g;
    if (keeps) found.insert(m);
  }
  return found;
}

const SymmetryElement& Element(const char* label) { return *FindSymmetryElement(label); }
const AxisDirection& Direction(const char* label) { return *FindAxisDirection(label); }

}  // namespace

TEST(OperationMatrix, CubicKeysGiveExactlyTheHolohedryM3m) {
  std::set<Matrix3i> matrices;
  for (const auto& k : KeyMatrices(false)) matrices.insert(k.matrix);
  const std::set<Matrix3i> expected = MetricSymmetries({IdentityMatrix()});
  EXPECT_EQ(expected.size(), 48u);
  EXPECT_EQ(matrices, expected);
  for (const auto& a : matrices)
    for (const auto& b : matrices) EXPECT_TRUE(matrices.count(a * b)) << "product leaves the set";
}

TEST(OperationMatrix, HexagonalKeysGiveExactlyTheHolohedry6mmm) {
  // 2G for |a| = |b| = 1, 120 degrees between a and b, and two values of c^2:
  // what is kept for both does not depend on c/a.
  const Matrix3i g1 = {{{2, -1, 0}, {-1, 2, 0}, {0, 0, 2}}};
  const Matrix3i g2 = {{{2, -1, 0}, {-1, 2, 0}, {0, 0, 7}}};
  std::set<Matrix3i> matrices;
  for (const auto& k : KeyMatrices(true)) matrices.insert(k.matrix);
  const std::set<Matrix3i> expected = MetricSymmetries({g1, g2});
  EXPECT_EQ(expected.size(), 24u);
  EXPECT_EQ(matrices, expected);
  for (const auto& a : matrices)
    for (const auto& b : matrices) EXPECT_TRUE(matrices.count(a * b)) << "product leaves the set";
}

TEST(OperationMatrix, DeterminantAndTraceFollowTheElement) {
  // k times (rotation by 360/n, times -1 for "-"): determinant sign^k, trace
  // sign^k (1 + 2 cos(360 k / n)); the trace does not depend on the basis.
  for (bool hexagonal : {false, true})
    for (const auto& k : KeyMatrices(hexagonal)) {
      const int sign = k.element->sign < 0 && k.element->times % 2 == 1 ? -1 : 1;
      const double angle = 2 * std::numbers::pi * k.element->times / k.element->order;
      EXPECT_EQ(Determinant(k.matrix), sign) << k.key();
      EXPECT_EQ(Trace(k.matrix), sign * static_cast<int>(std::lround(1 + 2 * std::cos(angle)))) << k.key();
    }
}

TEST(OperationMatrix, TheAxisIsFixedOrTurnedOver) {
  // A rotation keeps its axis, a rotoinversion sends it to its negative.
  for (bool hexagonal : {false, true})
    for (const auto& k : KeyMatrices(hexagonal)) {
      const Row3i d = {k.direction->u, k.direction->v, k.direction->w};
      Row3i image{};
      for (int i = 0; i < 3; ++i) image[i] = k.matrix[i][0] * d[0] + k.matrix[i][1] * d[1] + k.matrix[i][2] * d[2];
      const int det = Determinant(k.matrix);
      EXPECT_EQ(image, (Row3i{det * d[0], det * d[1], det * d[2]})) << k.key();
    }
}

TEST(OperationMatrix, PowersAndSignsAgree) {
  for (const auto& d : AxisDirectionList)
    for (const auto& e : SymmetryElementList) {
      const std::string key = MakeQueryKey(d.label, e.label);
      const auto r = OperationMatrix(d, e);
      // "-" performed k times is (-1)^k times "+" performed k times, with or without a matrix.
      for (const auto& twin : SymmetryElementList)
        if (twin.hexagonal == e.hexagonal && twin.order == e.order && twin.times == e.times && twin.sign != e.sign) {
          const auto t = OperationMatrix(d, twin);
          ASSERT_EQ(r.has_value(), t.has_value()) << key;
          if (r) {
            EXPECT_EQ(*r, Scaled(*t, e.times % 2 ? -1 : 1)) << key;
          }
        }
      if (!r) continue;
      const int n = e.order;
      // R^n = I for a rotation, R^n = (-1)^n I for a rotoinversion performed once.
      if (e.times == 1) {
        EXPECT_EQ(Power(*r, n), Scaled(IdentityMatrix(), e.sign < 0 && n % 2 ? -1 : 1)) << key;
      }
      // Performed k times is the k-th power of performed once, when that has a matrix.
      for (const auto& once : SymmetryElementList)
        if (once.hexagonal == e.hexagonal && once.order == n && once.sign == e.sign && once.times == 1)
          if (const auto base = OperationMatrix(d, once)) {
            EXPECT_EQ(*r, Power(*base, e.times)) << key;
          }
    }
}

TEST(OperationMatrix, IdentityAndInversionNeedNoAxis) {
  for (const auto& d : AxisDirectionList) {
    EXPECT_EQ(OperationMatrix(d, Element("1+")), IdentityMatrix()) << d.label;
    EXPECT_EQ(OperationMatrix(d, Element("1-")), Scaled(IdentityMatrix(), -1)) << d.label;
    if (std::string(d.label) != "000") {
      // A full turn is the identity about any axis, even one that no 3-fold fits.
      EXPECT_EQ(OperationMatrix(d, Element("3+(3)")), IdentityMatrix()) << d.label;
      EXPECT_EQ(OperationMatrix(d, Element("3-(3)")), Scaled(IdentityMatrix(), -1)) << d.label;
    }
  }
  for (const auto& e : SymmetryElementList)
    if (e.order != 1) {
      EXPECT_FALSE(OperationMatrix(Direction("000"), e)) << e.label;
    }
}

TEST(OperationMatrix, MatchesTheMatricesOfInternationalTables) {
  // Coordinate triplets of the general positions of Pm-3m (No. 221) and
  // P6/mmm (No. 191) in International Tables, Vol. A, with the operation
  // that the Tables name for each.
  struct Case {
    const char* direction;
    const char* element;
    const char* jones;
    const char* tables;
  } cases[] = {
      {"000", "1+", "x,y,z", "1"},
      {"000", "1-", "-x,-y,-z", "-1"},
      {"001", "2+", "-x,-y,z", "2 0,0,z"},
      {"010", "2+", "-x,y,-z", "2 0,y,0"},
      {"100", "2+", "x,-y,-z", "2 x,0,0"},
      {"111", "3+", "z,x,y", "3+ x,x,x"},
      {"111", "3+(2)", "y,z,x", "3- x,x,x"},
      {"1-1-1", "3+", "-z,-x,y", "3+ x,-x,-x"},
      {"-11-1", "3+", "z,-x,-y", "3+ -x,x,-x"},
      {"-1-11", "3+", "-z,x,-y", "3+ -x,-x,x"},
      {"110", "2+", "y,x,-z", "2 x,x,0"},
      {"1-10", "2+", "-y,-x,-z", "2 x,-x,0"},
      {"001", "4+", "-y,x,z", "4+ 0,0,z"},
      {"001", "4+(3)", "y,-x,z", "4- 0,0,z"},
      {"100", "4+", "x,-z,y", "4+ x,0,0"},
      {"010", "4+", "z,y,-x", "4+ 0,y,0"},
      {"011", "2+", "-x,z,y", "2 0,y,y"},
      {"01-1", "2+", "-x,-z,-y", "2 0,y,-y"},
      {"101", "2+", "z,-y,x", "2 x,0,x"},
      {"-101", "2+", "-z,-y,-x", "2 -x,0,x"},
      {"100", "2-(m)", "-x,y,z", "m 0,y,z"},
      {"001", "2-(m)", "x,y,-z", "m x,y,0"},
      {"110", "2-(m)", "-y,-x,z", "m x,-x,z"},
      {"111", "3-", "-z,-x,-y", "-3+ x,x,x"},
      {"001", "4-", "y,-x,-z", "-4+ 0,0,z"},
      {"001", "H3+", "-y,x-y,z", "3+ 0,0,z"},
      {"001", "H3+(2)", "-x+y,-x,z", "3- 0,0,z"},
      {"001", "H6+", "x-y,x,z", "6+ 0,0,z"},
      {"001", "H6+(5)", "y,-x+y,z", "6- 0,0,z"},
      {"001", "H2+", "-x,-y,z", "2 0,0,z"},
      {"100", "H2+", "x-y,-y,-z", "2 x,0,0"},
      {"010", "H2+", "-x,-x+y,-z", "2 0,y,0"},
      {"110", "H2+", "y,x,-z", "2 x,x,0"},
      {"1-10", "H2+", "-y,-x,-z", "2 x,-x,0"},
      {"120", "H2+", "-x+y,y,-z", "2 x,2x,0"},
      {"210", "H2+", "x,x-y,-z", "2 2x,x,0"},
      {"001", "H3-", "y,-x+y,-z", "-3+ 0,0,z"},
      {"001", "H6-", "-x+y,-x,-z", "-6+ 0,0,z"},
      {"001", "H2-", "x,y,-z", "m x,y,0"},
      {"100", "H2-", "-x+y,y,z", "m x,2x,z"},
  };
  for (const auto& c : cases) {
    const auto r = OperationMatrix(Direction(c.direction), Element(c.element));
    ASSERT_TRUE(r) << c.direction << " " << c.element;
    EXPECT_EQ(*r, ParseJonesSymbol(c.jones)) << c.tables;
    EXPECT_EQ(JonesSymbol(*r), c.jones) << c.tables;
  }
}

TEST(OperationMatrix, NoMatrixWhereTheLatticeIsNotKept) {
  struct Case {
    const char* direction;
    const char* element;
  } cases[] = {
      {"001", "6+"}, {"001", "3+"},  {"111", "4+"},  {"111", "2+"},  {"210", "2+"},
      {"100", "H3+"}, {"111", "H2+"}, {"101", "H2-"}, {"110", "4+"},  {"111", "4+(2)"},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(OperationMatrix(Direction(c.direction), Element(c.element))) << c.direction << " " << c.element;
  // Half a turn of a 4-fold or 6-fold is a 2-fold, which the lattice can keep.
  EXPECT_EQ(OperationMatrix(Direction("110"), Element("4+(2)")), OperationMatrix(Direction("110"), Element("2+")));
  EXPECT_EQ(OperationMatrix(Direction("100"), Element("6+(3)")), OperationMatrix(Direction("100"), Element("2+")));
}

TEST(KeysOfMatrix, ListsEveryKeyOfTheOperationInCatalogueOrder) {
  std::vector<std::string> keys;
  for (const auto& k : KeysOfMatrix(ParseJonesSymbol("-y,x-y,z"), true))
    keys.push_back(MakeQueryKey(k.direction->label, k.element->label));
  EXPECT_EQ(keys, (std::vector<std::string>{"[001]=>H6+(2)", "[001]=>H6-(2)", "[001]=>H3-(4)", "[001]=>H3+",
                                            "[001]=>H3+(4)"}));
  // The inversion under every direction, and the full turns of the 3-folds.
  EXPECT_EQ(KeysOfMatrix(Scaled(IdentityMatrix(), -1), false).size(), 19u + 18u);
  EXPECT_TRUE(KeysOfMatrix(ParseJonesSymbol("-y,x-y,z"), false).empty());
}
