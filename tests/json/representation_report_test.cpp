#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "representations/charactersreport.hpp"
#include "representations/decompositionreport.hpp"
#include "tests/support/errors.hpp"
#include "json/json.hpp"
#include "representations/productreport.hpp"
#include "json/representation_json.hpp"

using namespace ombrivax;

using ombrivax::test::ErrorOf;

namespace {

std::string Terms(const CharacterDecomposition& d) { return d.Text(); }

// The dimension of a decomposition: sum of multiplicity times dimension.
int Dimension(const CharacterTable& t, const CharacterDecomposition& d) {
  int sum = 0;
  for (std::size_t i = 0; i < d.labels.size(); ++i)
    sum += d.multiplicities[i] * (d.physical ? t.physical[i].dimension : t.irreps[i].dimension);
  return sum;
}

}  // namespace

// T1u x T1u in Oh: A1g + Eg + T1g + T2g, the symmetric square A1g + Eg + T2g
// (the polarisability) and the antisymmetric one T1g (an axial vector), as
// the direct-product tables of Altmann and Herzig, Point-Group Theory Tables
// (1994), give them; the dimensions add up to 9, 6 and 3.
TEST(ProductReport, DecomposesAProductAndItsSquares) {
  const ProductReport r = MakeProductReport(ParseGroupArgument({"m-3m"}), "t1u", "T1U");
  EXPECT_EQ(r.a.label, "T1u");
  EXPECT_EQ(Terms(r.product), "A1g + Eg + T1g + T2g");
  ASSERT_TRUE(r.symmetric_square && r.antisymmetric_square);
  EXPECT_EQ(Terms(*r.symmetric_square), "A1g + Eg + T2g");
  EXPECT_EQ(Terms(*r.antisymmetric_square), "T1g");
  EXPECT_EQ(Dimension(r.table, r.product), 9);
  EXPECT_EQ(Dimension(r.table, *r.symmetric_square), 6);
  EXPECT_EQ(Dimension(r.table, *r.antisymmetric_square), 3);

  const ProductReport mixed = MakeProductReport(ParseGroupArgument({"6/mmm"}), "E1u", "E2g");
  EXPECT_FALSE(mixed.symmetric_square || mixed.antisymmetric_square);
  EXPECT_EQ(Dimension(mixed.table, mixed.product), 4);
}

// One row of a complex pair: 1E has character ε on the 3-fold rotation, so
// 1E x 1E has ε² = ε*, that of 2E; the antisymmetric square of a
// one-dimensional representation is 0. A real character is decomposed over
// the physically irreducible representations, a complex one over the rows.
TEST(ProductReport, DecomposesAComplexRowOverTheRows) {
  const ProductReport r = MakeProductReport(ParseGroupArgument({"3"}), "1E", "1E");
  EXPECT_FALSE(r.product.physical);
  EXPECT_EQ(Terms(r.product), "2E");
  EXPECT_EQ(Terms(*r.symmetric_square), "2E");
  EXPECT_TRUE(r.antisymmetric_square->Terms().empty());
  EXPECT_EQ(Terms(*r.antisymmetric_square), "0");
  const ProductReport pair = MakeProductReport(ParseGroupArgument({"3"}), "1E", "2E");
  EXPECT_TRUE(pair.product.physical);
  EXPECT_EQ(Terms(pair.product), "A");
}

TEST(ProductReport, RefusesGroupsWithoutAnOrdinaryTable) {
  EXPECT_NE(ErrorOf([] { MakeProductReport(ParseGroupArgument({"4/mm'm'"}), "A1", "A1"); })
                .find("is a magnetic point group: a product of representations is taken of ordinary groups here"),
            std::string::npos);
  EXPECT_NE(ErrorOf([] { MakeProductReport(ParseGroupArgument({"4/mm'm'"}), "A1", "A1"); })
                .find("name its family's G, 4/mmm"),
            std::string::npos);
  EXPECT_NE(ErrorOf([] { MakeProductReport(ParseGroupArgument({"inf/mm"}), "A1", "A1"); }), "(no error)");
  EXPECT_NE(ErrorOf([] { MakeProductReport(ParseGroupArgument({"mmm"}), "A1g", "B9"); }), "(no error)");
}

