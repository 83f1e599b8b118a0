#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/error.hpp"
#include "tests/support/errors.hpp"
#include "transitions/ferroic.hpp"
#include "transitions/magneticdescent.hpp"
#include "magnetic/magneticsymbol.hpp"
#include "magnetic/magnetictensor.hpp"
#include "transitions/spontaneous.hpp"
#include "tests/transitions/stateform.hpp"
#include "transitions/subgroupname.hpp"

using namespace ombrivax;
using ombrivax::test::ErrorOf;
using ombrivax::test::ObeysOwnForm;

namespace {

// A grey group G1' of each of the 32 classes, in the table of G, with its
// classes of magnetic subgroups.
struct Grey {
  GroupTable table;
  MagneticSet g;
  std::vector<MagneticSubgroupClass> classes;
};

const std::vector<Grey>& AllGrey() {
  static const std::vector<Grey> list = [] {
    std::vector<Grey> grey;
    for (const MagneticPointGroup& type : MagneticGroupTypes()) {
      if (type.kind != MagneticKind::kGrey) continue;
      GroupTable t = MakeGroupTable(type.group);
      const MagneticSet g = MagneticSetOf(t, type);
      std::vector<MagneticSubgroupClass> classes = MagneticSubgroupClasses(t, g);
      grey.push_back({std::move(t), g, std::move(classes)});
    }
    return grey;
  }();
  return list;
}

Grey GreyOf(const char* symbol) {
  const MagneticPointGroup group = GetMagneticGroup(symbol);
  GroupTable t = MakeGroupTable(group.group);
  const MagneticSet g = MagneticSetOf(t, group);
  std::vector<MagneticSubgroupClass> classes = MagneticSubgroupClasses(t, g);
  return {std::move(t), g, std::move(classes)};
}

MagneticSet Named(const Grey& p, const char* f) {
  return GetNamedMagneticSubgroup(p.table, p.g, p.classes, {f}).subgroup;
}

using Element = std::pair<Matrix3i, bool>;  // R and whether time reversal comes with it

std::vector<Element> ElementsOf(const GroupTable& t, const MagneticSet& m) {
  std::vector<Element> list;
  for (std::size_t r : SetMembers(m.unprimed)) list.push_back({t.group.operations[r], false});
  for (std::size_t r : SetMembers(m.primed)) list.push_back({t.group.operations[r], true});
  return list;
}

// The order of the group the elements generate, by multiplying matrices
// (and time reversals) until nothing new comes: no group table involved.
std::size_t ClosureOrder(std::vector<Element> elements) {
  for (std::size_t i = 0; i < elements.size(); ++i)
    for (std::size_t j = 0; j <= i; ++j) {
      const bool time_reversal = elements[i].second != elements[j].second;
      for (const Element& product : {Element{elements[i].first * elements[j].first, time_reversal},
                                     Element{elements[j].first * elements[i].first, time_reversal}})
        if (std::find(elements.begin(), elements.end(), product) == elements.end()) elements.push_back(product);
    }
  return elements.size();
}

// --- magnetic subgroups -----------------------------------------------------

TEST(MagneticSubgroupClasses, PartitionTheMagneticSubgroupsIntoConjugates) {
  for (const Grey& p : AllGrey()) {
    const GroupTable& t = p.table;
    const std::vector<MagneticPointGroup> all = MagneticSubgroups(MagneticGroupOf(t, p.g));
    std::size_t total = 0;
    for (const MagneticSubgroupClass& c : p.classes) {
      total += c.conjugates.size();
      EXPECT_EQ(MagneticOrientedText(t, c.representative()), c.name);
      for (const MagneticSet& m : c.conjugates) {
        EXPECT_EQ(m.Order(), c.representative().Order());
        for (std::size_t g = 0; g < t.Order(); ++g) {
          const MagneticSet image = ConjugateMagnetic(t, g, m);
          EXPECT_NE(std::find(c.conjugates.begin(), c.conjugates.end(), image), c.conjugates.end()) << c.name;
        }
        const MagneticPointGroup* type = MagneticGroupType(MagneticGroupOf(t, m));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->symbol, c.type);
      }
    }
    // Every magnetic subgroup once, in the class FindMagneticSubgroupClass names.
    EXPECT_EQ(total, all.size()) << MagneticOrientedText(t, p.g);
    for (const MagneticPointGroup& sub : all) {
      const std::size_t at = FindMagneticSubgroupClass(p.classes, MagneticSetOf(t, sub));
      EXPECT_LT(at, p.classes.size());
    }
  }
}

