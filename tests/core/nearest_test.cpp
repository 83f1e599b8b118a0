#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/nearest.hpp"

using namespace ombrivax;

// Distances counted by hand, and the two textbook cases: kitten to sitting
// takes 3 edits (two substitutions, one insertion); "ca" to "abc" takes 3 in
// the restricted (optimal string alignment) distance, which edits no
// substring twice, where the unrestricted one takes 2.
TEST(EditDistance, CountsEditsAndExchangesOfNeighbours) {
  const struct {
    const char* a;
    const char* b;
    std::size_t distance;
  } cases[] = {
      {"", "", 0},
      {"", "abc", 3},
      {"kitten", "sitting", 3},
      {"ca", "abc", 3},
      {"piezoelectirc", "piezoelectric", 1},  // r and i exchanged
      {"6mmm", "6/mmm", 1},
      {"--jsn", "--json", 1},
      {"Elastic", "elastic", 0},  // letters without case
      {"C2V", "c2v", 0},
      {"4/m", "m/4", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    EXPECT_EQ(EditDistance(c.a, c.b), c.distance);
    EXPECT_EQ(EditDistance(c.b, c.a), c.distance);  // symmetric
  }
}

TEST(NearestNames, SuggestsOnlyNamesNearForTheWordsLength) {
  const std::vector<std::string> groups = {"4mm", "6mm", "4/mmm", "6/mmm", "m-3m"};
  // 6mm and 6/mmm are one edit away; the longer is the likelier slip.
  EXPECT_EQ(NearestNames("6mmm", groups), (std::vector<std::string>{"6/mmm"}));
  EXPECT_EQ(NearestNames("6mmm", {"6mm", "mmm"}), (std::vector<std::string>{"6mm", "mmm"}));
  EXPECT_EQ(DidYouMean("4m/m", groups), "did you mean 4mm?");  // 4/mmm is two away
  EXPECT_EQ(DidYouMean("m3-m", groups), "did you mean m-3m?");
  EXPECT_EQ(DidYouMean("6mm", groups), "");  // a name itself
  EXPECT_EQ(DidYouMean("xyz", groups), "");  // nothing near
  EXPECT_EQ(DidYouMean("4m", groups), "");   // two characters: case alone
  EXPECT_EQ(DidYouMean("--JSON", {"--json", "--latex"}), "did you mean --json?");
  EXPECT_EQ(DidYouMean("tensr", {"tensor", "group", "species"}), "did you mean tensor?");
  EXPECT_EQ(OrList({"a", "b", "c"}), "a, b or c");
}
