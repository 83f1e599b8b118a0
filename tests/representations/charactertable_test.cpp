#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "representations/charactertable.hpp"
#include "representations/corepresentations.hpp"
#include "groups/describe.hpp"
#include "core/error.hpp"
#include "representations/irrepmatrices.hpp"

using namespace ombrivax;

namespace {

CharacterTable Table(const char* symbol) { return MakeCharacterTable(GeneratePointGroup(GetPointGroup(symbol))); }

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::size_t ClassIndex(const CharacterTable& t, const std::string& name) {
  for (std::size_t c = 0; c < t.Classes().size(); ++c)
    if (t.Classes()[c].name == name) return c;
  return t.Classes().size();
}

const Irrep* FindRow(const CharacterTable& t, const std::string& label) {
  for (const Irrep& i : t.irreps)
    if (i.label == label) return &i;
  return nullptr;
}

}  // namespace

TEST(CharacterTable, EverySettingsTableIsTheTableOfItsGroup) {
  for (const auto& s : PointGroupList) {
    const CharacterTable t = MakeCharacterTable(GeneratePointGroup(s));
    const std::size_t n = t.Classes().size();
    ASSERT_EQ(t.irreps.size(), n) << s.symbol;
    std::size_t squares = 0;
    for (const Irrep& i : t.irreps) squares += static_cast<std::size_t>(i.dimension * i.dimension);
    EXPECT_EQ(squares, t.Order()) << s.symbol;
    // The identity representation first; the identity's class first.
    EXPECT_EQ(t.Classes().front().name, "E") << s.symbol;
    EXPECT_EQ(t.irreps.front().characters, Character(n, Cyclotomic(1))) << s.symbol;
    // Rows orthonormal, columns orthogonal with norm |G| / |class|, exactly.
    for (std::size_t a = 0; a < n; ++a)
      for (std::size_t b = 0; b < n; ++b)
        EXPECT_EQ(InnerProduct(t, t.irreps[a].characters, t.irreps[b].characters), Cyclotomic(a == b ? 1 : 0))
            << s.symbol << " " << t.irreps[a].label << " " << t.irreps[b].label;
    for (std::size_t c = 0; c < n; ++c)
      for (std::size_t d = 0; d < n; ++d) {
        Cyclotomic sum;
        for (const Irrep& i : t.irreps) sum += i.characters[c] * i.characters[d].conj();
        const auto size = static_cast<std::int64_t>(t.Classes()[c].operations.size());
        EXPECT_EQ(sum, c == d ? Cyclotomic(static_cast<std::int64_t>(t.Order())) / Cyclotomic(size) : Cyclotomic(0))
            << s.symbol << " " << t.Classes()[c].name << " " << t.Classes()[d].name;
      }
    // Frobenius-Schur: real characters belong to real representations (the
    // indicator (1/|G|) sum chi(g^2) is 1), complex ones come in pairs with
    // indicator 0; no point group has a quaternionic one.
    for (const Irrep& i : t.irreps) {
      const Cyclotomic indicator = InnerProduct(t, PowerCharacter(t, i.characters, 2), Character(n, Cyclotomic(1)));
      const bool real = std::all_of(i.characters.begin(), i.characters.end(), [](const Cyclotomic& x) { return x.is_real(); });
      EXPECT_EQ(indicator, Cyclotomic(real ? 1 : 0)) << s.symbol << " " << i.label;
      EXPECT_EQ(t.physical[i.physical].IsComplexPair(), !real) << s.symbol << " " << i.label;
    }
    // Labels name one row each; a class's name starts with its size.
    std::vector<std::string> labels;
    for (const Irrep& i : t.irreps) labels.push_back(i.label);
    for (const PhysicalIrrep& p : t.physical)
      if (p.IsComplexPair()) labels.push_back(p.label);
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(std::adjacent_find(labels.begin(), labels.end()), labels.end()) << s.symbol;
    for (const NamedClass& c : t.Classes())
      EXPECT_EQ(c.name, (c.operations.size() > 1 ? std::to_string(c.operations.size()) : "") + c.symbol) << s.symbol;
  }
}

// Entry by entry against F. A. Cotton, Chemical Applications of Group Theory,
// 3rd ed. (Wiley, 1990), Appendix IIA, in its order of rows and (by name) its
// columns. Cotton writes the rows of a complex-conjugate pair as one label
// with two rows; here they are 1E and 2E, in his order. For Oh his "6C2" and
// "3C2 (= C4²)" are our 6C2' and 3C2. ε = exp(2πi/3) except in C6, where
// Cotton takes ε = exp(2πi/6).
struct PrintedTable {
  const char* symbol;
  const char* header;
  std::vector<const char*> rows;
};

