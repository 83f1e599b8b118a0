#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "transitions/coupling.hpp"
#include "transitions/orderparameter.hpp"
#include "transitions/subgroupname.hpp"
#include "groups/subgroups.hpp"

using namespace ombrivax;

namespace {

// The 32 classes, one setting each (the first of each class in the list).
std::vector<const char*> ClassSymbols() {
  std::vector<const char*> list;
  std::set<std::string> classes;
  for (const auto& s : PointGroupList)
    if (classes.insert(PointGroupClass(GeneratePointGroup(s))).second) list.push_back(s.symbol);
  return list;
}

CharacterTable TableOf(const char* symbol) { return MakeCharacterTable(GeneratePointGroup(GetPointGroup(symbol))); }

OperationSet Named(const CharacterTable& t, const std::string& f) {
  return GetNamedSubgroup(t.group, SubgroupClasses(t.group), {f}).subgroup;
}

// The operations that leave v alone in the direct sum of the representations
// (v one block after another): computed from the matrices, operation by
// operation.
OperationSet StabilizerOf(const CharacterTable& t, const std::vector<RepresentationMatrices>& matrices,
                          const std::vector<const IsotropyOfF*>& parts, const std::vector<std::vector<Quadratic>>& v) {
  OperationSet s = 0;
  for (std::size_t g = 0; g < t.Order(); ++g) {
    bool fixed = true;
    for (std::size_t k = 0; k < parts.size(); ++k)
      fixed = fixed && Times(matrices[parts[k]->physical].matrices[g], v[k]) == v[k];
    if (fixed) s |= Bit(g);
  }
  return s;
}

// A general vector of the span of the rows: weights 1, 3, 7 ...
std::vector<Quadratic> General(const Basis& rows) {
  static const int kWeights[] = {1, 3, 7, 19};
  std::vector<Quadratic> v(rows.front().size());
  for (std::size_t k = 0; k < rows.size(); ++k)
    for (std::size_t i = 0; i < v.size(); ++i) v[i] += rows[k][i] * Quadratic(kWeights[k]);
  return v;
}

TEST(OrderParameter, FIsTheStabilizerOfAGeneralOrderParameter) {
  // For every descent over the 32 classes: each active representation's
  // general fixed vector, or the sum of the reducible parts' vectors, has
  // exactly F as its stabilizer, checked operation by operation.
  std::size_t descents = 0, reducible = 0;
  for (const char* symbol : ClassSymbols()) {
    const CharacterTable t = TableOf(symbol);
    const auto matrices = AllPhysicalIrrepMatrices(t);
    const auto classes = SubgroupClasses(t.group);
    for (std::size_t i = 1; i < classes.size(); ++i) {
      const OperationSet f = classes[i].representative();
      const OrderParameter op = FindOrderParameter(t, matrices, f);
      ++descents;
      for (const IsotropyOfF& iso : op.active) {
        EXPECT_EQ(StabilizerOf(t, matrices, {&iso}, {General(iso.fixed)}), f) << symbol << " > " << classes[i].name.text;
        EXPECT_EQ(iso.stabilizer, f);
      }
      if (op.active.empty()) {
        ++reducible;
        ASSERT_GE(op.reducible.size(), 2u) << symbol << " > " << classes[i].name.text;
        std::vector<const IsotropyOfF*> parts;
        std::vector<std::vector<Quadratic>> v;
        for (const IsotropyOfF& iso : op.reducible) {
          parts.push_back(&iso);
          v.push_back(General(iso.fixed));
        }
        EXPECT_EQ(StabilizerOf(t, matrices, parts, v), f) << symbol << " > " << classes[i].name.text;
      }
    }
  }
  EXPECT_EQ(descents, 247u);
  EXPECT_GT(reducible, 0u);
}

TEST(OrderParameter, ActiveRepresentationsAsTabulated) {
  // International Tables Vol. D (2013), table 3.4.2.7, and the textbook
  // cases: BaTiO3's T1u, the ferroelastic B1g of 4/mmm > mmm and E2g of
  // 6/mmm > mmm, Eg of m-3m > 4/mmm; "reducible" where the table says so.
  const struct {
    const char* g;
    const char* f;
    const char* active;  // "" for reducible
  } cases[] = {
      {"m-3m", "4mm", "T1u"}, {"m-3m", "3m", "T1u"},   {"m-3m", "4/mmm", "Eg"}, {"4/mmm", "mmm", "B1g"},
      {"6/mmm", "mmm", "E2g"}, {"-43m", "222", "E"},   {"-1", "1", "Au"},       {"2", "1", "B"},
      {"2/m", "2", "Au"},      {"2/m", "-1", "Bg"},    {"222", "1", ""},        {"mm2", "1", ""},
      {"2/m", "1", ""},        {"mmm", "1", ""},
  };
  for (const auto& c : cases) {
    const CharacterTable t = TableOf(c.g);
    const OrderParameter op = FindOrderParameter(t, AllPhysicalIrrepMatrices(t), Named(t, c.f));
    if (*c.active == '\0') {
      EXPECT_TRUE(op.active.empty()) << c.g << " > " << c.f;
    } else {
      ASSERT_EQ(op.active.size(), 1u) << c.g << " > " << c.f;
      EXPECT_EQ(t.physical[op.active[0].physical].label, c.active) << c.g << " > " << c.f;
    }
  }
}

// f(eta, X) at the given point.
Quadratic Evaluate(const Invariants& inv, std::size_t which, const std::vector<Quadratic>& eta,
                   const std::vector<Quadratic>& x) {
  Quadratic value;
  for (std::size_t t = 0; t < inv.terms.size(); ++t) {
    Quadratic term = inv.invariants[which][t] * x[inv.components[t]];
    for (std::size_t i = 0; i < eta.size(); ++i)
      for (int k = 0; k < inv.exponents[t][i]; ++k) term = term * eta[i];
    value += term;
  }
  return value;
}

TEST(Coupling, InvariantsAreInvariantAndAsManyAsTheCharactersSay) {
  // Every invariant found from a few generators keeps its value under every
  // operation of G at a general point, and there are as many as the
  // characters count ([D^n] x M holds the identity that often).
  for (const char* symbol : {"m-3m", "6/mmm", "-43m", "4/mmm", "-3m", "mmm", "432"}) {
    const CharacterTable t = TableOf(symbol);
    const auto matrices = AllPhysicalIrrepMatrices(t);
    const auto classes = SubgroupClasses(t.group);
    const std::vector<SecondaryQuantity> quantities{PolarizationQuantity(t.group), StrainQuantity(t.group),
                                                    ScalarQuantity(t.group)};
    std::set<std::size_t> seen;
    for (std::size_t i = 1; i < classes.size(); ++i)
      for (const IsotropyOfF& iso : FindOrderParameter(t, matrices, classes[i].representative()).active) {
        if (!seen.insert(iso.physical).second) continue;
        const auto& d = matrices[iso.physical].matrices;
        for (const SecondaryQuantity& x : quantities)
          for (int degree = 1; degree <= 3; ++degree) {
            const Invariants inv = FindInvariants(t.group, d, x, degree);
            EXPECT_EQ(static_cast<int>(inv.invariants.size()), CountInvariants(t, d, x, degree))
                << symbol << " " << t.physical[iso.physical].label << " " << x.name << " " << degree;
            std::vector<Quadratic> eta, point;
            for (std::size_t k = 0; k < d.front().size(); ++k) eta.push_back(Quadratic(2 + 3 * static_cast<int>(k)));
            for (std::size_t k = 0; k < x.components.size(); ++k) point.push_back(Quadratic(1 + 5 * static_cast<int>(k)));
            for (std::size_t j = 0; j < inv.invariants.size(); ++j)
              for (std::size_t g = 0; g < t.Order(); ++g)
                ASSERT_EQ(Evaluate(inv, j, Times(d[g], eta), Times(x.matrices[g], point)), Evaluate(inv, j, eta, point))
                    << symbol << " " << InvariantText(inv, j);
          }
      }
  }
}

TEST(Coupling, LandauConditionAndLowestCouplings) {
  const struct {
    const char* g;
    const char* f;
    bool cubic;             // an invariant of degree 3: no continuous transition
    int polarization;       // lowest degree of a coupling to P, 0 for none
    int strain;             // to u
  } cases[] = {
      {"m-3m", "4mm", false, 1, 2},   // proper ferroelectric
      {"m-3m", "4/mmm", true, 0, 1},  // Eg: proper ferroelastic, first order
      {"4/mmm", "mmm", false, 0, 1},  // B1g
      {"6/mmm", "mmm", true, 0, 1},   // E2g
      {"-43m", "222", true, 0, 1},    // E
      {"4/mmm", "4mm", false, 1, 2},  // A2u: P along z, u11 + u22 and u33 at second order
  };
  for (const auto& c : cases) {
    const CharacterTable t = TableOf(c.g);
    const auto matrices = AllPhysicalIrrepMatrices(t);
    const OrderParameter op = FindOrderParameter(t, matrices, Named(t, c.f));
    ASSERT_EQ(op.active.size(), 1u) << c.g << " > " << c.f;
    const auto& d = matrices[op.active[0].physical].matrices;
    EXPECT_EQ(!FindInvariants(t.group, d, ScalarQuantity(t.group), 3).invariants.empty(), c.cubic) << c.g << " > " << c.f;
    EXPECT_EQ(LowestCoupling(t, d, PolarizationQuantity(t.group), 6).degree, c.polarization) << c.g << " > " << c.f;
    EXPECT_EQ(LowestCoupling(t, d, StrainQuantity(t.group), 6).degree, c.strain) << c.g << " > " << c.f;
  }
  // The cubic invariant of the E representations, as the Landau literature writes it.
  const CharacterTable t = TableOf("m-3m");
  const auto matrices = AllPhysicalIrrepMatrices(t);
  const auto e = FindOrderParameter(t, matrices, Named(t, "4/mmm")).active.at(0);
  const Invariants cubic = FindInvariants(t.group, matrices[e.physical].matrices, ScalarQuantity(t.group), 3);
  ASSERT_EQ(cubic.invariants.size(), 1u);
  EXPECT_EQ(InvariantText(cubic, 0), "eta1^3 - 3 eta1 eta2^2");
  const Invariants p = FindInvariants(t.group, matrices[FindOrderParameter(t, matrices, Named(t, "4mm")).active.at(0).physical].matrices,
                                      PolarizationQuantity(t.group), 1);
  ASSERT_EQ(p.invariants.size(), 1u);
  EXPECT_EQ(InvariantText(p, 0), "eta1 P1 + eta2 P2 + eta3 P3");
}

TEST(Correlation, RestrictionsAddUpAndMatchThePrintedTable) {
  // Oh to C4v as correlation tables print it.
  const CharacterTable t = TableOf("m-3m");
  const CharacterTable sub = SubgroupTable(t, Named(t, "4mm"));
  std::vector<std::string> labels;
  for (const PhysicalIrrep& p : sub.physical) labels.push_back(p.label);
  const auto rows = Correlation(t, sub);
  const char* const expected[] = {"A1",     "B1",     "A1 + B1", "A2 + E", "B2 + E",
                                  "A2",     "B2",     "A2 + B2", "A1 + E", "B1 + E"};
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(DecompositionText(labels, rows[i]), expected[i]) << i;
  // Over every descent the dimensions add up.
  for (const char* symbol : ClassSymbols()) {
    const CharacterTable g = TableOf(symbol);
    const auto classes = SubgroupClasses(g.group);
    for (std::size_t i = 1; i < classes.size(); ++i) {
      const CharacterTable f = SubgroupTable(g, classes[i].representative());
      const auto correlation = Correlation(g, f);
      for (std::size_t r = 0; r < g.physical.size(); ++r) {
        int dimension = 0;
        for (std::size_t c = 0; c < f.physical.size(); ++c) dimension += correlation[r][c] * f.physical[c].dimension;
        EXPECT_EQ(dimension, g.physical[r].dimension) << symbol << " > " << classes[i].name.text;
      }
    }
  }
}

}  // namespace
