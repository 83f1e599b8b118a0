#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "magnetic/allowsreport.hpp"
#include "core/error.hpp"
#include "magnetic/groupheading.hpp"
#include "magnetic/magnetictensor.hpp"
#include "tensors/presetsummary.hpp"
#include "json/tensor_json.hpp"
#include "magnetic/tensorreport.hpp"

using namespace ombrivax;

namespace {

std::vector<std::string> Names(const TensorForm& form, const std::vector<std::size_t>& positions) {
  std::vector<std::string> names;
  for (std::size_t p : positions) names.push_back(form.components[p].name);
  return names;
}

std::vector<std::size_t> All(const TensorForm& form) {
  std::vector<std::size_t> all;
  for (std::size_t i = 0; i < form.components.size(); ++i) all.push_back(i);
  return all;
}

}  // namespace

// A named group solves as its point group, magnetic group or limit group's
// stand-in does, and the notation is the table's unless plain components
// are asked for.
TEST(TensorReport, SolvesAsTheGroupItNames) {
  const TensorType d = GetTensorType("piezoelectric");
  const GroupArgument g32 = ParseGroupArgument({"32"});
  TensorForm direct = SolveTensorForm(d, g32.group.group);
  const TensorForm components = SolveTensorForm(d, g32, TensorNotation::kComponents);
  EXPECT_EQ(Names(components, All(components)), Names(direct, All(direct)));
  EXPECT_FALSE(components.table_factors);
  ApplyTableFactors(direct);
  const TensorForm tables = SolveTensorForm(d, g32);
  EXPECT_TRUE(tables.table_factors);
  EXPECT_EQ(Names(tables, tables.free), Names(direct, direct.free));
  // d11 and d14 in 32 (Nye, ch. VII; IEEE Std 176).
  EXPECT_EQ(Names(tables, tables.free), (std::vector<std::string>{"d11", "d14"}));

  const TensorType m = GetTensorType("magnetization");
  const GroupArgument g = ParseGroupArgument({"4/mm'm'"});
  EXPECT_EQ(SolveTensorForm(m, g).free.size(), SolveTensorForm(m, g.group).free.size());
  EXPECT_EQ(SolveTensorForm(m, g).free.size(), 1u);  // M along the 4-fold axis
}

// Time reversal is idle in a group without it: a time-odd type keeps its
// form, a starred pair is the pair without the star; the grey group is the
// one that restricts it.
TEST(TensorReport, SaysWhereTimeReversalIsIdle) {
  struct Case {
    const char* type;
    std::vector<std::string> group;
    bool time_odd_idle, star_idle;
    const char* grey;
  } cases[] = {
      {"conductivity", {"4mm"}, false, true, "4mm1'"},
      {"conductivity", {"4/mm'm'"}, false, false, ""},
      {"conductivity", {"inf/mm"}, false, true, ""},
      {"anomalous-hall", {"-3m"}, true, false, ""},
      {"magnetization", {"4/m"}, true, false, ""},
      {"magnetization", {"4/m'"}, false, false, ""},
      {"seebeck", {"4mm"}, false, false, ""},
      {"permittivity", {"m-3m"}, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.group[0]);
    const TensorReport r = MakeTensorReport(GetTensorType(c.type), ParseGroupArgument(c.group));
    EXPECT_EQ(r.time_odd_idle, c.time_odd_idle);
    EXPECT_EQ(r.star_idle, c.star_idle);
    EXPECT_EQ(r.grey_group, c.grey);
    // The grey group named is one, and there the pair is restricted as a
    // symmetric one is (Onsager: [V2]* of a crystal without magnetic order is [V2]).
    if (!r.grey_group.empty()) {
      const GroupArgument grey = ParseGroupArgument({r.grey_group});
      EXPECT_EQ(grey.group.kind, MagneticKind::kGrey);
      EXPECT_EQ(SolveTensorForm(GetTensorType(c.type), grey).free.size(),
                SolveTensorForm(GetTensorType("permittivity"), grey).free.size());
    }
  }
}

// Counts printed in ITC D, ch. 1.5 (the magnetic point groups that admit a
// magnetization, the linear magnetoelectric effect and piezomagnetism).
TEST(ParseTensorNotation, TakesTheTwoNamesAndRefusesOthersByTheParameter) {
  EXPECT_EQ(ParseTensorNotation("tables"), TensorNotation::kTables);
  EXPECT_EQ(ParseTensorNotation("components"), TensorNotation::kComponents);
  for (const char* name : {"voigt", "Tables", ""}) {
    try {
      ParseTensorNotation(name);
      ADD_FAILURE() << name;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()),
                ParameterMention("notation") + " takes tables or components, not '" + name + "'");
    }
  }
}