const PrintedTable kPrintedTables[] = {
    {"4/mmm", "E 2C4 C2 2C2' 2C2'' i 2S4 σh 2σv 2σd",  // D4h
     {"A1g 1 1 1 1 1 1 1 1 1 1", "A2g 1 1 1 -1 -1 1 1 1 -1 -1", "B1g 1 -1 1 1 -1 1 -1 1 1 -1",
      "B2g 1 -1 1 -1 1 1 -1 1 -1 1", "Eg 2 0 -2 0 0 2 0 -2 0 0", "A1u 1 1 1 1 1 -1 -1 -1 -1 -1",
      "A2u 1 1 1 -1 -1 -1 -1 -1 1 1", "B1u 1 -1 1 1 -1 -1 1 -1 -1 1", "B2u 1 -1 1 -1 1 -1 1 -1 1 -1",
      "Eu 2 0 -2 0 0 -2 0 2 0 0"}},
    {"-43m", "E 8C3 3C2 6S4 6σd",  // Td
     {"A1 1 1 1 1 1", "A2 1 1 1 -1 -1", "E 2 -1 2 0 0", "T1 3 0 -1 1 -1", "T2 3 0 -1 -1 1"}},
    {"m-3m", "E 8C3 6C2' 6C4 3C2 i 6S4 8S6 3σh 6σd",  // Oh
     {"A1g 1 1 1 1 1 1 1 1 1 1", "A2g 1 1 -1 -1 1 1 -1 1 1 -1", "Eg 2 -1 0 0 2 2 0 -1 2 0",
      "T1g 3 0 -1 1 -1 3 1 0 -1 -1", "T2g 3 0 1 -1 -1 3 -1 0 -1 1", "A1u 1 1 1 1 1 -1 -1 -1 -1 -1",
      "A2u 1 1 -1 -1 1 -1 1 -1 -1 1", "Eu 2 -1 0 0 2 -2 0 1 -2 0", "T1u 3 0 -1 1 -1 -3 -1 0 1 1",
      "T2u 3 0 1 -1 -1 -3 1 0 1 -1"}},
    {"3m", "E 2C3 3σv",  // C3v
     {"A1 1 1 1", "A2 1 1 -1", "E 2 -1 0"}},
    {"6/mmm", "E 2C6 2C3 C2 3C2' 3C2'' i 2S3 2S6 σh 3σd 3σv",  // D6h
     {"A1g 1 1 1 1 1 1 1 1 1 1 1 1", "A2g 1 1 1 1 -1 -1 1 1 1 1 -1 -1", "B1g 1 -1 1 -1 1 -1 1 -1 1 -1 1 -1",
      "B2g 1 -1 1 -1 -1 1 1 -1 1 -1 -1 1", "E1g 2 1 -1 -2 0 0 2 1 -1 -2 0 0", "E2g 2 -1 -1 2 0 0 2 -1 -1 2 0 0",
      "A1u 1 1 1 1 1 1 -1 -1 -1 -1 -1 -1", "A2u 1 1 1 1 -1 -1 -1 -1 -1 -1 1 1",
      "B1u 1 -1 1 -1 1 -1 -1 1 -1 1 -1 1", "B2u 1 -1 1 -1 -1 1 -1 1 -1 1 1 -1",
      "E1u 2 1 -1 -2 0 0 -2 -1 1 2 0 0", "E2u 2 -1 -1 2 0 0 -2 1 1 -2 0 0"}},
    {"23", "E 4C3 4C3² 3C2",  // T
     {"A 1 1 1 1", "1E 1 ε ε* 1", "2E 1 ε* ε 1", "T 3 0 0 -1"}},
    {"-6", "E C3 C3² σh S3 S3⁵",  // C3h
     {"A' 1 1 1 1 1 1", "1E' 1 ε ε* 1 ε ε*", "2E' 1 ε* ε 1 ε* ε", "A'' 1 1 1 -1 -1 -1", "1E'' 1 ε ε* -1 -ε -ε*",
      "2E'' 1 ε* ε -1 -ε* -ε"}},
    {"6", "E C6 C3 C2 C3² C6⁵",  // C6, ε = exp(2πi/6)
     {"A 1 1 1 1 1 1", "B 1 -1 1 -1 1 -1", "1E1 1 ε -ε* -1 -ε ε*", "2E1 1 ε* -ε -1 -ε* ε",
      "1E2 1 -ε* -ε 1 -ε* -ε", "2E2 1 -ε -ε* 1 -ε -ε*"}},
    {"4/m", "E C4 C2 C4³ i S4³ σh S4",  // C4h
     {"Ag 1 1 1 1 1 1 1 1", "Bg 1 -1 1 -1 1 -1 1 -1", "1Eg 1 i -1 -i 1 i -1 -i", "2Eg 1 -i -1 i 1 -i -1 i",
      "Au 1 1 1 1 -1 -1 -1 -1", "Bu 1 -1 1 -1 -1 1 -1 1", "1Eu 1 i -1 -i -1 -i 1 i", "2Eu 1 -i -1 i -1 i 1 -i"}},
};

