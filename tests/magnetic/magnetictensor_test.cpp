#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "magnetic/magneticsymbol.hpp"
#include "magnetic/magnetictensor.hpp"
#include "tests/tensors/tensorcheck.hpp"

using namespace ombrivax;
using namespace ombrivax::test;

// Every preset in every oriented magnetic group of the settings: each
// operation with its time reversal (the sign of a, the exchange of a starred
// pair) leaves the form unchanged, and the form has as many parameters as the
// character of the group on the type's tensors counts. On a time-even type
// without a star an operation with time reversal acts as the one without,
// so the form must be that of G, to which every operation of G is applied
// in TensorForms.EveryOperationOfTheGroupLeavesTheGeneralTensorUnchanged;
// that equality is checked instead (applying the operations of the 158
// groups to every type again took 20 s, 13 of them for the rank 6 one, and
// a minute under the sanitizers).
TEST(MagneticTensors, EveryPresetInEveryOrientedGroupIsInvariantAndCounted) {
  ASSERT_EQ(MagneticGroupSettings().size(), 158u);
  std::vector<std::string> names = AllPresets();
  for (const char* starred : {"{V2}*", "a[V2]*", "V[V2]*", "e{V2}*V", "[V2]*[V2]*"}) names.emplace_back(starred);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const TensorType type = GetTensorType(name);
    const bool time_even = !type.time_odd && !type.time_reversal_relates &&
                           type.time_reversal == IdentityPermutation(type.rank);
    for (const MagneticPointGroup& g : MagneticGroupSettings()) {
      SCOPED_TRACE(g.symbol);
      const TensorForm form = SolveTensorForm(type, g);
      if (time_even) {
        const TensorForm of_g = SolveTensorForm(type, g.group);
        EXPECT_EQ(FreeNames(form), FreeNames(of_g));
        EXPECT_EQ(NonzeroDependents(form), NonzeroDependents(of_g));
      }
      if (!time_even) ExpectInvariant(form, CartesianOperations(g));
      ASSERT_EQ(Rational(std::int64_t(form.free.size())), CharacterCount(type, CartesianOperations(g)));
    }
  }
}

// A second count of the starred pairs, through types without a star: time
// reversal keeps the symmetric part of a [V2]* pair and turns the
// antisymmetric part around, so [V2]* = [V2] + a{V2} and {V2}* = a[V2] + {V2}
// (with an a in front, the parts trade their time parity); V2* is V2 in the
// operations without time reversal, the group H.
TEST(MagneticTensors, StarredPairsSplitIntoTimeEvenAndTimeOddParts) {
  const auto count = [](const char* type, const MagneticPointGroup& g) {
    return SolveTensorForm(GetTensorType(type), g).free.size();
  };
  struct Split {
    const char* starred;
    const char* symmetric;
    const char* antisymmetric;
  };
  const Split splits[] = {
      {"[V2]*", "[V2]", "a{V2}"},     {"{V2}*", "a[V2]", "{V2}"},        {"a[V2]*", "a[V2]", "{V2}"},
      {"e[V2]*", "e[V2]", "ae{V2}"},  {"V[V2]*", "V[V2]", "aV{V2}"},
  };
  for (const MagneticPointGroup& g : MagneticGroupSettings()) {
    SCOPED_TRACE(g.symbol);
    for (const Split& s : splits)
      EXPECT_EQ(count(s.starred, g), count(s.symmetric, g) + count(s.antisymmetric, g)) << s.starred;
    const TensorForm seebeck = SolveTensorForm(GetTensorType("seebeck"), g);
    EXPECT_EQ(seebeck.free.size(), SolveTensorForm(GetTensorType("V2"), UnprimedSubgroup(g)).free.size());
    EXPECT_EQ(count("peltier", g), seebeck.free.size());
  }
}