// Oh: the squares of the dimensions add up to the order; only T1u is
// infrared active, A1g, Eg and T2g Raman active (the mutual exclusion of a
// centrosymmetric group); the trace of every matrix is the character of its
// operation's class.
TEST(CharacterTableReport, RulesAndMatricesAgreeWithTheCharacters) {
  const CharacterTableReport r = MakeCharacterTableReport(ParseGroupArgument({"m-3m"}), true);
  const CharacterTable& t = r.table;
  int squares = 0;
  std::set<std::string> infrared, raman;
  for (std::size_t p = 0; p < t.physical.size(); ++p) {
    squares += t.physical[p].dimension * t.physical[p].dimension;
    if (r.physical_rules[p].infrared) infrared.insert(t.physical[p].label);
    if (r.physical_rules[p].raman) raman.insert(t.physical[p].label);
    EXPECT_FALSE(r.physical_rules[p].infrared && r.physical_rules[p].raman);
  }
  EXPECT_EQ(squares, 48);
  EXPECT_EQ(infrared, (std::set<std::string>{"T1u"}));
  EXPECT_EQ(raman, (std::set<std::string>{"A1g", "Eg", "T2g"}));
  ASSERT_EQ(r.matrices.size(), t.physical.size());
  ASSERT_EQ(r.basis.size(), t.physical.size());
  for (std::size_t p = 0; p < t.physical.size(); ++p)
    for (std::size_t g = 0; g < t.Order(); ++g) {
      Quadratic trace;
      for (std::size_t k = 0; k < r.matrices[p].matrices[g].size(); ++k) trace = trace + r.matrices[p].matrices[g][k][k];
      EXPECT_EQ(trace.to_string(), CharacterText(t.physical[p].characters[t.class_of[g]], t.epsilon))
          << t.physical[p].label << " " << g;
    }
  EXPECT_TRUE(MakeCharacterTableReport(ParseGroupArgument({"m-3m"}), false).matrices.empty());
}

TEST(CharacterTableReport, JsonPassesUtf8AndWholeNumbers) {
  const Json j = ToJson(MakeCharacterTableReport(ParseGroupArgument({"3"}), false));
  EXPECT_EQ(j["epsilon"], "exp(2πi/3)");
  EXPECT_NE(JsonText(j).find("\"epsilon\":\"exp(2πi/3)\""), std::string::npos);
  EXPECT_EQ(j["irreps"][0]["characters"][0], 1);
  EXPECT_TRUE(j["irreps"][0]["characters"][0].is_number_integer());
  EXPECT_EQ(j["irreps"][1]["characters"][1], "ε");
  EXPECT_FALSE(ToJson(MakeCharacterTableReport(ParseGroupArgument({"4"}), false)).contains("epsilon"));
}