TEST(CharacterTable, AgreesWithPrintedTablesEntryByEntry) {
  for (const PrintedTable& printed : kPrintedTables) {
    const CharacterTable t = Table(printed.symbol);
    const auto header = Words(printed.header);
    ASSERT_EQ(header.size(), t.Classes().size()) << printed.symbol;
    ASSERT_EQ(printed.rows.size(), t.irreps.size()) << printed.symbol;
    for (std::size_t r = 0; r < printed.rows.size(); ++r) {
      const auto row = Words(printed.rows[r]);
      ASSERT_EQ(row.size(), header.size() + 1) << printed.rows[r];
      EXPECT_EQ(t.irreps[r].label, row[0]) << printed.symbol << ": the rows in the printed order";
      const Irrep* irrep = FindRow(t, row[0]);
      ASSERT_NE(irrep, nullptr) << printed.symbol << " " << row[0];
      for (std::size_t c = 0; c < header.size(); ++c) {
        const std::size_t k = ClassIndex(t, header[c]);
        ASSERT_LT(k, t.Classes().size()) << printed.symbol << " has no class " << header[c];
        EXPECT_EQ(CharacterText(irrep->characters[k], t.epsilon), row[c + 1])
            << printed.symbol << " " << row[0] << " " << header[c];
      }
    }
  }
  EXPECT_EQ(Table("6").epsilon, Epsilon::kSixthRoot);
  EXPECT_EQ(Table("6/m").epsilon, Epsilon::kSixthRoot);
  EXPECT_EQ(Table("-6").epsilon, Epsilon::kCubeRoot);
}

// The classes as the printed tables head their columns (Cotton, Appendix
// IIA, in his order; for 32, -3m and -6m2 he writes 3C2 where the 2-fold axes
// perpendicular to the principal one are written 3C2' here, as in Altmann and
// Herzig's Point-Group Theory Tables).
TEST(CharacterTable, ClassesAreNamedAndOrderedAsPrinted) {
  const struct {
    const char* symbol;
    const char* header;
  } cases[] = {
      {"1", "E"},
      {"-1", "E i"},
      {"2", "E C2"},
      {"m", "E σh"},
      {"2/m", "E C2 i σh"},
      {"222", "E C2(z) C2(y) C2(x)"},
      {"mm2", "E C2 σv σv'"},
      {"mmm", "E C2(z) C2(y) C2(x) i σ(xy) σ(xz) σ(yz)"},
      {"4", "E C4 C2 C4³"},
      {"-4", "E S4 C2 S4³"},
      {"422", "E 2C4 C2 2C2' 2C2''"},
      {"4mm", "E 2C4 C2 2σv 2σd"},
      {"-42m", "E 2S4 C2 2C2' 2σd"},
      {"-4m2", "E 2S4 C2 2C2' 2σd"},
      {"3", "E C3 C3²"},
      {"-3", "E C3 C3² i S6⁵ S6"},
      {"32", "E 2C3 3C2'"},
      {"-3m", "E 2C3 3C2' i 2S6 3σd"},
      {"6/m", "E C6 C3 C2 C3² C6⁵ i S3⁵ S6⁵ σh S6 S3"},
      {"622", "E 2C6 2C3 C2 3C2' 3C2''"},
      {"6mm", "E 2C6 2C3 C2 3σv 3σd"},
      {"-6m2", "E 2C3 3C2' σh 2S3 3σv"},
      {"-62m", "E 2C3 3C2' σh 2S3 3σv"},
      {"432", "E 8C3 3C2 6C4 6C2'"},
  };
  for (const auto& c : cases) {
    const CharacterTable t = Table(c.symbol);
    std::string header;
    for (const NamedClass& k : t.Classes()) header += (header.empty() ? "" : " ") + k.name;
    EXPECT_EQ(header, c.header) << c.symbol;
  }
}

