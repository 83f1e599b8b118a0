// The order parameter of magnetic descents, against a second derivation:
// the isotropy subgroups of each physically irreducible co-representation
// of G1' found from its characters alone (the dimension of the space a
// subgroup fixes is the mean of its characters; F is an isotropy subgroup
// when every larger subgroup fixes less), over every magnetic subgroup.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "representations/charactertable.hpp"
#include "transitions/descentreport.hpp"
#include "transitions/subgroupsreport.hpp"

using namespace ombrivax;

namespace {

struct Grey {
  GroupTable table;
  CharacterTable characters;
  MagneticSet g;
  std::vector<MagneticSubgroupClass> classes;
  std::vector<MagneticSet> all;  // every magnetic subgroup
};

Grey MakeGrey(const char* name) {
  const GroupArgument arg = ParseGroupArgument({name});
  Grey grey{MakeGroupTable(arg.group.group), MakeCharacterTable(arg.group.group), {}, {}, {}};
  grey.g = MagneticSetOf(grey.table, arg.group);
  grey.classes = MagneticSubgroupClasses(grey.table, grey.g);
  for (const MagneticSubgroupClass& c : grey.classes) grey.all.insert(grey.all.end(), c.conjugates.begin(), c.conjugates.end());
  return grey;
}

// The dimension of the vectors that every element of s fixes.
double FixedDimension(const Grey& grey, std::size_t physical, bool odd, const MagneticSet& s) {
  const PhysicalIrrep& p = grey.characters.physical[physical];
  double sum = 0;
  for (int t = 0; t < 2; ++t)
    for (std::size_t r : SetMembers(t ? s.primed : s.unprimed))
      sum += p.characters[grey.characters.class_of[r]].real().to_double() * (odd && t ? -1 : 1);
  return sum / static_cast<double>(s.Order());
}

bool Holds(const MagneticSet& big, const MagneticSet& small) {
  return (small.unprimed & ~big.unprimed) == 0 && (small.primed & ~big.primed) == 0;
}

std::set<std::string> IsotropyLabels(const Grey& grey, const MagneticSet& f) {
  std::set<std::string> labels;
  for (std::size_t k = 0; k < grey.characters.physical.size(); ++k)
    for (bool odd : {true, false}) {
      if (k == 0 && !odd) continue;
      const double d = FixedDimension(grey, k, odd, f);
      if (d < 0.5) continue;
      bool isotropy = true;
      for (const MagneticSet& s : grey.all)
        if (s != f && Holds(s, f) && FixedDimension(grey, k, odd, s) > d - 0.5) isotropy = false;
      if (isotropy) labels.insert((odd ? "m" : "") + grey.characters.physical[k].label);
    }
  return labels;
}

}  // namespace

TEST(MagneticLandau, ActiveCoRepresentationsAreTheIsotropySubgroupsFromCharacters) {
  std::size_t active = 0;
  for (const char* name : {"mmm1'", "4/mmm1'", "-3m1'", "6/mmm1'", "4mm1'"}) {
    const Grey grey = MakeGrey(name);
    for (std::size_t i = 1; i < grey.classes.size(); ++i) {
      const DescentReport r = MakeDescentReport(
          ParseGroupArgument({name}), {"no." + std::to_string(i + 1)}, {PolarizationType()});
      ASSERT_TRUE(r.magnetic.has_value());
      const MagneticLandauReport& landau = r.magnetic->landau;
      std::set<std::string> labels;
      for (const MagneticActiveRepresentation& a : landau.active) labels.insert(a.label);
      EXPECT_EQ(labels, IsotropyLabels(grey, grey.classes[i].representative())) << name << " > " << r.orientation;
      EXPECT_EQ(landau.active.empty(), !landau.reducible.empty()) << name << " > " << r.orientation;
      active += landau.active.size();
    }
  }
  EXPECT_GT(active, 50u);
}

TEST(MagneticLandau, IronAndChromia) {
  // bcc iron, m-3m1' > 4/mm'm': the time-odd T1g (the moment, an axial
  // vector), coupled linearly to M and quadratically to the strain, to no
  // power of P (F is centric); time reversal forbids odd invariants.
  const DescentReport fe = MakeDescentReport(ParseGroupArgument({"m-3m1'"}), {"4/mm'm'"}, {});
  ASSERT_TRUE(fe.magnetic.has_value());
  ASSERT_EQ(fe.magnetic->landau.active.size(), 1u);
  const MagneticActiveRepresentation& a = fe.magnetic->landau.active.front();
  EXPECT_EQ(a.label, "mT1g");
  EXPECT_TRUE(a.time_odd);
  EXPECT_EQ(a.dimension, 3u);
  EXPECT_EQ(a.magnetization.degree, 1);
  EXPECT_EQ(a.strain.degree, 2);
  EXPECT_EQ(a.polarization.degree, 0);
  EXPECT_TRUE(a.ContinuousAllowed());
  ASSERT_TRUE(a.states.has_value());
  EXPECT_EQ(a.states->size(), 6u);
  // Cr2O3, -3m1' > -3'm': a one-dimensional time-odd, inversion-odd order
  // parameter: no linear coupling to M (F allows none).
  const DescentReport cr = MakeDescentReport(ParseGroupArgument({"-3m1'"}), {"-3'm'"}, {});
  ASSERT_TRUE(cr.magnetic.has_value());
  ASSERT_EQ(cr.magnetic->landau.active.size(), 1u);
  EXPECT_EQ(cr.magnetic->landau.active.front().dimension, 1u);
  EXPECT_TRUE(cr.magnetic->landau.active.front().time_odd);
  EXPECT_EQ(cr.magnetic->landau.active.front().magnetization.degree, 0);
}
