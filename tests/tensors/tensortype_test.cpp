/*
 * Checks that a tensor type read from text has the right rank, axial and time-odd flags and index
 * symmetry, and that other text is refused with a helpful message. Preset names, their aliases,
 * Jahn symbols and general forms such as rank=3,axial,sym=13 all enter through GetTensorType. The
 * type it returns is then expanded by IndexSymmetryGroup into the whole group of signed index
 * permutations, and put into words by DescribeTensorType. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "core/error.hpp"
#include "tests/support/errors.hpp"
#include "tensors/tensortype.hpp"

using namespace ombrivax;
using ombrivax::test::ErrorOf;

namespace {

// The message GetTensorType refuses the text with.
std::string ErrorOfType(const std::string& text) {
  return ErrorOf([&] { GetTensorType(text); });
}

}  // namespace

TEST(JahnSymbol, ReadsTheIntrinsicSymmetry) {
  struct Case {
    const char* symbol;
    // The symbol as it is written back: V^2 and V with a superscript two both become V2, and the
    // prefixes ea are put in the order ae. Brackets are kept: [V2]2 and [V2][V2] describe the same
    // symmetry but each stays as spelled.
    const char* normalized;
    int rank;
    bool axial, time_odd;
    // Counts the permutations the brackets generate; signs do not double the count, so {V3} has 3!
    // = 6 as [V3] does. In [[V2]3] each of three pairs can be swapped and the pairs permuted,
    // which gives 2^3 * 3! = 48, and [V8] gives 8! = 40320.
    std::size_t group_order;  // of the index symmetry
    const char* description;
  };
  const Case cases[] = {
      {"V", "V", 1, false, false, 1, "rank 1, polar"},
      {"V2", "V2", 2, false, false, 1, "rank 2, polar"},
      {"V^2", "V2", 2, false, false, 1, "rank 2, polar"},
      {"V\u00b2", "V2", 2, false, false, 1, "rank 2, polar"},
      {"[V2]", "[V2]", 2, false, false, 2, "rank 2, polar, T_ij = T_ji"},
      {"{V2}", "{V2}", 2, false, false, 2, "rank 2, polar, T_ij = -T_ji"},
      {"V[V2]", "V[V2]", 3, false, false, 2, "rank 3, polar, T_ijk = T_ikj"},
      {"[V2]V", "[V2]V", 3, false, false, 2, "rank 3, polar, T_ijk = T_jik"},
      {"[V3]", "[V3]", 3, false, false, 6, "rank 3, polar, T_ijk = T_jik = T_ikj"},
      {"{V3}", "{V3}", 3, false, false, 6, "rank 3, polar, T_ijk = -T_jik = -T_ikj"},
      {"[[V2]2]", "[[V2]2]", 4, false, false, 8, "rank 4, polar, T_ijkl = T_jikl = T_ijlk = T_klij"},
      {"[V2][V2]", "[V2][V2]", 4, false, false, 4, "rank 4, polar, T_ijkl = T_jikl = T_ijlk"},
      {"[V2]2", "[V2]2", 4, false, false, 4, "rank 4, polar, T_ijkl = T_jikl = T_ijlk"},
      {"V[V3]", "V[V3]", 4, false, false, 6, "rank 4, polar, T_ijkl = T_ikjl = T_ijlk"},
      {"[[V2]3]", "[[V2]3]", 6, false, false, 48,
       "rank 6, polar, T_ijklmn = T_jiklmn = T_ijlkmn = T_ijklnm = T_klijmn = T_ijmnkl"},
      {"e{V2}V", "e{V2}V", 3, true, false, 2, "rank 3, axial, T_ijk = -T_jik"},
      {"aeV", "aeV", 1, true, true, 1, "rank 1, axial, time-odd"},
      {"eaV[V2]", "aeV[V2]", 3, true, true, 2, "rank 3, axial, time-odd, T_ijk = T_ikj"},
      {"a[V2]", "a[V2]", 2, false, true, 2, "rank 2, polar, time-odd, T_ij = T_ji"},
      {"{[V2]2}", "{[V2]2}", 4, false, false, 8, "rank 4, polar, T_ijkl = T_jikl = T_ijlk = -T_klij"},
      {"V8", "V8", 8, false, false, 1, "rank 8, polar"},
      {"[V8]", "[V8]", 8, false, false, 40320, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    const TensorType t = GetTensorType(c.symbol);
    EXPECT_EQ(t.jahn, c.normalized);
    EXPECT_EQ(t.rank, c.rank);
    EXPECT_EQ(t.axial, c.axial);
    EXPECT_EQ(t.time_odd, c.time_odd);
    EXPECT_EQ(t.time_reversal, IdentityPermutation(c.rank));
    const auto group = IndexSymmetryGroup(t);
    EXPECT_EQ(group.size(), c.group_order);
    if (c.description) {
      EXPECT_EQ(DescribeTensorType(t), c.description);
    }
  }
}

// A finite set of permutations that is closed under products also holds the inverses, so the
// product test together with the identity is enough to prove a group.
TEST(IndexSymmetryGroup, IsClosedWithEveryGeneratorAndTheIdentityFirst) {
  for (const char* symbol : {"[[V2]3]", "{[V2]2}", "e{V2}V", "[V2][V2]", "{V3}"}) {
    SCOPED_TRACE(symbol);
    const TensorType t = GetTensorType(symbol);
    const auto group = IndexSymmetryGroup(t);
    ASSERT_FALSE(group.empty());
    EXPECT_EQ(group.front(), IdentityPermutation(t.rank));
    const auto has = [&](const SignedPermutation& p) { return std::find(group.begin(), group.end(), p) != group.end(); };
    for (const auto& g : t.symmetries) EXPECT_TRUE(has(g));
    // Tries all ordered pairs, since permutations need not commute: 48 * 48 = 2304 products for
    // [[V2]3]. ASSERT ends the test at the first gap instead of printing a failure for each.
    for (const auto& a : group)
      for (const auto& b : group) ASSERT_TRUE(has(a * b));
    // Signs are a character: no permutation appears with both signs.
    std::set<std::vector<int>> images;
    for (const auto& p : group) EXPECT_TRUE(images.insert(p.image).second);
  }
  // Antisymmetry in one pair and symmetry in it at once leaves no tensor:
  // the group holds the identity with sign -1, and is still closed.
  TensorType both = GetTensorType("[V2]");
  // Adds T_ij = -T_ji to the T_ij = T_ji that [V2] brings. The product of the two swaps is the
  // unmoved order with sign -1, so the group has both images with both signs, 2 * 2 = 4 elements.
  both.symmetries.push_back({{1, 0}, -1});
  EXPECT_EQ(IndexSymmetryGroup(both).size(), 4u);
}

TEST(TensorTypes, PresetsCarryJahnSymbolsLettersAndSources) {
  std::set<std::string> names;
  for (const auto& p : TensorPresetList) {
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(names.insert(p.name).second);
    const TensorType t = GetTensorType(p.name);
    EXPECT_EQ(t.name, p.name);
    EXPECT_EQ(t.symbol, p.symbol);
    EXPECT_EQ(t.jahn, p.jahn);
    EXPECT_EQ(t.preset, &p);
    EXPECT_NE(std::string(p.source), "");
    EXPECT_NE(std::string(p.title), "");
    // The defining equation names the tensor by its letter with one index
    // per rank, as its Jahn symbol reads: d_ijk for V[V2].
    const std::string definition = p.definition, named = t.symbol + "_" + std::string("ijklmn").substr(0, t.rank);
    // For a rank 3 type with letter d this looks for d_ijk. Six index letters are enough up to
    // rank 6; substr would cut a higher rank short without an error, so a preset past that needs
    // more letters here.
    const std::size_t at = definition.find(named);
    ASSERT_NE(at, std::string::npos) << definition;
    // A letter straight after would mean more indices than the rank, as in d_ijkl. If the
    // definition ends here, operator[] at size() gives the null character, which is no letter. The
    // cast keeps isalpha defined for bytes that are negative as char.
    EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(definition[at + named.size()]))) << definition;
    EXPECT_TRUE(at == 0 || !std::isalpha(static_cast<unsigned char>(definition[at - 1]))) << definition;
  }
  EXPECT_EQ(DescribeTensorType(GetTensorType("elastic")), "rank 4, polar, c_ijkl = c_jikl = c_ijlk = c_klij");
  EXPECT_EQ(DescribeTensorType(GetTensorType("optical-activity")), "rank 2, axial, g_ij = g_ji");
  EXPECT_EQ(DescribeTensorType(GetTensorType("hall")), "rank 3, axial, R_ijk = -R_jik");
  EXPECT_EQ(DescribeTensorType(GetTensorType("magnetization")), "rank 1, axial, time-odd");
  EXPECT_EQ(GetTensorType("third-order-elastic").rank, 6);
}

// The same swap given twice, or as 12 and then 21, must yield one equation and not a repeated one.
// Positions count from 1, so sym=13 exchanges the first and third index and turns ijk into kji.
TEST(TensorTypes, GeneralFormsDescribeEachSymmetryOnce) {
  EXPECT_EQ(DescribeTensorType(GetTensorType("rank=3,axial,sym=13")), "rank 3, axial, T_ijk = T_kji");
  EXPECT_EQ(DescribeTensorType(GetTensorType("rank=2,sym=12,sym=12")), "rank 2, polar, T_ij = T_ji");
  EXPECT_EQ(DescribeTensorType(GetTensorType("rank=2,sym=12,sym=21")), "rank 2, polar, T_ij = T_ji");
  EXPECT_EQ(DescribeTensorType(GetTensorType("rank=8,sym=78")), "rank 8, polar, T_ijklmnop = T_ijklmnpo");
  EXPECT_EQ(GetTensorType("rank=3,axial,sym=13").name, "rank=3,axial,sym=13");
  EXPECT_EQ(GetTensorType("rank=3").jahn, "");
}

TEST(TensorTypes, RejectMalformedGeneralForms) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // The cases also settle how a text is sorted before it is judged: polar alone is looked up as a
  // preset name, while axial,sym=12 is taken as a general form that lacks its rank. In sym=12:23
  // the two pairs share position 2, so they cannot be exchanged.
  const Case cases[] = {
      {"rigidity", "no preset has that name"},
      {"rank=9", "the rank is a whole number from 0 to 8"},
      {"rank=", "the rank is a whole number from 0 to 8"},
      {"rank=123", "the rank is a whole number from 0 to 8"},
      {"polar", "no preset has that name"},
      {"rank=2,polar,axial", "polar or axial is given twice"},
      {"rank=2,rank=3", "rank= is given twice"},
      {"axial,sym=12", "rank= is missing"},
      {"rank=3,sym=14", "index position 4 is past the rank 3"},
      {"rank=3,sym=22", "names an index position twice"},
      {"rank=4,sym=12:23", "names an index position twice"},
      {"rank=4,sym=12:3", "two groups of index positions of the same size"},
      {"rank=3,sym=123", "sym= takes two index positions"},
      {"rank=3,sym=1x", "index positions 1 to 9"},
      {"rank=3,,sym=12", "an item is empty"},
      {"rank=3,symmetric", "\"symmetric\" is no item of it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = ErrorOfType(c.text);
    EXPECT_EQ(text.find(Quoted(c.text) + " is not a tensor type: "), 0u) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
  }
  EXPECT_NE(ErrorOfType("rigidity").find("a Jahn symbol such as V[V2]"), std::string::npos);
  // A name near a preset's, or another name of one, gets the nearest instead
  // of the list.
  EXPECT_EQ(ErrorOfType("piezoelectirc"), "\"piezoelectirc\" is not a tensor type (did you mean piezoelectric?)");
  EXPECT_EQ(ErrorOfType("stiffness"),
            "\"stiffness\" is not a tensor type (did you mean elastic? the preset of elastic stiffness)");
  EXPECT_EQ(GetTensorType("Elastic").preset, FindTensorPreset("elastic"));
  // Other names, in any case: the preset of the same form, and the alias kept.
  const struct {
    const char* alias;
    const char* preset;
  } aliases[] = {{"piezo", "piezoelectric"},          {"shg", "second-harmonic"},
                 {"Dielectric-Constant", "permittivity"}, {"resistivity", "conductivity"},
                 {"refractive-index", "permittivity"},  {"kerr", "photoelastic"}};
  for (const auto& a : aliases) {
    const TensorType type = GetTensorType(a.alias);
    // resistivity leads to the conductivity preset because the two share one form, so the preset
    // does not tell which was asked for; the alias kept in the type does.
    EXPECT_EQ(type.preset, FindTensorPreset(a.preset)) << a.alias;
    EXPECT_EQ(type.alias, FindTensorAlias(a.alias)) << a.alias;
    EXPECT_EQ(type.jahn, GetTensorType(a.preset).jahn) << a.alias;
  }
  // Each alias stands for a preset and is none itself.
  for (const TensorAlias& a : TensorAliasList) {
    EXPECT_NE(FindTensorPreset(a.preset), nullptr) << a.name;
    EXPECT_EQ(FindTensorPreset(a.name), nullptr) << a.name;
  }
  EXPECT_NE(ErrorOfType("rank=3,,sym=12").find("as in rank=3,polar,sym=23"), std::string::npos);
}

TEST(JahnSymbol, RefusesMalformedSymbolsSayingWhere) {
  struct Case {
    const char* text;
    const char* where;
    const char* reason;
  };
  // The where column is the text read before the fault. A zero power is refused after its digit, a
  // power that is too large before it. Ranks add along a product and multiply under a power: V4V4V
  // reaches 4 + 4 + 1 = 9 and [[V2]5] reaches 2 * 5 = 10.
  const Case cases[] = {
      {"V[V2", "after \"V[V2\"", "\"]\" is missing"},
      {"[V2}", "after \"[V2\"", "so \"]\" belongs here"},
      {"[V]", "after \"[V\"", "a bracket holds one factor and its power, 2 or more"},
      {"{V}", "after \"{V\"", "as in {V2}"},
      {"[V2V]", "after \"[V2\"", "so \"]\" belongs here"},
      {"V]", "after \"V\"", "\"]\" closes no bracket"},
      {"V}", "after \"V\"", "\"}\" closes no bracket"},
      {"v[V2]", "at its start", "\"v\" is written as a capital V"},
      {"Va", "after \"V\"", "\"a\" goes at the start"},
      {"eeV", "after \"e\"", "\"e\" is given twice"},
      {"V0", "after \"V0\"", "a power is at least 1"},
      {"V^", "after \"V^\"", "\"^\" needs a power after it"},
      {"V9", "after \"V\"", "the power is above 8, the largest rank solved"},
      {"V99999999999999999999", "after \"V\"", "the power is above 8"},
      {"[[V2]5]", "after \"[[V2]5]\"", "its rank reaches 10, above 8"},
      {"V4V4V", "after \"V4V4V\"", "its rank reaches 9, above 8"},
      {"V(2)", "after \"V\"", "\"(\" is no part of a Jahn symbol"},
      {"[]", "after \"[\"", "\"]\" is no part of a Jahn symbol"},
      {"V\x01", "after \"V\"", "a character that is no part of a Jahn symbol"},
      {"[[[[V2]2]2]2]", "after \"[[[\"", "brackets nest more than 3 deep, which takes the rank above 8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = ErrorOfType(c.text);
    EXPECT_EQ(text.find(Quoted(c.text) + " is not a tensor type: the Jahn symbol stops making sense " + c.where + ": "),
              0u)
        << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_NE(text.find("as in [[V2]2] or aeV[V2]"), std::string::npos) << text;
  }
  // Deep nesting is refused where it starts, before the recursion can
  // exhaust the stack, and the message quotes 80 characters of it.
  const std::string deep(20000, '[');
  const std::string deep_error = ErrorOfType(deep);
  EXPECT_NE(deep_error.find("after \"[[[\": brackets nest more than 3 deep"), std::string::npos) << deep_error;
  EXPECT_LT(deep_error.size(), 1000u);
  // Three levels are the deepest a symbol can use, since each bracket at least doubles the rank:
  // 2, 4, then 8. This one sits exactly on both limits and must be accepted.
  EXPECT_EQ(ParseJahnSymbol("[[[V2]2]2]").rank, 8);
  for (const char* text : {"", "e", "ae"}) {
    SCOPED_TRACE(text);
    // Prefixes alone carry no index. ParseJahnSymbol is called directly, so its own message is
    // what is tested. ADD_FAILURE is reached when nothing is thrown; it records the failure and
    // lets the loop go on to the next text.
    try {
      ParseJahnSymbol(text);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("a Jahn symbol needs at least one V"), std::string::npos) << e.what();
    }
  }
}