// Where a label rests on the orientation of the axes, the classes hold the
// operations the conventions say.
TEST(CharacterTable, ClassesHoldTheOperationsTheConventionsName) {
  const auto names = [](const char* symbol, const char* class_name) {
    const CharacterTable t = Table(symbol);
    std::vector<std::string> list;
    const std::size_t k = ClassIndex(t, class_name);
    if (k == t.Classes().size()) return list;
    for (std::size_t r : t.Classes()[k].operations)
      list.push_back(DescribeOperation(t.group.group.operations[r], t.group.group.hexagonal).name);
    std::sort(list.begin(), list.end());
    return list;
  };
  const auto V = [](std::vector<std::string> list) {
    std::sort(list.begin(), list.end());
    return list;
  };
  EXPECT_EQ(names("-42m", "2C2'"), V({"2 [100]", "2 [010]"}));
  EXPECT_EQ(names("-4m2", "2C2'"), V({"2 [110]", "2 [1-10]"}));
  EXPECT_EQ(names("mm2", "σv"), V({"m [010]"}));  // the xz plane
  EXPECT_EQ(names("422", "2C2'"), V({"2 [100]", "2 [010]"}));
  EXPECT_EQ(names("4mm", "2σv"), V({"m [100]", "m [010]"}));
  EXPECT_EQ(names("321", "3C2'"), V({"2 [100]", "2 [010]", "2 [110]"}));
  EXPECT_EQ(names("312", "3C2'"), V({"2 [1-10]", "2 [120]", "2 [210]"}));
  // Hexagonal: C2' across a, b, a+b and σv perpendicular to them (the mirror
  // "m [100]" is named by its normal).
  EXPECT_EQ(names("622", "3C2'"), V({"2 [1-10]", "2 [120]", "2 [210]"}));
  EXPECT_EQ(names("622", "3C2''"), V({"2 [100]", "2 [010]", "2 [110]"}));
  EXPECT_EQ(names("6/mmm", "3C2'"), V({"2 [1-10]", "2 [120]", "2 [210]"}));
  EXPECT_EQ(names("6/mmm", "3σv"), V({"m [100]", "m [010]", "m [110]"}));  // holding the C2' axes
  EXPECT_EQ(names("6mm", "3σv"), V({"m [100]", "m [010]", "m [110]"}));
  EXPECT_EQ(names("4/mmm", "2C2'"), V({"2 [100]", "2 [010]"}));
  EXPECT_EQ(names("4/mmm", "2σv"), V({"m [100]", "m [010]"}));
  EXPECT_EQ(names("-6m2", "3C2'"), V({"2 [1-10]", "2 [120]", "2 [210]"}));
  EXPECT_EQ(names("-62m", "3C2'"), V({"2 [100]", "2 [010]", "2 [110]"}));
  EXPECT_EQ(names("4", "C4"), V({"4+ [001]"}));
  EXPECT_EQ(names("-4", "S4"), V({"-4- [001]"}));
  EXPECT_EQ(names("23", "4C3"), V({"3+ [111]", "3+ [-11-1]", "3+ [1-1-1]", "3+ [-1-11]"}));
}