// Onsager's relations: under an operation with time reversal a [V2]* pair
// is exchanged, a {V2}* pair exchanged with a change of sign; V2* is
// restricted by the operations without time reversal alone.
TEST(MagneticTensors, StarredPairsFollowOnsager) {
  struct Case {
    const char* type;
    const char* group;
    std::vector<std::string> free;
    std::map<std::string, std::string> dependent;
  };
  // Ferromagnets with M along z (bcc Fe magnetized along [001]: 4/mm'm';
  // an orthorhombic one: m'm'm): the forms of W. H. Kleiner, Phys. Rev. 142
  // (1966) 318, and R. R. Birss, Symmetry and Magnetism (1964), ch. 4.
  const Case cases[] = {
      // The full conductivity of 4/mm'm': sigma11 = sigma22, sigma33 and the
      // Hall part sigma12 = -sigma21.
      {"conductivity", "m'm'm", {"sigma11", "sigma12", "sigma22", "sigma33"}, {{"sigma21", "-1*sigma12"}}},
      // M along x in the same crystal: the Hall part moves to sigma23.
      {"conductivity", "mm'm'", {"sigma11", "sigma22", "sigma23", "sigma33"}, {{"sigma32", "-1*sigma23"}}},
      {"conductivity", "4/mm'm'", {"sigma11", "sigma12", "sigma33"},
       {{"sigma21", "-1*sigma12"}, {"sigma22", "+1*sigma11"}}},
      // Without magnetic order (the grey group) it is symmetric, as in Nye.
      {"conductivity", "4/mmm1'", {"sigma11", "sigma33"}, {{"sigma22", "+1*sigma11"}}},
      {"thermal-conductivity", "-11'", {"k11", "k12", "k13", "k22", "k23", "k33"},
       {{"k21", "+1*k12"}, {"k31", "+1*k13"}, {"k32", "+1*k23"}}},
      // {V2}*: in a grey group the antisymmetric part is all that is left.
      {"{V2}*", "11'", {"T12", "T13", "T23"}, {{"T21", "-1*T12"}, {"T31", "-1*T13"}, {"T32", "-1*T23"}}},
      // Seebeck in 4/mm'm' is that of H = 4/m; in 4/mmm1' that of 4/mmm.
      {"seebeck", "4/mm'm'", {"S11", "S12", "S33"}, {{"S21", "-1*S12"}, {"S22", "+1*S11"}}},
      {"seebeck", "4/mmm1'", {"S11", "S33"}, {{"S22", "+1*S11"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.group);
    const TensorForm form = SolveTensorForm(GetTensorType(c.type), GetMagneticGroup(c.group));
    EXPECT_EQ(FreeNames(form), c.free);
    EXPECT_EQ(NonzeroDependents(form), c.dependent);
  }
  // In a group without time reversal the star restricts nothing: the
  // conductivity of 4/m has its Hall part, that of 4/m1' has none.
  EXPECT_EQ(FreeNames(Solve("conductivity", "4/m")), (std::vector<std::string>{"sigma11", "sigma12", "sigma33"}));
  EXPECT_EQ(FreeNames(Solve("conductivity", "m-3m")), (std::vector<std::string>{"sigma11"}));
}

// The anomalous Hall conductivity a{V2} is an axial, time-odd vector in
// disguise: it is allowed exactly where a magnetization is, with as many
// parameters (31 of the 122 types); the toroidal moment aV, a polar
// time-odd vector, in 31 types as well (H. Schmid, Ferroelectrics 252 (2001)
// 41).
TEST(MagneticTensors, HallEffectAndToroidalMoment) {
  int hall = 0, toroidal = 0;
  for (const MagneticPointGroup& g : MagneticGroupTypes()) {
    const std::size_t m = SolveTensorForm(GetTensorType("magnetization"), g).free.size();
    const std::size_t h = SolveTensorForm(GetTensorType("anomalous-hall"), g).free.size();
    EXPECT_EQ(h, m) << g.symbol;
    EXPECT_EQ(SolveTensorForm(GetTensorType("magneto-optical"), g).free.size(), m) << g.symbol;
    hall += h > 0;
    toroidal += !SolveTensorForm(GetTensorType("toroidal-moment"), g).free.empty();
  }
  EXPECT_EQ(hall, 31);
  EXPECT_EQ(toroidal, 31);
}

TEST(MagneticTensors, StarsAreReadAndDescribed) {
  const TensorType c = GetTensorType("[V2]*");
  EXPECT_TRUE(c.symmetries.empty());
  EXPECT_EQ(c.time_reversal, (SignedPermutation{{1, 0}, 1}));
  EXPECT_EQ(DescribeTensorType(GetTensorType("conductivity")),
            "rank 2, polar, time reversal takes sigma_ij to sigma_ji");
  EXPECT_EQ(DescribeTensorType(GetTensorType("a{V2}*V")),
            "rank 3, polar, time-odd, time reversal takes T_ijk to -T_jik");
  EXPECT_EQ(DescribeTensorType(GetTensorType("seebeck")), "rank 2, polar, time reversal takes it to another tensor");
  EXPECT_EQ(GetTensorType("V[V2]*").jahn, "V[V2]*");
  EXPECT_EQ(GetTensorType("V[V2]*").time_reversal, (SignedPermutation{{0, 2, 1}, 1}));
  // Where a star stops making sense, and what it may follow.
  const std::pair<const char*, const char*> bad[] = {
      {"V*", "after \"V\": a star marks a pair of vector indices: [V2]*, {V2}* or V2*"},
      {"V3*", "after \"V3\": a star marks a pair"},
      {"[V3]*", "after \"[V3]\": a star marks a pair"},
      {"[V2]2*", "after \"[V2]2\": a star marks a pair"},
      {"[[V2]*2]", "after \"[[V2]\": a star marks a pair of the tensor's own indices"},
      {"V2**", "after \"V2*\": \"*\" is no part of a Jahn symbol"},
      {"*V2", "at its start: \"*\" is no part of a Jahn symbol"},
  };
  for (const auto& [text, where] : bad) {
    SCOPED_TRACE(text);
    try {
      GetTensorType(text);
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(std::string("the Jahn symbol stops making sense ") + where), std::string::npos) << message;
      EXPECT_NE(message.find("with a star after a pair that time reversal exchanges ([V2]*, {V2}*)"), std::string::npos);
    }
  }
}

// Independent components from Nye, Physical Properties of Crystals
// (appendices B to E and the chapters on each property); the compliances
// count as the stiffness, the stress constants e as d, the piezo-optic pi as
// the photoelastic p, thermal conductivity as the permittivity.
TEST(TensorCounts, MatchNyesTablesForEveryClass) {
  struct CountCase {
    const char* group;
    int pyroelectric, permittivity, optical_activity, piezoelectric, elastic, photoelastic;
  };
  const CountCase counts[] = {
      {"1", 3, 6, 6, 18, 21, 36},   {"-1", 0, 6, 0, 0, 21, 36},    {"2", 1, 4, 4, 8, 13, 20},
      {"m", 2, 4, 2, 10, 13, 20},   {"2/m", 0, 4, 0, 0, 13, 20},   {"222", 0, 3, 3, 3, 9, 12},
      {"mm2", 1, 3, 1, 5, 9, 12},   {"mmm", 0, 3, 0, 0, 9, 12},    {"4", 1, 2, 2, 4, 7, 10},
      {"-4", 0, 2, 2, 4, 7, 10},    {"4/m", 0, 2, 0, 0, 7, 10},    {"422", 0, 2, 2, 1, 6, 7},
      {"4mm", 1, 2, 0, 3, 6, 7},    {"-42m", 0, 2, 1, 2, 6, 7},    {"-4m2", 0, 2, 1, 2, 6, 7},
      {"4/mmm", 0, 2, 0, 0, 6, 7},  {"3", 1, 2, 2, 6, 7, 12},      {"-3", 0, 2, 0, 0, 7, 12},
      {"32", 0, 2, 2, 2, 6, 8},     {"312", 0, 2, 2, 2, 6, 8},     {"3m", 1, 2, 0, 4, 6, 8},
      {"31m", 1, 2, 0, 4, 6, 8},    {"-3m", 0, 2, 0, 0, 6, 8},     {"-31m", 0, 2, 0, 0, 6, 8},
      {"6", 1, 2, 2, 4, 5, 8},      {"-6", 0, 2, 0, 2, 5, 8},      {"6/m", 0, 2, 0, 0, 5, 8},
      {"622", 0, 2, 2, 1, 5, 6},    {"6mm", 1, 2, 0, 3, 5, 6},     {"-6m2", 0, 2, 0, 1, 5, 6},
      {"-62m", 0, 2, 0, 1, 5, 6},   {"6/mmm", 0, 2, 0, 0, 5, 6},   {"23", 0, 1, 1, 1, 3, 4},
      {"m-3", 0, 1, 0, 0, 3, 4},    {"432", 0, 1, 1, 0, 3, 3},     {"-43m", 0, 1, 0, 1, 3, 3},
      {"m-3m", 0, 1, 0, 0, 3, 3},
  };
  for (const auto& c : counts) {
    SCOPED_TRACE(c.group);
    const std::pair<const char*, int> expected[] = {
        {"pyroelectric", c.pyroelectric},    {"permittivity", c.permittivity},
        {"optical-activity", c.optical_activity},
        {"piezoelectric", c.piezoelectric},  {"piezoelectric-stress", c.piezoelectric},
        {"electro-optic", c.piezoelectric},  {"elastic", c.elastic},
        {"compliance", c.elastic},           {"photoelastic", c.photoelastic},
        {"piezo-optic", c.photoelastic},     {"electrostriction", c.photoelastic},
    };
    for (const auto& [type, count] : expected) EXPECT_EQ(Solve(type, c.group).free.size(), std::size_t(count)) << type;
    // Nye's conductivities are those of a crystal without magnetic order:
    // the grey group, whose time reversal makes the [V2]* tensor symmetric.
    for (const char* type : {"conductivity", "thermal-conductivity"})
      EXPECT_EQ(SolveTensorForm(GetTensorType(type), GreyMagneticGroup(Named(c.group))).free.size(),
                std::size_t(c.permittivity))
          << type;
  }
}

// Of the 122 magnetic point group types, 31 allow a spontaneous
// magnetization, 31 a polarization, 58 the linear magnetoelectric effect and
// 66 piezomagnetism (Birss, Symmetry and Magnetism; ITC D, ch. 1.5); every
// operation, with its time reversal, leaves the forms unchanged.
TEST(Operations, MagneticGroupTypesAllowTheClassicalEffects) {
  const std::pair<const char*, int> effects[] = {
      {"magnetization", 31}, {"pyroelectric", 31}, {"magnetoelectric", 58}, {"piezomagnetic", 66}};
  ASSERT_EQ(MagneticGroupTypes().size(), 122u);
  for (const auto& [type, expected] : effects) {
    SCOPED_TRACE(type);
    int allowed = 0;
    for (const MagneticPointGroup& g : MagneticGroupTypes()) {
      const TensorForm form = SolveTensorForm(GetTensorType(type), g);
      allowed += !form.free.empty();
      ExpectInvariant(form, CartesianOperations(g));
      if (g.kind == MagneticKind::kGrey && GetTensorType(type).time_odd) {
        EXPECT_TRUE(form.free.empty()) << g.symbol;
      }
    }
    EXPECT_EQ(allowed, expected);
  }
}