TEST(MagneticSubgroupName, ReadsSymbolsOrientedSymbolsNumbersAndKeys) {
  const Grey cubic = GreyOf("m-3m1'");
  const MagneticSet iron = Named(cubic, "4/mm'm'");
  EXPECT_EQ(iron.Order(), 16u);
  EXPECT_EQ(MagneticOrientedText(cubic.table, iron), "4/m[001] m'[100] m'[110]");
  EXPECT_EQ(Named(cubic, "4/m[001] m'[100] m'[110]"), iron);
  EXPECT_EQ(GetNamedMagneticSubgroup(cubic.table, cubic.g, cubic.classes, {"[001]=>4+", "[100]=>2+'", "[000]=>1-"})
                .subgroup,
            iron);
  const std::size_t number = FindMagneticSubgroupClass(cubic.classes, iron);
  ASSERT_LT(number, cubic.classes.size());
  EXPECT_EQ(Named(cubic, ("no." + std::to_string(number + 1)).c_str()), iron);
  // The identity and the inversion read alike in hexagonal axes.
  const Grey hexagonal = GreyOf("6/mmm1'");
  const MagneticSet reversal = Named(hexagonal, "1'");
  EXPECT_EQ(reversal.unprimed, Bit(hexagonal.table.identity));
  EXPECT_EQ(reversal.primed, Bit(hexagonal.table.identity));
  const MagneticSet inversion = Named(hexagonal, "-1'");
  EXPECT_EQ(inversion.Order(), 2u);
  EXPECT_EQ(SetSize(inversion.primed), 1u);
  EXPECT_EQ(Named(hexagonal, "[000]=>1-'"), inversion);
  EXPECT_NE(ErrorOf([&] { Named(hexagonal, "[100]=>2+'"); }).find("the keys do not give a magnetic subgroup of 6/mmm1'"),
            std::string::npos);
  const MagneticSet other = Named(cubic, "4'/mm'm");
  EXPECT_EQ(other.Operations(), iron.Operations());
  EXPECT_NE(other, iron);
  EXPECT_NE(ErrorOf([&] { Named(cubic, "4[001]' m[100]"); }).find("is not an oriented symbol"), std::string::npos);
}

// --- domain states ----------------------------------------------------------

TEST(MagneticDomainStates, CosetsPartitionTheGreyGroupAndConjugateF) {
  std::size_t descents = 0;
  for (const Grey& p : AllGrey()) {
    const GroupTable& t = p.table;
    const std::size_t order_g = ClosureOrder(ElementsOf(t, p.g));
    ASSERT_EQ(order_g, 2 * t.Order());
    for (const MagneticSubgroupClass& c : p.classes) {
      const MagneticSet f = c.representative();
      const auto states = MagneticDomainStates(t, p.g, f);
      // n = |G1'| / |F|, both orders by closure.
      const std::size_t order_f = ClosureOrder(ElementsOf(t, f));
      ASSERT_EQ(order_f, f.Order()) << MagneticOrientedText(t, f) << " is no group";
      ASSERT_EQ(states.size() * order_f, order_g) << MagneticOrientedText(t, f);
      EXPECT_EQ(states.front().group, f);
      EXPECT_EQ(states.front().coset.front().operation, t.identity);
      EXPECT_FALSE(states.front().coset.front().time_reversal);
      OperationSet covered[2] = {0, 0};
      std::vector<MagneticSet> groups;
      for (const MagneticDomainState& s : states) {
        ASSERT_EQ(s.coset.size(), order_f);
        const MagneticElement& first = s.coset.front();
        for (const MagneticElement& e : s.coset) {
          EXPECT_FALSE(covered[e.time_reversal] & Bit(e.operation));
          covered[e.time_reversal] |= Bit(e.operation);
          EXPECT_EQ(ConjugateMagnetic(t, e.operation, f), s.group);
          // e = first f' for an element f' of F: first^-1 e lies in F, with
          // time reversal when one of the two has it.
          const std::size_t r = t.product[t.inverse[first.operation]][e.operation];
          EXPECT_TRUE(((first.time_reversal != e.time_reversal) ? f.primed : f.unprimed) & Bit(r));
        }
        if (std::find(groups.begin(), groups.end(), s.group) == groups.end()) groups.push_back(s.group);
      }
      EXPECT_EQ(covered[0], t.All());
      EXPECT_EQ(covered[1], t.All());
      // The domain states' groups are the class of F, each conjugate once at least.
      EXPECT_EQ(groups.size(), c.conjugates.size());
      for (const MagneticSet& m : c.conjugates)
        EXPECT_NE(std::find(groups.begin(), groups.end(), m), groups.end());
      ++descents;
    }
  }
  EXPECT_GT(descents, 500u);
}

