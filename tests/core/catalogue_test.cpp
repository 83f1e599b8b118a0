#include <gtest/gtest.h>

#include <set>

#include "core/catalogue.hpp"

using namespace ombrivax;

TEST(Catalogue, CountsComeFromTheTables) {
  EXPECT_EQ(AxisDirectionCount(), 19u);
  EXPECT_EQ(SymmetryElementCount(), 52u);
  EXPECT_EQ(CombinationCount(), 988u);
}

TEST(Catalogue, KeysArePairwiseDistinctAndBetween9And15Characters) {
  std::set<std::string> keys;
  std::size_t shortest = 100, longest = 0;
  for (const auto& d : AxisDirectionList)
    for (const auto& e : SymmetryElementList) {
      const std::string key = MakeQueryKey(d.label, e.label);
      keys.insert(key);
      shortest = std::min(shortest, key.size());
      longest = std::max(longest, key.size());
    }
  EXPECT_EQ(keys.size(), 988u);
  EXPECT_EQ(shortest, 9u);
  EXPECT_EQ(longest, 15u);
}

TEST(Catalogue, ParsedFieldsAgreeWithTheLabels) {
  for (const auto& d : AxisDirectionList) {
    std::string written;
    for (int index : {d.u, d.v, d.w}) written += std::to_string(index);
    EXPECT_EQ(written, d.label);
  }
  for (const auto& e : SymmetryElementList) {
    std::string written = std::string(e.hexagonal ? "H" : "") + std::to_string(e.order) + (e.sign > 0 ? "+" : "-");
    if (e.times > 1) written.append("(").append(std::to_string(e.times)).append(")");
    if (std::string(e.label) == "2-(m)") written += "(m)";
    EXPECT_EQ(written, e.label);
  }
}

TEST(MakeQueryKey, WritesBracketsAndArrowAlways) {
  struct Case {
    const char* direction;
    const char* element;
    const char* key;
  } cases[] = {
      {"110", "3+(2)", "[110]=>3+(2)"},
      {"", "1-", "[]=>1-"},
      {"", "3+", "[]=>3+"},
      {"110", "", "[110]=>"},
      {"-1-11", "H6-(4)", "[-1-11]=>H6-(4)"},
      {"not checked", "x y", "[not checked]=>x y"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeQueryKey(c.direction, c.element), c.key);
}

TEST(GetQueryKey, SplitsCatalogueKeysAndNamesTheValidForm) {
  const auto parts = GetQueryKey("[-1-11]=>H6-(4)");
  EXPECT_STREQ(parts.direction->label, "-1-11");
  EXPECT_STREQ(parts.element->label, "H6-(4)");
  for (const char* bad : {"", "110=>3+", "[110]3+", "[112]=>3+", "[110]=>5+", "[110]=>3+(6)"}) {
    try {
      GetQueryKey(bad);
      ADD_FAILURE() << bad;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("[DIRECTION]=>ELEMENT"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(FindAxisDirection("1-1"), nullptr);
  EXPECT_EQ(FindSymmetryElement("h3+"), nullptr);
}
