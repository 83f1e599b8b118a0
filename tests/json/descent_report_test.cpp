// The reports of descents, subgroups and species, and their JSON: what a
// front-end reads from one library call.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "json/descent_json.hpp"
#include "transitions/descentreport.hpp"
#include "core/error.hpp"
#include "tests/support/errors.hpp"
#include "tests/support/process.hpp"
#include "json/species_json.hpp"
#include "json/subgroups_json.hpp"

using namespace ombrivax;

namespace {

using ombrivax::test::Contains;
using ombrivax::test::ErrorOf;

const SpontaneousTensor& TensorNamed(const std::vector<SpontaneousTensor>& tensors, const std::string& name) {
  const auto it = std::find_if(tensors.begin(), tensors.end(),
                               [&](const SpontaneousTensor& t) { return t.state.type.name == name; });
  if (it == tensors.end()) throw std::runtime_error("no tensor " + name);
  return *it;
}

std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// The value of P_i in a domain state, as the multiple of the free component
// P3 of state 1 (0 when the component is zero there).
Quadratic PolarizationComponent(const SpontaneousTensor& p, std::size_t state, std::size_t i) {
  Quadratic value;
  for (const TensorTerm& t : p.values[state][i]) value += t.coefficient;
  return value;
}

}  // namespace

TEST(DescentReport, OrderParameterOfEachStateFollowsItsPolarization) {
  // m-3m > 4mm and m-3m > 3m are driven by T1u, whose basis is (x, y, z):
  // the order parameter of each domain state must point along the
  // spontaneous polarization of that state, which the tensor solver finds
  // independently of the representation matrices.
  for (const char* f : {"4mm", "3m"}) {
    const DescentReport r = MakeDescentReport(ParseGroupArgument({"m-3m"}), {f}, {});
    ASSERT_EQ(r.landau.active.size(), 1u) << f;
    const ActiveRepresentation& a = r.landau.active.front();
    EXPECT_EQ(a.label, "T1u");
    EXPECT_EQ(a.basis, "(x, y, z)");
    ASSERT_TRUE(a.states.has_value()) << f;
    ASSERT_EQ(a.states->size(), r.states.size());
    const SpontaneousTensor& p = TensorNamed(r.tensors, "polarization");
    ASSERT_EQ(p.state.free.size(), 1u) << f;
    for (std::size_t s = 0; s < r.states.size(); ++s) {
      // eta(s) = k P(s) with one k for every state and component.
      const Quadratic k = (*a.states)[0][2] / PolarizationComponent(p, 0, 2);
      for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ((*a.states)[s][i], k * PolarizationComponent(p, s, i)) << f << " state " << s + 1 << " i " << i;
    }
    EXPECT_TRUE(r.landau.polar);
  }
}

TEST(DescentReport, CosetsPartitionGAndFerroicFiguresAgreeWithTheTensors) {
  struct Case {
    const char* g;
    const char* f;
  };
  for (const Case& c : {Case{"m-3m", "4mm"}, Case{"m-3m", "4/mmm"}, Case{"6/mmm", "6mm"}, Case{"-3m", "3"},
                        Case{"mmm", "222"}}) {
    const DescentReport r = MakeDescentReport(ParseGroupArgument({c.g}), {c.f}, {});
    ASSERT_EQ(r.states.size() * r.subgroup_order, r.parent_order) << c.g << " > " << c.f;
    std::set<std::vector<int>> seen;
    for (const DescentDomainState& s : r.states) {
      EXPECT_EQ(s.coset.size(), r.subgroup_order);
      for (const DescentOperation& op : s.coset) {
        std::vector<int> entries;
        for (const auto& row : op.matrix) entries.insert(entries.end(), row.begin(), row.end());
        EXPECT_TRUE(seen.insert(entries).second) << c.g << " > " << c.f << ": " << op.name << " twice";
        EXPECT_FALSE(op.time_reversal);
      }
    }
    EXPECT_EQ(seen.size(), r.parent_order);
    EXPECT_EQ(r.states.front().coset.front().name, "1");
    EXPECT_EQ(r.states.front().symmetry, r.orientation);
    // The ferroic numbers count the different tensors of the report.
    const SpontaneousTensor& p = TensorNamed(r.tensors, "polarization");
    const SpontaneousTensor& u = TensorNamed(r.tensors, "strain");
    EXPECT_EQ(r.numbers.ferroelectric, p.state.free.empty() ? 0 : p.distinct);
    EXPECT_EQ(r.numbers.ferroelastic, u.distinct);
    EXPECT_EQ(r.degrees.ferroelectric, Degree(r.numbers.ferroelectric, r.numbers.states));
    EXPECT_EQ(r.degrees.ferroelastic, Degree(r.numbers.ferroelastic, r.numbers.states));
    EXPECT_EQ(r.species, r.parent_class + "F" + r.subgroup_class);
  }
}