TEST(MagneticDomainStates, RefusesWhatIsNoMagneticSubgroup) {
  const Grey p = GreyOf("m-3m1'");
  EXPECT_NE(ErrorOf([&] { Named(p, "6/mm'm'"); }).find("no magnetic subgroup of type 6/mm'm'"), std::string::npos);
  // A subgroup of G alone, with time reversal where G1' has none: F = 4/mm'm'
  // against G = m-3m (ordinary).
  const MagneticSet f = Named(p, "4/mm'm'");
  const MagneticSet ordinary{p.table.All(), 0};
  EXPECT_NE(ErrorOf([&] { MagneticDomainStates(p.table, ordinary, f); }).find("F is not a magnetic subgroup of G"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { GetNamedMagneticSubgroup(p.table, ordinary, p.classes, {"[001]=>4+'"}); })
                .find("is no magnetic subgroup of"),
            std::string::npos);
}

// --- ferromagnetic, ferroelectric and ferroelastic domain states -------------

using Vector = std::array<Quadratic, 3>;
using Symmetric = std::array<std::array<Quadratic, 3>, 3>;

// The number of different images over G1' of x = the sum over F of the
// images of a general tensor: the orbit of a general tensor that F leaves
// alone, counted with no tensor solver; 0 when x is 0. An axial vector picks
// up det R, a time-odd one changes sign with time reversal.
std::size_t OrbitOfAverage(const GroupTable& t, const MagneticSet& g, const MagneticSet& f, bool strain, bool axial,
                           bool time_odd) {
  const auto act_vector = [&](const Element& e, const Vector& x) {
    const QuadraticMatrix3 c = CartesianMatrix(e.first, t.group.hexagonal);
    const bool negate = (axial && Determinant(e.first) < 0) != (time_odd && e.second);
    Vector y{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) y[i] += c[i][j] * x[j];
    if (negate)
      for (Quadratic& q : y) q = Quadratic() - q;
    return y;
  };
  const auto act_matrix = [&](const Element& e, const Symmetric& x) {
    const QuadraticMatrix3 c = CartesianMatrix(e.first, t.group.hexagonal);
    Symmetric y{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
          for (int l = 0; l < 3; ++l) y[i][j] += c[i][k] * c[j][l] * x[k][l];
    return y;
  };
  const auto orbit = [&](const auto& average, const auto& act) {
    std::vector<std::decay_t<decltype(average)>> images;
    for (const Element& e : ElementsOf(t, g)) {
      const auto image = act(e, average);
      if (std::find(images.begin(), images.end(), image) == images.end()) images.push_back(image);
    }
    return images.size();
  };
  if (!strain) {
    const Vector v = {Quadratic(1), Quadratic(7), Quadratic(31)};
    Vector average{};
    for (const Element& e : ElementsOf(t, f))
      for (int i = 0; i < 3; ++i) average[i] += act_vector(e, v)[i];
    if (std::all_of(average.begin(), average.end(), [](const Quadratic& q) { return q.is_zero(); })) return 0;
    return orbit(average, act_vector);
  }
  const Symmetric s = {{{1, 7, 31}, {7, 113, 5}, {31, 5, 1009}}};
  Symmetric average{};
  for (const Element& e : ElementsOf(t, f)) {
    const Symmetric image = act_matrix(e, s);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) average[i][j] += image[i][j];
  }
  return orbit(average, act_matrix);
}