TEST(AllowsReport, CountsTheMagneticGroupsOfThePrintedTables) {
  struct Case {
    const char* type;
    std::size_t allowing;
  } cases[] = {{"magnetization", 31}, {"magnetoelectric", 58}, {"piezomagnetic", 66}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const AllowsReport r = MakeAllowsReport(GetTensorType(c.type), false);
    EXPECT_EQ(r.groups, 122u);
    EXPECT_EQ(r.allowing.size(), c.allowing);
    EXPECT_EQ(ToJson(r).size(), c.allowing);
    // Every symbol names a group in which the form is indeed nonzero.
    for (const std::string& symbol : r.allowing)
      EXPECT_FALSE(SolveTensorForm(GetTensorType(c.type), ParseGroupArgument({symbol})).free.empty()) << symbol;
  }
  const AllowsReport settings = MakeAllowsReport(GetTensorType("magnetoelectric"), true);
  EXPECT_EQ(settings.groups, MagneticGroupSettings().size());
  EXPECT_GT(settings.allowing.size(), 58u);
}

// The matrix notation of each table: Nye writes s and d with factors 2 and
// 4 (ch. VII, VIII), c and e without; a rank 2 tensor lists its indices.
TEST(PresetSummaries, FollowTheTablesNotation) {
  const std::vector<PresetSummary> summaries = PresetSummaries();
  ASSERT_EQ(summaries.size(), std::size(TensorPresetList));
  struct Case {
    const char* name;
    int rank;
    PresetEntries entries;
  } cases[] = {{"permittivity", 2, PresetEntries::kComponents}, {"piezoelectric", 3, PresetEntries::kWeighted},
               {"piezoelectric-stress", 3, PresetEntries::kUnweighted}, {"elastic", 4, PresetEntries::kUnweighted},
               {"compliance", 4, PresetEntries::kWeighted},       {"third-order-elastic", 6, PresetEntries::kUnweighted}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto it = std::find_if(summaries.begin(), summaries.end(),
                                 [&](const PresetSummary& s) { return std::string(s.preset->name) == c.name; });
    ASSERT_NE(it, summaries.end());
    EXPECT_EQ(it->rank, c.rank);
    EXPECT_EQ(it->entries, c.entries);
  }
  const Json compliance = ToJson(summaries[10]);
  EXPECT_EQ(compliance["name"], "compliance");
  EXPECT_EQ(compliance["jahn"], "[[V2]2]");
  EXPECT_EQ(compliance["rank"], 4);
  EXPECT_EQ(compliance["entries"], "weighted");
}

// The JSON holds every component once, free or dependent, each dependent one
// in the free ones' names; exact numbers stay text.
TEST(TensorJson, ListsEveryComponentOnce) {
  const GroupArgument group = ParseGroupArgument({"6/mmm"});
  const TensorForm form = SolveTensorForm(GetTensorType("compliance"), group);
  const Json j = ToJson(form, group);
  EXPECT_EQ(j["count"], form.free.size());
  EXPECT_EQ(j["free"].size() + j["dependent"].size(), form.components.size());
  EXPECT_EQ(j["type"]["notation"], "tables");
  EXPECT_EQ(j["group"]["symbol"], "6/mmm");
  // s66 = 2 (s11 - s12) in hexagonal groups (Nye, ch. VIII).
  for (const Json& d : j["dependent"])
    if (d["name"] == "s66") {
      ASSERT_EQ(d["terms"].size(), 2u);
      EXPECT_EQ(d["terms"][0]["free"], "s11");
      EXPECT_EQ(d["terms"][0]["coefficient"], "2");
      EXPECT_EQ(d["terms"][1]["free"], "s12");
      EXPECT_EQ(d["terms"][1]["coefficient"], "-2");
    }
}

// A magnetic heading names the type where the symbol is another setting.
TEST(GroupHeading, NamesAMagneticGroupAndItsKind) {
  EXPECT_EQ(GroupHeading(ParseGroupArgument({"-3'm'"}), true), "magnetic point group -3'm', order 12, black-and-white");
  EXPECT_EQ(GroupHeading(ParseGroupArgument({"4/mmm"}), true), GroupHeading(ParseGroupArgument({"4/mmm"}).name, true));
}