TEST(CharacterTable, MatricesCarryTheCharacters) {
  for (const auto& s : PointGroupList) {
    const CharacterTable t = MakeCharacterTable(GeneratePointGroup(s));
    for (std::size_t p = 0; p < t.physical.size(); ++p) {
      const RepresentationMatrices m = PhysicalIrrepMatrices(t, p);
      const std::size_t d = static_cast<std::size_t>(t.physical[p].dimension);
      ASSERT_EQ(m.matrices.size(), t.Order());
      const auto multiply = [&](const QuadraticMatrix& a, const QuadraticMatrix& b, bool transpose_b) {
        QuadraticMatrix c(d, std::vector<Quadratic>(d));
        for (std::size_t i = 0; i < d; ++i)
          for (std::size_t j = 0; j < d; ++j)
            for (std::size_t k = 0; k < d; ++k) c[i][j] += a[i][k] * (transpose_b ? b[j][k] : b[k][j]);
        return c;
      };
      QuadraticMatrix identity(d, std::vector<Quadratic>(d));
      for (std::size_t i = 0; i < d; ++i) identity[i][i] = Quadratic(1);
      for (std::size_t g = 0; g < t.Order(); ++g) {
        ASSERT_EQ(m.matrices[g].size(), d);
        Quadratic trace;
        for (std::size_t i = 0; i < d; ++i) trace += m.matrices[g][i][i];
        EXPECT_EQ(Cyclotomic(trace), t.physical[p].characters[t.class_of[g]]) << s.symbol << " " << t.physical[p].label;
        EXPECT_EQ(multiply(m.matrices[g], m.matrices[g], true), identity) << s.symbol << " " << t.physical[p].label;
        for (std::size_t h = 0; h < t.Order(); ++h)
          ASSERT_EQ(multiply(m.matrices[g], m.matrices[h], false), m.matrices[t.group.product[g][h]])
              << s.symbol << " " << t.physical[p].label;
      }
    }
  }
  // The polar vector's plane in the standard settings, the axial vector's
  // where the inversion tells them apart.
  EXPECT_EQ(PhysicalIrrepMatrices(Table("4/mmm"), 9).basis, "(x, y)");
  EXPECT_EQ(PhysicalIrrepMatrices(Table("4/mmm"), 4).basis, "(Rx, Ry)");
  EXPECT_EQ(PhysicalIrrepMatrices(Table("m-3m"), 3).basis, "(Rx, Ry, Rz)");
  EXPECT_EQ(PhysicalIrrepMatrices(Table("6/mmm"), 5).basis, "(x²-y², 2xy)");
}

TEST(CharacterTable, ProductsAndPowersDecomposeAsKnown) {
  const auto decompose = [](const CharacterTable& t, const Character& chi) {
    std::vector<std::string> labels;
    for (const PhysicalIrrep& p : t.physical) labels.push_back(p.label);
    return DecompositionText(labels, PhysicalMultiplicities(t, chi));
  };
  const CharacterTable d4h = Table("4/mmm");
  const Character eg = GetRepresentation(d4h, "Eg").characters, eu = GetRepresentation(d4h, "eu").characters;
  EXPECT_EQ(decompose(d4h, ProductCharacter(eg, eu)), "A1u + A2u + B1u + B2u");
  EXPECT_EQ(decompose(d4h, SymmetricPower(d4h, eg, 2)), "A1g + B1g + B2g");
  EXPECT_EQ(decompose(d4h, AntisymmetricPower(d4h, eg, 2)), "A2g");
  EXPECT_EQ(decompose(d4h, SymmetricPower(d4h, eg, 3)), "2 Eg");  // no cubic invariant
  const CharacterTable oh = Table("m-3m");
  const Character t1u = GetRepresentation(oh, "T1u").characters;
  EXPECT_EQ(decompose(oh, ProductCharacter(t1u, t1u)), "A1g + Eg + T1g + T2g");
  EXPECT_EQ(decompose(oh, SymmetricPower(oh, t1u, 2)), "A1g + Eg + T2g");
  EXPECT_EQ(decompose(oh, AntisymmetricPower(oh, t1u, 2)), "T1g");
  EXPECT_EQ(decompose(oh, AntisymmetricPower(oh, t1u, 3)), "A1u");  // the determinant
  // Landau's condition: the 3-state Potts order parameter (E of 3m) has a
  // cubic invariant, T2g of m-3m one too (xyz-like), T1u none.
  const CharacterTable c3v = Table("3m");
  EXPECT_EQ(PhysicalMultiplicities(c3v, SymmetricPower(c3v, GetRepresentation(c3v, "E").characters, 3))[0], 1);
  EXPECT_EQ(PhysicalMultiplicities(oh, SymmetricPower(oh, GetRepresentation(oh, "T2g").characters, 3))[0], 1);
  EXPECT_EQ(PhysicalMultiplicities(oh, SymmetricPower(oh, t1u, 3))[0], 0);
  // Dimensions of the powers: C(d+n-1, n) and C(d, n).
  EXPECT_EQ(SymmetricPower(oh, t1u, 4)[0], Cyclotomic(15));
  EXPECT_EQ(AntisymmetricPower(oh, t1u, 2)[0], Cyclotomic(3));
  // Complex rows multiply as the roots of unity do.
  const CharacterTable c3 = Table("3");
  const Character e1 = GetRepresentation(c3, "1E").characters, e2 = GetRepresentation(c3, "2e").characters;
  std::vector<std::string> labels;
  for (const Irrep& i : c3.irreps) labels.push_back(i.label);
  EXPECT_EQ(DecompositionText(labels, IrrepMultiplicities(c3, ProductCharacter(e1, e1))), "2E");
  EXPECT_EQ(DecompositionText(labels, IrrepMultiplicities(c3, ProductCharacter(e1, e2))), "A");
  EXPECT_THROW(PhysicalMultiplicities(c3, e1), Error);
  EXPECT_THROW(GetRepresentation(c3, "E1"), Error);
  EXPECT_EQ(GetRepresentation(Table("-6m2"), "a1\"").label, "A1''");
}