TEST(MagneticFerroic, NumbersAgreeWithTheOrbitsOfAveragedTensors) {
  for (const Grey& p : AllGrey())
    for (std::size_t i = 1; i < p.classes.size(); ++i) {
      const MagneticSet f = p.classes[i].representative();
      const FerroicNumbers n = CountMagneticFerroicStates(p.table, p.g, f);
      const std::string what = MagneticOrientedText(p.table, p.g) + " > " + p.classes[i].name;
      EXPECT_EQ(n.states, p.g.Order() / f.Order()) << what;
      EXPECT_EQ(n.ferromagnetic, OrbitOfAverage(p.table, p.g, f, false, true, true)) << what;
      EXPECT_EQ(n.ferroelectric, OrbitOfAverage(p.table, p.g, f, false, false, false)) << what;
      EXPECT_EQ(n.ferroelastic, OrbitOfAverage(p.table, p.g, f, true, false, false)) << what;
    }
}

TEST(MagneticFerroic, SpeciesOfKnownMagneticOrder) {
  // Iron orders with its moments along <100> and nickel along <111>
  // (their easy axes: S. Chikazumi, Physics of Ferromagnetism, 2nd ed.
  // (1997), magnetocrystalline anisotropy), so their magnetic point groups are 4/mm'm' and -3m' and the
  // domain states are the 6 and the 8 directions of the moment. Cr2O3 is
  // -3'm' (I. E. Dzyaloshinskii, JETP 10, 628 (1960)): two antiferromagnetic
  // domain states, alike in strain, without magnetization. A ferromagnet
  // along the tetragonal axis has its 180-degree pair; in 4mm1' > m'm'2 the
  // 4-fold axis keeps the moment along z and only time reversal and the
  // diagonal mirrors reverse it.
  const struct {
    const char* g;
    const char* f;
    std::size_t n, ferromagnetic, ferroelectric, ferroelastic;
  } cases[] = {
      {"m-3m1'", "4/mm'm'", 6, 6, 0, 3}, {"m-3m1'", "-3m'", 8, 8, 0, 4}, {"-3m1'", "-3'm'", 2, 0, 0, 1},
      {"4/mmm1'", "4/mm'm'", 2, 2, 0, 1}, {"m-3m1'", "m-3m", 2, 0, 0, 1}, {"m-3m1'", "4/mmm1'", 3, 0, 0, 3},
      {"mm21'", "m'm2'", 2, 2, 1, 1},     {"4mm1'", "m'm'2", 4, 2, 1, 2},  {"11'", "1", 2, 2, 1, 1},
  };
  for (const auto& c : cases) {
    const Grey p = GreyOf(c.g);
    const FerroicNumbers n = CountMagneticFerroicStates(p.table, p.g, Named(p, c.f));
    EXPECT_EQ(n.states, c.n) << c.g << " > " << c.f;
    EXPECT_EQ(n.ferromagnetic, c.ferromagnetic) << c.g << " > " << c.f;
    EXPECT_EQ(n.ferroelectric, c.ferroelectric) << c.g << " > " << c.f;
    EXPECT_EQ(n.ferroelastic, c.ferroelastic) << c.g << " > " << c.f;
  }
}

// The magnetization of every domain state as a vector of coefficients of
// the one free component of state 1.
std::vector<std::array<Quadratic, 3>> Magnetizations(const SpontaneousTensor& m) {
  std::vector<std::array<Quadratic, 3>> list;
  for (const auto& state : m.values) {
    std::array<Quadratic, 3> v{};
    for (std::size_t j = 0; j < 3; ++j)
      for (const TensorTerm& term : state[j]) {
        EXPECT_EQ(term.free, 0u);
        v[j] += term.coefficient;
      }
    list.push_back(v);
  }
  return list;
}