TEST(DescentReport, DefaultAndNamedTensorTypes) {
  const auto names = [](const std::vector<SpontaneousTensor>& tensors) {
    std::vector<std::string> list;
    for (const SpontaneousTensor& t : tensors) list.push_back(t.state.type.name);
    return list;
  };
  EXPECT_EQ(names(MakeDescentReport(ParseGroupArgument({"4/mmm"}), {"mmm"}, {}).tensors),
            (std::vector<std::string>{"polarization", "strain", "permittivity", "piezoelectric", "elastic"}));
  EXPECT_EQ(names(MakeDescentReport(ParseGroupArgument({"4/mmm1'"}), {"4/m"}, {}).tensors),
            (std::vector<std::string>{"magnetization", "polarization", "strain", "magnetoelectric", "piezomagnetic"}));
  EXPECT_EQ(names(MakeDescentReport(ParseGroupArgument({"-3m"}), {"3"},
                                    {GetDescentTensorType("strain"), GetDescentTensorType("elastic")})
                      .tensors),
            (std::vector<std::string>{"strain", "elastic"}));
  // P and u by name are the types the ferroic numbers are counted with.
  EXPECT_EQ(GetDescentTensorType("polarization").symbol, "P");
  EXPECT_EQ(GetDescentTensorType("polarization").rank, 1);
  EXPECT_EQ(GetDescentTensorType("strain").symbol, "u");
  EXPECT_EQ(GetDescentTensorType("strain").rank, 2);
  EXPECT_EQ(GetDescentTensorType("strain").symmetries.size(), 1u);
  EXPECT_TRUE(Contains(ErrorOf([] { GetDescentTensorType("bogus"); }), "bogus"));
}

TEST(DescentReport, RefusesWhatIsNoDescent) {
  struct Case {
    std::vector<std::string> g;
    std::vector<std::string> f;
    const char* message;
  };
  const Case cases[] = {
      {{"m-3m"}, {"m-3m"}, "F is the whole of G"},
      {{"m-3m"}, {"4/mm'm'"}, "give the grey group m-3m1' as G"},
      {{"infm"}, {"4mm"}, "is a limit group"},
      {{"m-3m1'"}, {"m-3m1'"}, "F is the whole of G"},
      {{"m-3m'"}, {"4/mm'm'"}, "a magnetic descent starts from a grey group G1'"},
  };
  for (const Case& c : cases) {
    const std::string message = ErrorOf([&] { MakeDescentReport(ParseGroupArgument(c.g), c.f, {}); });
    EXPECT_TRUE(Contains(message, c.message)) << c.g[0] << " > " << c.f[0] << ": " << message;
  }
}

// One entry for both: a magnetic G (a grey group) makes a magnetic descent,
// whether or not the words naming F carry a prime, and a magnetic symbol
// names one class, so kAsk asks nothing there (m-3m1' > mm2, where m-3m > mm2
// asks). n = |G| / |F|, time reversal counted in a grey G's order.
TEST(DescentReport, OneEntryForOrdinaryAndMagneticGroups) {
  const struct {
    const char* g;
    const char* f;
    bool magnetic;
    const char* species;
    std::size_t states;
  } cases[] = {
      {"m-3m", "4mm", false, "m-3mF4mm", 48 / 8},
      {"m-3m1'", "4mm", true, "m-3m1'F4mm", 96 / 8},
      {"m-3m1'", "mm2", true, "m-3m1'Fmm2", 96 / 4},
      {"-3m1'", "-3'm'", true, "-3m1'F-3'm'", 24 / 12},
  };
  for (const auto& c : cases) {
    const DescentReport r = MakeDescentReport(ParseGroupArgument({c.g}), {c.f}, {}, SubgroupChoice::kAsk);
    EXPECT_EQ(r.magnetic.has_value(), c.magnetic) << c.g << " > " << c.f;
    EXPECT_EQ(r.landau.active.empty() && r.landau.reducible.empty(), c.magnetic) << c.g << " > " << c.f;
    EXPECT_EQ(r.species, c.species);
    EXPECT_EQ(r.states.size(), c.states) << c.species;
    EXPECT_EQ(r.numbers.states, c.states) << c.species;
  }
  const std::string several =
      ErrorOf([] { MakeDescentReport(ParseGroupArgument({"m-3m"}), {"mm2"}, {}, SubgroupChoice::kAsk); });
  EXPECT_TRUE(Contains(several, "classes of subgroups of class mm2")) << several;
}