TEST(CharacterTable, RestrictionGivesTheCorrelationTables) {
  // m-3m to -43m and to 4/mmm (the tetragonal subgroup along z), as the
  // correlation tables print them (Wilson, Decius and Cross, Molecular
  // Vibrations, Appendix X).
  const CharacterTable oh = Table("m-3m");
  const struct {
    const char* subgroup;
    std::vector<const char*> images;  // of A1g A2g Eg T1g T2g A1u A2u Eu T1u T2u
  } cases[] = {
      {"-43m", {"A1", "A2", "E", "T1", "T2", "A2", "A1", "E", "T2", "T1"}},
      {"4/mmm",
       {"A1g", "B1g", "A1g + B1g", "A2g + Eg", "B2g + Eg", "A1u", "B1u", "A1u + B1u", "A2u + Eu", "B2u + Eu"}},
  };
  for (const auto& c : cases) {
    const PointGroup sub = GeneratePointGroup(GetPointGroup(c.subgroup));
    OperationSet set = 0;
    for (const Matrix3i& m : sub.operations) set |= Bit(FindOperation(oh.group, m));
    const CharacterTable h = SubgroupTable(oh, set);
    EXPECT_EQ(h.group.group.symbol, c.subgroup);
    std::vector<std::string> labels;
    for (const PhysicalIrrep& p : h.physical) labels.push_back(p.label);
    for (std::size_t i = 0; i < oh.physical.size(); ++i)
      EXPECT_EQ(DecompositionText(labels, PhysicalMultiplicities(h, Restrict(oh, oh.physical[i].characters, h))),
                c.images[i])
          << c.subgroup << " " << oh.physical[i].label;
  }
}

// Wigner's co-representations: in a grey group his test is the
// Frobenius-Schur indicator, so the real representations are of type a and
// the complex-conjugate pairs join into type c; in 4' (H = 2) the turns with
// time reversal square into C2, where B is -1, so B is of type b, as in -4'
// and 4'/m; every representation of H belongs to one co-representation.
TEST(CoRepresentations, WignerTypesOfEveryMagneticGroup) {
  std::vector<std::string> type_b;
  for (const MagneticPointGroup& m : MagneticGroupSettings()) {
    if (m.kind == MagneticKind::kOrdinary) continue;
    const CoRepresentationTable c = MakeCoRepresentationTable(m);
    std::vector<int> covered(c.unitary.irreps.size(), 0);
    for (const CoRepresentation& rep : c.corepresentations) {
      int dimension = 0;
      for (std::size_t i : rep.irreps) {
        ++covered[i];
        dimension += c.unitary.irreps[i].dimension;
      }
      EXPECT_EQ(rep.dimension, rep.type == WignerType::kB ? 2 * dimension : dimension) << m.symbol << " " << rep.label;
      EXPECT_EQ(rep.irreps.size(), rep.type == WignerType::kC ? 2u : 1u) << m.symbol << " " << rep.label;
      if (m.kind == MagneticKind::kGrey) {
        const Irrep& irrep = c.unitary.irreps[rep.irreps.front()];
        const Cyclotomic indicator = InnerProduct(c.unitary, PowerCharacter(c.unitary, irrep.characters, 2),
                                                  Character(c.unitary.Classes().size(), Cyclotomic(1)));
        EXPECT_EQ(rep.type, indicator == Cyclotomic(1) ? WignerType::kA : WignerType::kC) << m.symbol << " " << rep.label;
        EXPECT_EQ(rep.label, c.unitary.physical[irrep.physical].label) << m.symbol;
      }
      if (rep.type == WignerType::kB && std::find(type_b.begin(), type_b.end(), m.symbol) == type_b.end())
        type_b.push_back(m.symbol);
    }
    EXPECT_EQ(covered, std::vector<int>(c.unitary.irreps.size(), 1)) << m.symbol;
  }
  EXPECT_EQ(type_b, (std::vector<std::string>{"4'", "-4'", "4'/m"}));
  EXPECT_THROW(MakeCoRepresentationTable(OrdinaryMagneticGroup(GeneratePointGroup(GetPointGroup("4")))), Error);
}