TEST(MagneticFerroic, TheMomentOfIronAndNickelPointsAlongEachEasyAxis) {
  const auto directions = [](const char* f) {
    const Grey p = GreyOf("m-3m1'");
    const auto states = MagneticDomainStates(p.table, p.g, Named(p, f));
    const SpontaneousTensor m = SolveMagneticSpontaneousTensor(MagnetizationType(), p.table, p.g, states);
    EXPECT_EQ(m.state.free.size(), 1u);
    EXPECT_TRUE(m.parent.free.empty());
    return Magnetizations(m);
  };
  const auto sorted = [](std::vector<std::array<Quadratic, 3>> v) {
    std::vector<std::array<std::string, 3>> text;
    for (const auto& x : v) text.push_back({x[0].to_string(), x[1].to_string(), x[2].to_string()});
    std::sort(text.begin(), text.end());
    return text;
  };
  using T = std::vector<std::array<std::string, 3>>;
  // Iron: +-x, +-y, +-z, state 1 along +z.
  const auto iron = directions("4/mm'm'");
  EXPECT_EQ(iron.front(), (std::array<Quadratic, 3>{Quadratic(0), Quadratic(0), Quadratic(1)}));
  EXPECT_EQ(sorted(iron), (T{{"-1", "0", "0"}, {"0", "-1", "0"}, {"0", "0", "-1"},
                             {"0", "0", "1"},  {"0", "1", "0"},  {"1", "0", "0"}}));
  // Nickel: the 8 directions (+-1, +-1, +-1).
  const auto nickel = directions("-3m'");
  T expected;
  for (const char* x : {"-1", "1"})
    for (const char* y : {"-1", "1"})
      for (const char* z : {"-1", "1"}) expected.push_back({x, y, z});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted(nickel), expected);
}

TEST(MagneticSpontaneousTensor, EveryDomainStateObeysItsOwnMagneticSymmetry) {
  // The tensor of each domain state, turned from state 1 (time reversal
  // reversing the time-odd ones), satisfies the relations the solver finds
  // for that state's magnetic group g F g^-1.
  const std::vector<TensorType> types{MagnetizationType(), PolarizationType(), StrainType(),
                                      GetTensorType("magnetoelectric"), GetTensorType("piezomagnetic"),
                                      GetTensorType("conductivity")};
  for (const char* g : {"m-3m1'", "6/mmm1'", "4/mmm1'", "-3m1'", "mmm1'", "-43m1'"}) {
    const Grey p = GreyOf(g);
    const GroupTable& t = p.table;
    for (std::size_t i = 1; i < p.classes.size(); ++i) {
      const auto states = MagneticDomainStates(t, p.g, p.classes[i].representative());
      for (const TensorType& type : types) {
        const SpontaneousTensor s = SolveMagneticSpontaneousTensor(type, t, p.g, states);
        EXPECT_EQ(s.spontaneous.size(), s.state.free.size() - s.parent.free.size());
        ASSERT_EQ(s.values.size(), states.size());
        std::map<std::pair<OperationSet, OperationSet>, TensorForm> forms;
        for (std::size_t d = 0; d < states.size(); ++d) {
          const auto key = std::make_pair(states[d].group.unprimed, states[d].group.primed);
          if (!forms.count(key)) forms.emplace(key, SolveTensorForm(type, MagneticGroupOf(t, states[d].group)));
          const TensorForm& own = forms.at(key);
          ASSERT_EQ(own.free.size(), s.state.free.size());
          ASSERT_TRUE(ObeysOwnForm(s, d, own))
              << g << " > " << p.classes[i].name << ", " << type.name << ", state " << d + 1;
        }
      }
    }
  }
}