TEST(DescentReport, MagneticIronCosetsCoverG1PrimeAndMagnetizationIsFullyFerroic) {
  // bcc iron below its Curie point, m-3m1' > 4/mm'm': 96 / 16 = 6 domain
  // states, M along +-x, +-y, +-z, each different (ITC D, table 3.4.2.7
  // gives the magnetic species).
  const DescentReport r = MakeDescentReport(ParseGroupArgument({"m-3m1'"}), {"4/mm'm'"}, {});
  EXPECT_EQ(r.parent_order, 96u);
  EXPECT_EQ(r.subgroup_order, 16u);
  ASSERT_EQ(r.states.size(), 6u);
  std::set<std::pair<std::vector<int>, bool>> seen;
  for (const DescentDomainState& s : r.states)
    for (const DescentOperation& op : s.coset) {
      std::vector<int> entries;
      for (const auto& row : op.matrix) entries.insert(entries.end(), row.begin(), row.end());
      EXPECT_TRUE(seen.insert({entries, op.time_reversal}).second) << op.name;
      // The prime stands right after the symbol, before the axis.
      const std::string symbol = op.name.substr(0, op.name.find(' '));
      EXPECT_EQ(symbol.ends_with("'"), op.time_reversal) << op.name;
    }
  EXPECT_EQ(seen.size(), 96u);
  EXPECT_EQ(r.numbers.ferromagnetic, 6u);
  EXPECT_EQ(r.degrees.ferromagnetic, FerroicDegree::kFull);
  EXPECT_EQ(r.numbers.ferroelectric, 0u);
  EXPECT_EQ(r.numbers.ferroelastic, 3u);
  EXPECT_EQ(r.degrees.ferroelastic, FerroicDegree::kPartial);
  EXPECT_EQ(TensorNamed(r.tensors, "magnetization").distinct, 6u);
  EXPECT_EQ(r.species, "m-3m1'F4/mm'm'");
}

TEST(DescentJson, FieldsInTheOrderTheCommandLineToolHasAlwaysPrinted) {
  const Json ordinary = ToJson(MakeDescentReport(ParseGroupArgument({"m-3m"}), {"4mm"}, {}));
  EXPECT_EQ(Keys(ordinary),
            (std::vector<std::string>{"G", "F", "species", "orientation", "understood", "subgroup_number",
                                      "conjugates", "n", "ferroelectric", "ferroelastic", "ferroelectric_degree",
                                      "ferroelastic_degree", "parent", "states", "tensors", "order_parameter",
                                      "correlation", "note"}));
  EXPECT_EQ(Keys(ordinary["states"][0]["operations"][0]), (std::vector<std::string>{"name", "key", "matrix"}));
  // Every operation of m-3m has a key of the catalogue.
  for (const Json& state : ordinary["states"])
    for (const Json& op : state["operations"]) EXPECT_NE(op["key"], "(no key)") << op["name"];
  EXPECT_EQ(ordinary["order_parameter"]["active"][0]["states"].size(), 6u);
  // The spontaneous strain of m-3m > 4mm: u33 - u11 (the cubic strain has u33 = u11), beside the name u33.
  for (const Json& t : ordinary["tensors"])
    if (t["type"] == "strain") {
      EXPECT_EQ(t["spontaneous"], Json::array({"u33"}));
      EXPECT_EQ(t["spontaneous_parts"], Json::array({"u33 - u11"}));
    }
  const Json magnetic = ToJson(MakeDescentReport(ParseGroupArgument({"m-3m1'"}), {"4/mm'm'"}, {}));
  EXPECT_EQ(Keys(magnetic),
            (std::vector<std::string>{"G", "F", "species", "magnetic", "orientation", "understood",
                                      "subgroup_number", "conjugates", "n", "ferromagnetic", "ferroelectric",
                                      "ferroelastic", "ferromagnetic_degree", "ferroelectric_degree",
                                      "ferroelastic_degree", "parent", "states", "tensors", "order_parameter",
                                      "not_given", "note"}));
  EXPECT_EQ(Keys(magnetic["order_parameter"]), (std::vector<std::string>{"active", "reducible"}));
  for (const Json& state : magnetic["states"])
    for (const Json& op : state["operations"])
      EXPECT_EQ(op["time_reversal"].get<bool>(), Contains(op["name"].get<std::string>(), "'"));
}