// Each representation of H goes into exactly one co-representation, and the
// dimensions follow Wigner's types (a: as D, b and c: twice).
TEST(CoRepresentationReport, UsesEveryRepresentationOfHOnce) {
  struct Case {
    const char* group;
    bool corepresentations;
  } cases[] = {{"4/mm'm'", true}, {"4/mmm1'", true}, {"-3'm'", true}, {"4/mmm", false}, {"4'", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    const GroupArgument g = ParseGroupArgument({c.group});
    EXPECT_EQ(HasCoRepresentations(g), c.corepresentations);
    if (!c.corepresentations) continue;
    const CoRepresentationReport r = MakeCoRepresentationReport(g);
    std::vector<int> uses(r.table.unitary.irreps.size(), 0);
    for (const CoRepresentation& rep : r.table.corepresentations) {
      for (std::size_t i : rep.irreps) ++uses[i];
      const int d = r.table.unitary.irreps[rep.irreps[0]].dimension;
      EXPECT_EQ(rep.dimension, rep.type == WignerType::kA ? d : 2 * d);
    }
    EXPECT_EQ(uses, std::vector<int>(uses.size(), 1));
  }
}

// The invariants counted over the characters agree with the free components
// of the tensor solver; the parts add up to the components.
TEST(DecompositionReport, InvariantsAreTheTensorCommandsFreeComponents) {
  struct Case {
    const char* type;
    const char* group;
    InvariantCounting counting;
  } cases[] = {
      {"elastic", "6/mmm", InvariantCounting::kIdentity},
      {"piezoelectric", "m-3m", InvariantCounting::kIdentity},
      {"magnetization", "4/m'", InvariantCounting::kTimeOdd},
      {"magnetization", "4/m", InvariantCounting::kIdentity},
      {"magnetization", "4/m1'", InvariantCounting::kNone},
      {"magnetoelectric", "m'-3'm'", InvariantCounting::kTimeOdd},
      {"conductivity", "4/mm'm'", InvariantCounting::kStarredParts},
      {"[V2]*", "-3'm'", InvariantCounting::kStarredParts},
      {"seebeck", "m'm2'", InvariantCounting::kUnreversed},
      {"conductivity", "4mm", InvariantCounting::kIdentity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.group);
    const DecompositionReport r = MakeDecompositionReport(GetTensorType(c.type), ParseGroupArgument({c.group}));
    EXPECT_EQ(r.counting, c.counting);
    EXPECT_EQ(static_cast<std::size_t>(r.invariants), r.form.free.size());
    int dimension = 0;
    for (std::size_t p = 0; p < r.multiplicities.size(); ++p)
      dimension += r.multiplicities[p] * r.table.physical[p].dimension;
    EXPECT_EQ(static_cast<std::size_t>(dimension), r.form.components.size());
    ASSERT_TRUE(r.space);
    for (const IrrepPart& part : r.decomposition.parts) {
      EXPECT_EQ(part.copies.size(), static_cast<std::size_t>(part.multiplicity));
      for (const AdaptedCopy& copy : part.copies)
        EXPECT_EQ(PartnerTexts(*r.space, copy).size(), static_cast<std::size_t>(r.table.physical[part.physical].dimension));
    }
  }
  // 5 elastic constants in 6/mmm (Nye, ch. VIII).
  EXPECT_EQ(MakeDecompositionReport(GetTensorType("elastic"), ParseGroupArgument({"6/mmm"})).invariants, 5);
  EXPECT_NE(ErrorOf([] { MakeDecompositionReport(GetTensorType("elastic"), ParseGroupArgument({"inf/mm"})); }), "(no error)");
}

// The bulk of c11 + c22 + c33 (the trace) transforms as A1g in m-3m, and a
// space beyond kMostAdaptedComponents goes without combinations.
TEST(DecompositionReport, CombinationsAndTheirLimit) {
  const DecompositionReport r = MakeDecompositionReport(GetTensorType("elastic"), ParseGroupArgument({"m-3m"}));
  ASSERT_FALSE(r.decomposition.parts.empty());
  ASSERT_EQ(r.table.physical[r.decomposition.parts[0].physical].label, "A1g");
  const auto texts = PartnerTexts(*r.space, r.decomposition.parts[0].copies[0]);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("c11 + c22 + c33"), std::string::npos) << texts[0];
  const Json j = ToJson(r);
  EXPECT_EQ(j["invariants"], 3);
  EXPECT_EQ(j["invariant_irrep"], "A1g");
  EXPECT_TRUE(j["terms"][0].contains("combinations"));

  const DecompositionReport big = MakeDecompositionReport(GetTensorType("rank=6"), ParseGroupArgument({"1"}));
  EXPECT_FALSE(big.space);
  EXPECT_EQ(big.form.components.size(), 729u);
  EXPECT_FALSE(ToJson(big)["terms"][0].contains("combinations"));
}