TEST(MagneticSpontaneousTensor, TheHallPartOfTheConductivityFollowsTheMagnetization) {
  // In every domain state the antisymmetric part of the conductivity [V2]*
  // (Onsager: time reversal transposes it) is the magnetization times the
  // same constant, sigma12 = -sigma21 along +z: iron, m-3m1' > 4/mm'm'
  // (6 states, one along -z), and 4/mmm1' > 4/m, whose states 1' F and 2 F
  // come only with time reversal and only without (2 of 4 along -z).
  const auto value = [](const SpontaneousTensor& t, std::size_t d, const std::string& component,
                        const std::string& free) {
    std::size_t j = 0, k = 0;
    while (j < t.state.components.size() && t.state.components[j].name != component) ++j;
    while (k < t.state.free.size() && t.state.components[t.state.free[k]].name != free) ++k;
    EXPECT_TRUE(j < t.state.components.size() && k < t.state.free.size()) << component << " " << free;
    for (const TensorTerm& term : t.values[d][j])
      if (term.free == k) return term.coefficient;
    return Quadratic();
  };
  const struct {
    const char* g;
    const char* f;
    std::size_t states, reversed;
  } descents[] = {{"m-3m1'", "4/mm'm'", 6, 1}, {"4/mmm1'", "4/m", 4, 2}};
  for (const auto& c : descents) {
    SCOPED_TRACE(std::string(c.g) + " > " + c.f);
    const Grey p = GreyOf(c.g);
    const auto states = MagneticDomainStates(p.table, p.g, Named(p, c.f));
    ASSERT_EQ(states.size(), c.states);
    const SpontaneousTensor sigma =
        SolveMagneticSpontaneousTensor(GetTensorType("conductivity"), p.table, p.g, states);
    const SpontaneousTensor m = SolveMagneticSpontaneousTensor(MagnetizationType(), p.table, p.g, states);
    std::size_t reversed = 0;
    for (std::size_t d = 0; d < states.size(); ++d) {
      SCOPED_TRACE(d + 1);
      const std::array<Quadratic, 3> hall{
          value(sigma, d, "sigma23", "sigma12") - value(sigma, d, "sigma32", "sigma12"),
          value(sigma, d, "sigma31", "sigma12") - value(sigma, d, "sigma13", "sigma12"),
          value(sigma, d, "sigma12", "sigma12") - value(sigma, d, "sigma21", "sigma12")};
      const char* const magnetization[] = {"M1", "M2", "M3"};
      for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(hall[i], Quadratic(2) * value(m, d, magnetization[i], "M3")) << i;
      reversed += value(m, d, "M3", "M3") == Quadratic(-1);
    }
    EXPECT_EQ(reversed, c.reversed);
  }
  // V2* (Seebeck): time reversal takes it to the Peltier tensor, so a state
  // reached only with time reversal does not follow from state 1.
  const Grey p = GreyOf("4/mmm1'");
  const auto states = MagneticDomainStates(p.table, p.g, Named(p, "4/m"));
  EXPECT_NE(ErrorOf([&] { SolveMagneticSpontaneousTensor(GetTensorType("seebeck"), p.table, p.g, states); })
                .find("time reversal takes a V2* tensor (seebeck) to another one"),
            std::string::npos);
}

TEST(MagneticSpontaneousTensor, ChromiumOxideHasOppositeMagnetoelectricDomains) {
  // -3m1' > -3'm': alpha11 = alpha22 and alpha33 appear, and the second
  // domain state (time reversal) has them reversed.
  const Grey p = GreyOf("-3m1'");
  const auto states = MagneticDomainStates(p.table, p.g, Named(p, "-3'm'"));
  const SpontaneousTensor a =
      SolveMagneticSpontaneousTensor(GetTensorType("magnetoelectric"), p.table, p.g, states);
  std::vector<std::string> spontaneous;
  for (std::size_t j : a.spontaneous) spontaneous.push_back(a.state.components[j].name);
  EXPECT_EQ(spontaneous, (std::vector<std::string>{"alpha11", "alpha33"}));
  EXPECT_EQ(a.distinct, 2u);
  for (std::size_t j = 0; j < a.state.components.size(); ++j) {
    ASSERT_EQ(a.values[1][j].size(), a.values[0][j].size());
    for (std::size_t k = 0; k < a.values[0][j].size(); ++k)
      EXPECT_EQ(a.values[1][j][k].coefficient, Quadratic() - a.values[0][j][k].coefficient);
  }
}

}  // namespace