TEST(DescentJson, StatesOfTheOrderParameterAreNullWhereFFixesAPlane) {
  // m-3m > m (the mirror normal to y): in T1u, (x, y, z), the mirror fixes
  // the plane y = 0, whose general vector has m as its stabilizer, so no
  // single direction per state.
  const DescentReport r = MakeDescentReport(ParseGroupArgument({"m-3m"}), {"m"}, {});
  const auto t1u = std::find_if(r.landau.active.begin(), r.landau.active.end(),
                                [](const ActiveRepresentation& a) { return a.label == "T1u"; });
  ASSERT_NE(t1u, r.landau.active.end());
  EXPECT_EQ(t1u->fixed.size(), 2u);
  EXPECT_FALSE(t1u->states.has_value());
  const Json j = ToJson(r.landau);
  EXPECT_EQ(Keys(j), (std::vector<std::string>{"order_parameter", "correlation"}));
  ASSERT_EQ(j["correlation"].size(), r.landau.correlation.size());
  for (std::size_t i = 0; i < r.landau.active.size(); ++i)
    EXPECT_EQ(j["order_parameter"]["active"][i]["states"].is_null(), !r.landau.active[i].states.has_value());
  for (const ActiveRepresentation& a : r.landau.active)
    EXPECT_EQ(a.states.has_value(), a.fixed.size() == 1);
}

TEST(SubgroupsReport, OrdersIndicesAndConjugatesAddUp) {
  // m-3m (Oh) has 98 subgroups in 33 classes of conjugate subgroups.
  const SubgroupsReport r = MakeSubgroupsReport(ParseGroupArgument({"m-3m"}));
  EXPECT_EQ(r.subgroups, 98u);
  ASSERT_EQ(r.classes.size(), 33u);
  std::size_t total = 0;
  for (const SubgroupClassEntry& c : r.classes) {
    EXPECT_EQ(c.order * c.index, 48u) << c.orientation;
    EXPECT_EQ(c.conjugates.front(), c.orientation);
    EXPECT_LE(c.conjugates.size(), c.index) << c.orientation;  // at most |G : N(H)| <= |G : H|
    for (const MaximalSubgroups& m : c.maximal) {
      ASSERT_LT(m.subgroup_class, r.classes.size());
      EXPECT_EQ(c.order % r.classes[m.subgroup_class].order, 0u);
    }
    total += c.conjugates.size();
  }
  EXPECT_EQ(total, r.subgroups);
  EXPECT_EQ(r.classes.front().index, 1u);
  EXPECT_EQ(r.classes.back().order, 1u);
  const Json j = ToJson(r);
  EXPECT_EQ(Keys(j["classes"][0]), (std::vector<std::string>{"number", "order", "index", "class", "orientation",
                                                             "normal", "conjugates", "generators", "maximal"}));
  EXPECT_TRUE(Contains(ErrorOf([] { MakeSubgroupsReport(ParseGroupArgument({"infm"})); }), "limit group"));
}

TEST(SubgroupsReport, MagneticSubgroupsOfAGreyGroup) {
  const MagneticSubgroupsReport r = MakeMagneticSubgroupsReport(ParseGroupArgument({"4/mmm1'"}));
  std::size_t total = 0;
  for (const MagneticSubgroupClassEntry& c : r.classes) {
    EXPECT_EQ(c.order * c.index, 32u) << c.orientation;
    total += c.conjugates.size();
  }
  EXPECT_EQ(total, r.subgroups);
  EXPECT_EQ(r.classes.front().type, "4/mmm1'");
  const Json j = ToJson(r);
  EXPECT_EQ(j["subgroups"], r.subgroups);
  EXPECT_EQ(Keys(j["classes"][0]),
            (std::vector<std::string>{"number", "order", "index", "type", "orientation", "normal", "conjugates"}));
}

TEST(SpeciesListReport, TotalsAsAizuPublished) {
  // Aizu, Phys. Rev. B 2, 754 (1970): 212 species, of which 88 fully and
  // 31 partially ferroelectric, 94 fully and 61 partially ferroelastic; 247
  // classes of subgroups conjugate under G alone.
  const SpeciesListReport r = MakeSpeciesListReport();
  ASSERT_EQ(r.species.size(), 212u);
  EXPECT_EQ(r.subgroup_classes, 247u);
  EXPECT_EQ(r.fully_ferroelectric, 88u);
  EXPECT_EQ(r.partially_ferroelectric, 31u);
  EXPECT_EQ(r.fully_ferroelastic, 94u);
  EXPECT_EQ(r.partially_ferroelastic, 61u);
  for (const SpeciesEntry& e : r.species) {
    EXPECT_EQ(e.name, std::string(e.species.parent) + "F" + e.species.subgroup_class);
    EXPECT_EQ(e.ferroelectric, Degree(e.species.numbers.ferroelectric, e.species.numbers.states)) << e.name;
  }
  const Json j = ToJson(r);
  ASSERT_EQ(j.size(), 212u);
  EXPECT_EQ(j[0]["number"], 1);
  EXPECT_EQ(j[211]["species"], r.species.back().name);
}
