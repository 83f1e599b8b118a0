/*
 * Checks the descent from a point group G to its subgroups F: listing and naming the subgroups,
 * splitting G into the domain states of F, counting ferroic states and turning tensors from one
 * state to another. A GroupTable numbers the operations of G, and a subgroup is an OperationSet
 * with one bit for each number, so a set means something only beside its own table. Several tests
 * sweep all settings in PointGroupList through AllParents, which builds tables and classes once,
 * and compare the library with a second derivation made here; others hold published counts. The
 * tests only read that shared list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "transitions/domainstates.hpp"
#include "core/error.hpp"
#include "tests/support/errors.hpp"
#include "transitions/ferroic.hpp"
#include "groups/orientation.hpp"
#include "groups/spacegroup.hpp"
#include "transitions/species.hpp"
#include "transitions/spontaneous.hpp"
#include "tests/transitions/stateform.hpp"
#include "transitions/subgroupname.hpp"
#include "groups/subgroups.hpp"

using namespace ombrivax;
using ombrivax::test::ErrorOf;
using ombrivax::test::ObeysOwnForm;

namespace {

GroupTable Table(const char* symbol) { return MakeGroupTable(GeneratePointGroup(GetPointGroup(symbol))); }

GroupTable TableOfKeys(const std::vector<std::string>& keys) { return MakeGroupTable(GeneratePointGroup(keys)); }

// Every subgroup class of every setting of the list: (table, classes).
struct Parent {
  GroupTable table;
  std::vector<SubgroupClass> classes;
};

// Built on the first call and then shared, so references and iterators taken from it stay valid.
// It is const because a change made by one test would reach the others.
const std::vector<Parent>& AllParents() {
  static const std::vector<Parent> parents = [] {
    std::vector<Parent> list;
    for (const auto& s : PointGroupList) {
      GroupTable t = MakeGroupTable(GeneratePointGroup(s));
      // The classes must be taken before the table is moved into the list on the next line, as t
      // is not to be read after that.
      std::vector<SubgroupClass> classes = SubgroupClasses(t);
      list.push_back({std::move(t), std::move(classes)});
    }
    return list;
  }();
  return parents;
}

// Returns the subgroup the words pick, which need not be the representative of its class: 2mm in
// m-3m gives 2[100] m[010] m[001], while its class is named m[100] m[010] 2[001]. The bits follow
// the numbering of t, so classes must come from the same table.
OperationSet Named(const GroupTable& t, const std::vector<SubgroupClass>& classes, std::vector<std::string> words) {
  return GetNamedSubgroup(t, classes, words).subgroup;
}

// --- subgroups and their names --------------------------------------------

TEST(Subgroups, ClassesPartitionTheSubgroupsIntoConjugates) {
  for (const Parent& p : AllParents()) {
    const GroupTable& t = p.table;
    const std::vector<OperationSet> all = Subgroups(t);
    // A multiset, so that a subgroup listed in two classes, or twice in one, shows up against the
    // full list. A comparison of plain sets would hide such a repeat.
    std::multiset<OperationSet> listed;
    for (const SubgroupClass& c : p.classes) {
      std::set<OperationSet> conjugates;
      // Conjugating by each operation of G gives the whole class with repeats, which the set
      // drops: 48 conjugations of 4mm in m-3m leave 3 subgroups, one for each cube axis.
      for (std::size_t g = 0; g < t.Order(); ++g) conjugates.insert(Conjugate(t, g, c.representative()));
      EXPECT_EQ(std::set<OperationSet>(c.conjugates.begin(), c.conjugates.end()), conjugates) << t.group.symbol;
      EXPECT_EQ(c.conjugates.size(), conjugates.size()) << t.group.symbol;
      EXPECT_EQ(c.Order(), SetSize(c.representative())) << t.group.symbol;
      EXPECT_STREQ(c.name.point_class, PointGroupClass(c.group)) << t.group.symbol;
      listed.insert(c.conjugates.begin(), c.conjugates.end());
    }
    EXPECT_EQ(listed, std::multiset<OperationSet>(all.begin(), all.end())) << t.group.symbol;
    EXPECT_EQ(p.classes.front().representative(), t.All()) << t.group.symbol;
    EXPECT_EQ(p.classes.back().Order(), 1u) << t.group.symbol;
    for (std::size_t i = 1; i < p.classes.size(); ++i)
      EXPECT_GE(p.classes[i - 1].Order(), p.classes[i].Order()) << t.group.symbol;
  }
}

TEST(Subgroups, MaximalSubgroupsAreThoseThatAnyFurtherOperationClosesToTheWhole) {
  // K < H is maximal exactly when adding any operation of H outside K
  // generates H: a second criterion beside "nothing lies in between".
  for (const Parent& p : AllParents()) {
    const GroupTable& t = p.table;
    for (const SubgroupClass& c : p.classes) {
      const OperationSet h = c.representative();
      // Keyed by the class in G, not in H: subgroups of H that only G makes conjugate are counted
      // together. The trivial group has no proper subgroup, so both maps stay empty for it.
      std::map<std::size_t, std::size_t> expected;
      for (OperationSet k : Subgroups(t)) {
        if (k == h || (k & ~h) != 0) continue;
        bool maximal = true;
        // Because && stops at the first false, no more closures are computed once one operation r
        // gives a group smaller than H, which then lies strictly between k and H.
        for (std::size_t r : SetMembers(h & ~k)) maximal = maximal && Closure(t, k | Bit(r)) == h;
        if (maximal) ++expected[FindSubgroupClass(p.classes, k)];
      }
      std::map<std::size_t, std::size_t> found;
      for (const MaximalSubgroups& m : c.maximal) found[m.subgroup_class] = m.count;
      EXPECT_EQ(found, expected) << t.group.symbol << " > " << c.name.text;
    }
  }
  // International Tables Vol. A, the maximal subgroups of m-3m: m-3, 432,
  // -43m, three 4/mmm and four -3m.
  const GroupTable t = Table("m-3m");
  const auto classes = SubgroupClasses(t);
  ASSERT_EQ(classes.size(), 33u);
  // Repeats each class symbol by its count, so that the numbers of conjugates are compared too: 1
  // + 1 + 1 + 3 + 4 = 10 entries.
  std::multiset<std::string> maximal;
  for (const MaximalSubgroups& m : classes.front().maximal)
    for (std::size_t i = 0; i < m.count; ++i) maximal.insert(classes[m.subgroup_class].name.point_class);
  EXPECT_EQ(maximal, (std::multiset<std::string>{"m-3", "432", "-43m", "4/mmm", "4/mmm", "4/mmm", "-3m", "-3m",
                                                 "-3m", "-3m"}));
}

TEST(Orientation, NamesPositionsWithTheirDirections) {
  struct Case {
    std::vector<std::string> keys;  // or one symbol
    const char* name;
  };
  // The direction in a name is a fixed choice among equivalent ones and can differ from the key's:
  // [010]=>2-(m) with the 4-fold axis along [100] is named m[001]. H keys are in hexagonal axes,
  // where [120] is at right angles to [100], so the two mirrors there read m[100] m[120].
  const Case cases[] = {
      {{"1"}, "1"},
      {{"-1"}, "-1"},
      {{"2/m"}, "2/m[010]"},
      {{"mm2"}, "m[100] m[010] 2[001]"},
      {{"mmm"}, "m[100] m[010] m[001]"},
      {{"4/mmm"}, "4/m[001] m[100] m[110]"},
      {{"-42m"}, "-4[001] 2[100] m[110]"},
      {{"-4m2"}, "-4[001] m[100] 2[110]"},
      {{"321"}, "3[001] 2[100]"},
      {{"312"}, "3[001] 2[1-10]"},
      {{"-3m1"}, "-3[001] m[100]"},
      {{"31m"}, "3[001] m[1-10]"},
      {{"6/mmm"}, "6/m[001] m[100] m[1-10]"},
      {{"-6m2"}, "-6[001] m[100] 2[1-10]"},
      {{"23"}, "2[001] 3[111]"},
      {{"m-3m"}, "m[001] -3[111] m[110]"},
      {{"-43m"}, "-4[001] 3[111] m[110]"},
      // Orientations outside the standard settings.
      {{"[110]=>2+", "[001]=>2-(m)"}, "2[110] m[1-10] m[001]"},
      {{"[001]=>2+", "[110]=>2-(m)"}, "m[110] m[1-10] 2[001]"},
      {{"[100]=>2+", "[010]=>2-(m)"}, "2[100] m[010] m[001]"},
      {{"[111]=>3+", "[1-10]=>2-(m)"}, "3[111] m[1-10]"},
      {{"[100]=>4+", "[010]=>2-(m)"}, "4[100] m[001] m[011]"},
      {{"[001]=>H2+", "[100]=>H2-"}, "m[100] m[120] 2[001]"},
      {{"[110]=>2+"}, "2[110]"},
  };
  for (const Case& c : cases) {
    // A single entry can be a symbol or a key; the leading bracket tells them apart, so [110]=>2+
    // alone is still closed from its key.
    const PointGroup g = c.keys.size() == 1 && !c.keys[0].starts_with("[") ? GeneratePointGroup(GetPointGroup(c.keys[0]))
                                                                          : GeneratePointGroup(c.keys);
    EXPECT_EQ(OrientPointGroup(g).text, c.name) << c.keys[0];
  }
}

TEST(Orientation, EveryNameGeneratesItsOwnSubgroupAgain) {
  // The name of a subgroup, read back in its parent, closes into that very
  // subgroup: names tell apart every subgroup of every group.
  for (const Parent& p : AllParents())
    for (const SubgroupClass& c : p.classes)
      for (OperationSet h : c.conjugates) {
        // The loop takes every conjugate, not just one subgroup of each class. If two subgroups of
        // a group shared a name, one of them would fail, as the name closes into a single set.
        const std::string name = OrientPointGroup(SubgroupOf(p.table, h)).text;
        OperationSet generators = 0;
        for (std::size_t r : OrientedSymbolOperations(p.table, name)) generators |= Bit(r);
        EXPECT_EQ(Closure(p.table, generators), h) << p.table.group.symbol << " > " << name;
      }
}

TEST(Orientation, RefusesWhatIsNoOrientedSymbol) {
  const GroupTable t = Table("m-3m");
  // The first cases are badly formed in themselves; the last two are well written but name
  // operations the cube lacks, as its 4-fold axes lie along [100], [010] and [001] only. Such a
  // symbol can be refused only against a group, which is why the table is an argument.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "it is empty"},
      {"x[001]", "a position starts with a symbol"},
      {"4[0a1]", "a direction is three indices"},
      {"4[00", "a direction is three indices"},
      {"4[0011]", "a direction is three indices"},
      {"4", "4 needs the direction of its axis"},
      {"4[000]", "[000] is no direction"},
      {"-1[001]", "-1 takes no direction"},
      {"3/m[001]", "3/m is no symbol"},
      {"4[110]", "m-3m has no operation 4 about [110]"},
      {"m[120]", "m-3m has no mirror normal to [120]"},
  };
  for (const auto& c : cases) EXPECT_NE(ErrorOf([&] { OrientedSymbolOperations(t, c.text); }).find(c.message), std::string::npos) << c.text;
  // Either sign of a direction, spaces optional.
  EXPECT_EQ(OrientedSymbolOperations(t, "4[00-1]m[-100]").size(), 2u);
  EXPECT_EQ(ErrorOf([&] { OrientedSymbolOperations(Table("2/m"), "-1"); }), "(no error)");
  EXPECT_NE(ErrorOf([&] { OrientedSymbolOperations(Table("2"), "-1"); }).find("no inversion"), std::string::npos);
}

TEST(SubgroupName, ReadsSymbolsNumbersOrientedSymbolsAndKeys) {
  const GroupTable t = Table("m-3m");
  const auto classes = SubgroupClasses(t);
  const auto class_of = [&](std::vector<std::string> words) {
    return classes[FindSubgroupClass(classes, Named(t, classes, words))].name.text;
  };
  // A symbol: the standard setting when the group holds it, else the one class.
  EXPECT_EQ(OrientPointGroup(SubgroupOf(t, Named(t, classes, {"4mm"}))).text, "4[001] m[100] m[110]");
  EXPECT_EQ(class_of({"3m"}), "3[111] m[1-10]");
  EXPECT_EQ(class_of({"3m1"}), "3[111] m[1-10]");
  EXPECT_EQ(OrientPointGroup(SubgroupOf(t, Named(t, classes, {"2"}))).text, "2[010]");
  // The 2-fold axes of m-3m fall into two classes, along the cube axes and along the face
  // diagonals. The standard setting decides for [010], and the class passed over is reported.
  EXPECT_EQ(GetNamedSubgroup(t, classes, {"2"}).other_classes.size(), 1u);  // 2 along [110]
  EXPECT_EQ(Named(t, classes, {"1"}), Bit(t.identity));
  // Names in other forms: Schoenflies, another orientation, a space group.
  EXPECT_EQ(Named(t, classes, {"C4v"}), Named(t, classes, {"4mm"}));
  EXPECT_EQ(class_of({"2mm"}), "m[100] m[010] 2[001]");  // conjugate to mm2 in m-3m
  EXPECT_EQ(OrientPointGroup(SubgroupOf(t, Named(t, classes, {"2mm"}))).text, "2[100] m[010] m[001]");
  if (SpaceGroupsAvailable()) {
    EXPECT_EQ(Named(t, classes, {"P4mm"}), Named(t, classes, {"4mm"}));
  }
  // Numbers need their mark; a bare number is a symbol.
  EXPECT_EQ(class_of({"no.12"}), classes[11].name.text);
  EXPECT_EQ(class_of({"#23"}), classes[22].name.text);
  EXPECT_EQ(class_of({"23"}), "2[001] 3[111]");
  // An oriented symbol in any of its conjugates' directions, one word or several.
  EXPECT_EQ(OrientPointGroup(SubgroupOf(t, Named(t, classes, {"4[100]", "m[010]"}))).text,
            "4[100] m[001] m[011]");
  EXPECT_EQ(Named(t, classes, {"[001]=>4+", "[100]=>2-(m)"}), Named(t, classes, {"4[001]m[100]m[110]"}));
  // Identity and inversion fit hexagonal axes too.
  const GroupTable hex = Table("6/mmm");
  EXPECT_EQ(SetSize(Named(hex, SubgroupClasses(hex), {"[000]=>1-"})), 2u);

  // With 33 classes in m-3m, 0 and 34 lie just outside the range. The long row of nines fits no
  // 64-bit integer, and must end in the same message instead of wrapping round to a valid number.
  const struct {
    std::vector<std::string> words;
    const char* message;
  } errors[] = {
      {{"12"}, "write no.12"},
      {{"no.34"}, "numbered 1 to 33"},
      {{"no.0"}, "numbered 1 to 33"},
      {{"#99999999999999999999999"}, "numbered 1 to 33"},
      {{"6"}, "m-3m has no subgroup of class 6"},
      {{"4mmm"}, "names no subgroup"},
      {{"Dinfh"}, "is a limit group"},
      {{"[001]=>H6+"}, "the keys are in hexagonal axes"},
      {{"6[001]"}, "has no operation 6 about [001]"},
  };
  for (const auto& e : errors)
    EXPECT_NE(ErrorOf([&] { Named(t, classes, e.words); }).find(e.message), std::string::npos) << e.words[0];
  const GroupTable tetragonal = Table("4/mmm");
  EXPECT_NE(ErrorOf([&] { Named(tetragonal, SubgroupClasses(tetragonal), {"[111]=>3+"}); }).find("holds 3+ [111]"),
            std::string::npos);
  // 4/mmm with its 4-fold axis along x: -42m names two classes, neither the standard setting.
  const GroupTable turned = TableOfKeys({"[100]=>4+", "[010]=>2+", "[000]=>1-"});
  const auto turned_classes = SubgroupClasses(turned);
  // -42m and its other setting -4m2 are not conjugate in a tetragonal group, so there are two
  // candidates and no standard one to prefer. 4mm has a single class there and is accepted, though
  // its axis lies along x.
  EXPECT_NE(ErrorOf([&] { Named(turned, turned_classes, {"-42m"}); }).find("2 classes of subgroups of class -42m"),
            std::string::npos);
  EXPECT_EQ(turned_classes[FindSubgroupClass(turned_classes, Named(turned, turned_classes, {"4mm"}))].name.text,
            "4[100] m[001] m[011]");
}

// --- domain states and tensors ------------------------------------------

TEST(DomainStates, CosetsPartitionTheGroupAndConjugateF) {
  for (const Parent& p : AllParents()) {
    const GroupTable& t = p.table;
    for (const SubgroupClass& c : p.classes) {
      const OperationSet f = c.representative();
      const auto states = DomainStates(t, f);
      ASSERT_EQ(states.size() * SetSize(f), t.Order());
      EXPECT_EQ(states.front().group, f);
      EXPECT_EQ(states.front().coset.front(), t.identity);
      OperationSet covered = 0;
      std::set<OperationSet> groups;
      for (const DomainState& s : states) {
        EXPECT_EQ(s.coset.size(), SetSize(f));
        for (std::size_t g : s.coset) {
          // No operation may be in two cosets; with covered equal to the whole group at the end,
          // this makes the cosets a partition.
          EXPECT_FALSE(covered & Bit(g));
          covered |= Bit(g);
          EXPECT_EQ(Conjugate(t, g, f), s.group);  // every g of the coset maps state 1 onto this one
          // g = g0 f for some f of F: g0^-1 g lies in F.
          EXPECT_TRUE(f & Bit(t.product[t.inverse[s.coset.front()]][g]));
        }
        groups.insert(s.group);
      }
      EXPECT_EQ(covered, t.All());
      // Compared as sets, because different states can share a group: the 6 states of m-3m > 4mm
      // have just 3 groups, as opposite polarizations along one axis are kept by the same
      // operations.
      EXPECT_EQ(groups, std::set<OperationSet>(c.conjugates.begin(), c.conjugates.end()));
    }
  }
  EXPECT_NE(ErrorOf([] {
              const GroupTable t = Table("4mm");
              DomainStates(t, Bit(1) | Bit(2));
            }).find("do not form a group"),
            std::string::npos);
}

using Vector = std::array<Quadratic, 3>;
using Symmetric = std::array<std::array<Quadratic, 3>, 3>;

// The number of different images g.x over G of x = the sum of f.v over F:
// the orbit of a general tensor that F leaves alone, counted with no tensor
// solver (a second derivation of the ferroic numbers). 0 when x is 0.
std::size_t OrbitOfAverage(const GroupTable& t, OperationSet f, bool strain) {
  const auto cartesian = [&](std::size_t r) { return CartesianMatrix(t.group.operations[r], t.group.hexagonal); };
  // Unequal components keep the orbit from shrinking by accident. For F = 1 in m-3m, (1, 7, 31)
  // has 6 * 8 = 48 images, one for each operation, while (1, 1, 1) would have only 8 and give a
  // wrong count.
  const Vector v = {Quadratic(1), Quadratic(7), Quadratic(31)};
  const Symmetric s = {{{1, 7, 31}, {7, 113, 5}, {31, 5, 1009}}};
  const auto act_vector = [](const QuadraticMatrix3& c, const Vector& x) {
    Vector y{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) y[i] += c[i][j] * x[j];
    return y;
  };
  const auto act_matrix = [](const QuadraticMatrix3& c, const Symmetric& x) {
    // Starts at zero, as the sums are added into it: y_ij is the sum of c_ik c_jl x_kl. The matrix
    // enters twice, so c and -c give the same strain and the inversion cannot tell two strain
    // states apart.
    Symmetric y{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
          for (int l = 0; l < 3; ++l) y[i][j] += c[i][k] * c[j][l] * x[k][l];
    return y;
  };
  if (!strain) {
    // The sum is not divided by the order of F: a common factor changes neither which images
    // coincide nor whether the sum is zero.
    Vector average{};
    for (std::size_t r : SetMembers(f))
      for (int i = 0; i < 3; ++i) average[i] += act_vector(cartesian(r), v)[i];
    // A zero vector would otherwise count as one image. The result 0 keeps "no polarization at
    // all", as for 4/mmm > mmm, apart from 1, "the same in all states", as for mm2 > 2[001].
    if (std::all_of(average.begin(), average.end(), [](const Quadratic& q) { return q.is_zero(); })) return 0;
    std::vector<Vector> orbit;
    for (std::size_t g = 0; g < t.Order(); ++g) {
      const Vector image = act_vector(cartesian(g), average);
      if (std::find(orbit.begin(), orbit.end(), image) == orbit.end()) orbit.push_back(image);
    }
    return orbit.size();
  }
  Symmetric average{};
  for (std::size_t r : SetMembers(f)) {
    const Symmetric image = act_matrix(cartesian(r), s);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) average[i][j] += image[i][j];
  }
  // No test for zero is needed: turning keeps the trace, so the sum has trace |F| * (1 + 113 +
  // 1009) = 1123 |F|. The strain count is therefore at least 1.
  std::vector<Symmetric> orbit;
  for (std::size_t g = 0; g < t.Order(); ++g) {
    const Symmetric image = act_matrix(cartesian(g), average);
    if (std::find(orbit.begin(), orbit.end(), image) == orbit.end()) orbit.push_back(image);
  }
  return orbit.size();
}

TEST(Ferroic, NumbersAgreeWithTheOrbitsOfAveragedTensors) {
  for (const Parent& p : AllParents())
    for (std::size_t i = 1; i < p.classes.size(); ++i) {
      const OperationSet f = p.classes[i].representative();
      const FerroicNumbers n = CountFerroicStates(p.table, f);
      EXPECT_EQ(n.states, p.table.Order() / SetSize(f));
      EXPECT_EQ(n.ferroelectric, OrbitOfAverage(p.table, f, false)) << p.table.group.symbol << " > " << p.classes[i].name.text;
      EXPECT_EQ(n.ferroelastic, OrbitOfAverage(p.table, f, true)) << p.table.group.symbol << " > " << p.classes[i].name.text;
    }
}

TEST(Ferroic, SpeciesAsPublished) {
  // n, ferroelectric and ferroelastic domain states: the species the
  // domain-structure literature works through (m-3m > 4mm, BaTiO3: 6, 6, 3;
  // m-3m > 3m: 8, 8, 4), and the first rows of International Tables Vol. D
  // (2013), table 3.4.2.7.
  const struct {
    // In mm2 > 2[001] there are 4 / 2 = 2 states. Both keep the polarization along z, which gives
    // 1, while the shear u12 changes sign under the mirrors, which gives 2.
    const char* g;
    const char* f;
    std::size_t n, ferroelectric, ferroelastic;
  } cases[] = {
      {"m-3m", "4mm", 6, 6, 3},  {"m-3m", "3m", 8, 8, 4},   {"4/mmm", "mmm", 2, 0, 2},
      {"6/mmm", "mmm", 3, 0, 3}, {"-43m", "222", 6, 0, 6},  {"-1", "1", 2, 2, 1},
      {"2", "1", 2, 2, 2},       {"m", "1", 2, 2, 2},       {"2/m", "2", 2, 2, 1},
      {"2/m", "m", 2, 2, 1},     {"2/m", "-1", 2, 0, 2},    {"2/m", "1", 4, 4, 2},
      {"222", "2", 2, 2, 2},     {"222", "1", 4, 4, 4},     {"mm2", "2[001]", 2, 1, 2},
      {"mm2", "m[100]", 2, 2, 2}, {"mm2", "1", 4, 4, 4},
  };
  for (const auto& c : cases) {
    const GroupTable t = Table(c.g);
    const auto classes = SubgroupClasses(t);
    const FerroicNumbers n = CountFerroicStates(t, Named(t, classes, {c.f}));
    EXPECT_EQ(n.states, c.n) << c.g << " > " << c.f;
    EXPECT_EQ(n.ferroelectric, c.ferroelectric) << c.g << " > " << c.f;
    EXPECT_EQ(n.ferroelastic, c.ferroelastic) << c.g << " > " << c.f;
  }
  // A tensor that is equal in all states (1) or zero (0) tells none apart; a count between 1 and n
  // tells some apart, and n tells all.
  EXPECT_EQ(Degree(6, 6), FerroicDegree::kFull);
  EXPECT_EQ(Degree(3, 6), FerroicDegree::kPartial);
  EXPECT_EQ(Degree(1, 6), FerroicDegree::kNone);
  EXPECT_EQ(Degree(0, 6), FerroicDegree::kNone);
}

TEST(Ferroic, TheSpeciesOfAizuAndTheirClassification) {
  // 212 species (Aizu, Phys. Rev. B 2, 754 (1970)), 247 classes under
  // conjugation by G alone; of the 212, 88 fully and 31 partially
  // ferroelectric, 94 fully and 61 partially ferroelastic.
  const std::vector<Species> list = ListSpecies();
  ASSERT_EQ(list.size(), 212u);
  std::size_t by_group = 0, fe_full = 0, fe_partial = 0, fa_full = 0, fa_partial = 0;
  for (const Species& s : list) {
    by_group += s.joined.size();
    const FerroicDegree e = Degree(s.numbers.ferroelectric, s.numbers.states);
    const FerroicDegree a = Degree(s.numbers.ferroelastic, s.numbers.states);
    fe_full += e == FerroicDegree::kFull;
    fe_partial += e == FerroicDegree::kPartial;
    fa_full += a == FerroicDegree::kFull;
    fa_partial += a == FerroicDegree::kPartial;
    // The classes a species joins are alike in every figure.
    const auto parent = std::find_if(AllParents().begin(), AllParents().end(),
                                     [&](const Parent& p) { return p.table.group.symbol == s.parent; });
    ASSERT_NE(parent, AllParents().end());
    const GroupTable& t = parent->table;
    const auto& classes = parent->classes;
    for (const Species::Joined& j : s.joined) {
      const FerroicNumbers n = CountFerroicStates(t, classes[j.number - 1].representative());
      EXPECT_EQ(n.ferroelectric, s.numbers.ferroelectric) << s.parent << " > " << j.orientation;
      EXPECT_EQ(n.ferroelastic, s.numbers.ferroelastic) << s.parent << " > " << j.orientation;
      EXPECT_EQ(classes[j.number - 1].name.point_class, s.subgroup_class);
    }
  }
  EXPECT_EQ(by_group, 247u);
  EXPECT_EQ(fe_full, 88u);
  EXPECT_EQ(fe_partial, 31u);
  EXPECT_EQ(fa_full, 94u);
  EXPECT_EQ(fa_partial, 61u);
}

TEST(SpontaneousTensor, EveryDomainStateObeysItsOwnSymmetry) {
  // The tensor of each domain state, turned from state 1, satisfies the
  // relations the solver finds for that state's group g F g^-1.
  const std::vector<TensorType> types{PolarizationType(),           StrainType(),
                                      GetTensorType("piezoelectric"), GetTensorType("elastic"),
                                      GetTensorType("optical-activity"), GetTensorType("rank=3,axial")};
  for (const char* g : {"m-3m", "6/mmm", "-43m", "-3m", "4/mmm", "mmm", "6mm"}) {
    const GroupTable t = Table(g);
    const auto classes = SubgroupClasses(t);
    for (std::size_t i = 1; i < classes.size(); ++i) {
      const auto states = DomainStates(t, classes[i].representative());
      for (const TensorType& type : types) {
        const SpontaneousTensor s = SolveSpontaneousTensor(type, t, states);
        // Every component free in G is free in F; the rest are the spontaneous ones.
        for (std::size_t j : s.parent.free)
          EXPECT_NE(std::find(s.state.free.begin(), s.state.free.end(), j), s.state.free.end());
        // With the loop above showing that the free components of G are among those of F, the
        // difference in size is the number that the descent sets free.
        EXPECT_EQ(s.spontaneous.size(), s.state.free.size() - s.parent.free.size());
        // State 1 is the form of F itself.
        ASSERT_EQ(s.values.size(), states.size());
        for (std::size_t j = 0; j < s.state.components.size(); ++j) {
          ASSERT_EQ(s.values[0][j].size(), s.state.values[j].size());
          for (std::size_t k = 0; k < s.values[0][j].size(); ++k) {
            EXPECT_EQ(s.values[0][j][k].free, s.state.values[j][k].free);
            EXPECT_EQ(s.values[0][j][k].coefficient, s.state.values[j][k].coefficient);
          }
        }
        std::set<std::size_t> firsts;
        std::map<OperationSet, TensorForm> forms;
        for (std::size_t d = 0; d < states.size(); ++d) {
          // same_as[d] is the first state with the same tensor as d, so the different values in it
          // count the different tensors.
          firsts.insert(s.same_as[d]);
          // States with the same group share one solved form: in m-3m > 4mm the 6 states need 3.
          // The bit set can be the key because all states use the numbering of t.
          if (!forms.count(states[d].group))
            forms.emplace(states[d].group, SolveTensorForm(type, SubgroupOf(t, states[d].group)));
          ASSERT_TRUE(ObeysOwnForm(s, d, forms.at(states[d].group)))
              << g << " > " << classes[i].name.text << ", " << type.name << ", state " << d + 1;
        }
        EXPECT_EQ(firsts.size(), s.distinct);
      }
    }
  }
}

TEST(SpontaneousTensor, BariumTitanateOnCooling) {
  // m-3m > 4mm: the spontaneous strain u33 (u11 = u22 in state 1); states 1
  // and 2 share it (opposite polarizations along z), and states along x and
  // y have it turned.
  const GroupTable t = Table("m-3m");
  const auto classes = SubgroupClasses(t);
  const auto states = DomainStates(t, Named(t, classes, {"4mm"}));
  const SpontaneousTensor u = SolveSpontaneousTensor(StrainType(), t, states);
  // m-3m leaves one free strain (u11 = u22 = u33) and 4mm two (u11 = u22, and u33), so 2 - 1 = 1
  // is spontaneous.
  ASSERT_EQ(u.spontaneous.size(), 1u);
  EXPECT_EQ(u.state.components[u.spontaneous[0]].name, "u33");
  EXPECT_EQ(u.distinct, 3u);
  EXPECT_EQ(u.same_as, (std::vector<std::size_t>{0, 0, 2, 2, 4, 4}));
  const SpontaneousTensor p = SolveSpontaneousTensor(PolarizationType(), t, states);
  EXPECT_EQ(p.distinct, 6u);
  // m-3m holds the inversion, which turns a polar vector into its negative, so no polarization is
  // free in the parent and all of it is spontaneous.
  EXPECT_TRUE(p.parent.free.empty());
  // State 2 is state 1 turned by the inversion: P3 reversed.
  ASSERT_EQ(p.values[1][2].size(), 1u);
  // values is indexed by state, then component, both from 0: [1][2] is P3 in state 2, a single
  // term in the free P3 of state 1.
  EXPECT_EQ(p.values[1][2][0].coefficient, Quadratic(-1));
}

}  // namespace
