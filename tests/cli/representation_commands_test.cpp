#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"
#include "tests/support/test_platform.hpp"

using ombrivax::test::Cli;
using ombrivax::test::Contains;
using ombrivax::test::ErrorOf;
using ombrivax::test::Lines;
using ombrivax::test::LocaleEnvironment;
using ombrivax::test::ProcessResult;

namespace {

// The lines of the character table: from its header to the blank line.
std::vector<std::string> TableLines(const std::string& out) {
  const auto lines = Lines(out);
  std::vector<std::string> table;
  bool in = false;
  for (const auto& line : lines) {
    if (line.find("linear, rotations") != std::string::npos) in = true;
    if (in && line.empty()) break;
    if (in) table.push_back(line);
  }
  return table;
}

}  // namespace

TEST(CliCharacters, PrintsTheTableAlignedWithFunctionsAndRules) {
  if (!LocaleEnvironment("C.UTF-8")) GTEST_SKIP() << "no UTF-8 code page in this run (a Windows one)";
  const ProcessResult r = Cli({"characters", "-43m"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "point group -43m, order 24");
  EXPECT_EQ(lines[1], "Schoenflies Td; cubic axes, Cartesian x, y, z along a, b, c");
  const std::vector<std::string> expected = {
      "      E  8C3  3C2  6S4  6σd  linear, rotations  quadratic           active",
      "  A1  1    1    1    1    1                     x²+y²+z²            Raman, hyper-Raman",
      "  A2  1    1    1   -1   -1                                         silent",
      "  E   2   -1    2    0    0                     (2z²-x²-y², x²-y²)  Raman, hyper-Raman",
      "  T1  3    0   -1    1   -1  (Rx, Ry, Rz)                           silent, hyper-Raman",
      "  T2  3    0   -1   -1    1  (x, y, z)          (xy, xz, yz)        IR, Raman, hyper-Raman",
  };
  EXPECT_EQ(TableLines(r.out), expected) << r.out;
  // Every operation with its name and key, under its class.
  EXPECT_TRUE(Contains(r.out, "  6S4  -4+ [100] ([100]=>4-), -4- [100] ([100]=>4-(3))")) << r.out;
  EXPECT_TRUE(Contains(r.out, "  A1, A2: character +1, -1 under σd")) << r.out;
}

TEST(CliCharacters, ComplexPairsInEpsilonAndTheirRealSum) {
  if (!LocaleEnvironment("C.UTF-8")) GTEST_SKIP() << "no UTF-8 code page in this run (a Windows one)";
  const ProcessResult r = Cli({"characters", "-6"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> expected = {
      "        E  C3  C3²  σh   S3  S3⁵  linear, rotations  quadratic    active",
      "  A'    1   1    1   1    1    1  Rz                 x²+y², z²    Raman, hyper-Raman",
      "  1E'   1   ε   ε*   1    ε   ε*",
      "  2E'   1  ε*    ε   1   ε*    ε",
      "  E'    2  -1   -1   2   -1   -1  (x, y)             (x²-y², xy)  IR, Raman, hyper-Raman",
      "  A''   1   1    1  -1   -1   -1  z                               IR, hyper-Raman",
      "  1E''  1   ε   ε*  -1   -ε  -ε*",
      "  2E''  1  ε*    ε  -1  -ε*   -ε",
      "  E''   2  -1   -1  -2    1    1  (Rx, Ry)           (xz, yz)     Raman, hyper-Raman",
  };
  EXPECT_EQ(TableLines(r.out), expected) << r.out;
  EXPECT_TRUE(Contains(r.out, "ε = exp(2πi/3)")) << r.out;
  EXPECT_TRUE(Contains(Cli({"characters", "6"}).out, "ε = exp(2πi/6)"));
}

// The footnote under a table with complex-conjugate pairs names the rows as
// printed, and ε only where the table writes it: 4, -4 and 4/m need only i
// (ε = exp(2πi/3) there would be a stray definition), 6 and 6/m write
// ε = exp(2πi/6) as the usual tables of C6 and C6h do, the rest exp(2πi/3).
// The printed table itself is the second witness: ε in a row iff defined.
TEST(CliCharacters, FootnoteNamesThePairsAndEpsilonOnlyWhereUsed) {
  if (!LocaleEnvironment("C.UTF-8")) GTEST_SKIP() << "no UTF-8 code page in this run (a Windows one)";
  const struct {
    const char* group;
    std::string footnote;  // its first line; empty: none
    std::string epsilon;   // the JSON field; empty: absent
  } cases[] = {
      {"4", "1E, 2E: a complex-conjugate pair;", ""},
      {"-4", "1E, 2E: a complex-conjugate pair;", ""},
      {"4/m", "1Eg, 2Eg and 1Eu, 2Eu: complex-conjugate pairs;", ""},
      {"3", "1E, 2E: a complex-conjugate pair, ε = exp(2πi/3);", "exp(2πi/3)"},
      {"-3", "1Eg, 2Eg and 1Eu, 2Eu: complex-conjugate pairs, ε = exp(2πi/3);", "exp(2πi/3)"},
      {"-6", "1E', 2E' and 1E'', 2E'': complex-conjugate pairs, ε = exp(2πi/3);", "exp(2πi/3)"},
      {"6", "1E1, 2E1 and 1E2, 2E2: complex-conjugate pairs, ε = exp(2πi/6);", "exp(2πi/6)"},
      {"6/m", "1E1g, 2E1g; 1E2g, 2E2g; 1E1u, 2E1u and 1E2u, 2E2u: complex-conjugate pairs, ε = exp(2πi/6);",
       "exp(2πi/6)"},
      {"23", "1E, 2E: a complex-conjugate pair, ε = exp(2πi/3);", "exp(2πi/3)"},
      {"m-3", "1Eg, 2Eg and 1Eu, 2Eu: complex-conjugate pairs, ε = exp(2πi/3);", "exp(2πi/3)"},
      {"4mm", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    const ProcessResult r = Cli({"characters", c.group});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    const auto note = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return Contains(l, "complex-conjugate pair"); });
    EXPECT_EQ(note == lines.end() ? "" : *note, c.footnote) << r.out;
    bool table_has_epsilon = false;
    for (const auto& line : TableLines(r.out)) table_has_epsilon = table_has_epsilon || Contains(line, "ε");
    EXPECT_EQ(table_has_epsilon, Contains(c.footnote, "ε")) << r.out;
    // Every row the footnote names is a row of the table.
    std::string names = c.footnote.substr(0, c.footnote.find(':'));
    std::replace(names.begin(), names.end(), ',', ' ');
    std::replace(names.begin(), names.end(), ';', ' ');
    std::istringstream words(names);
    for (std::string label; words >> label;) {
      if (label == "and") continue;
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                              [&](const std::string& l) { return l.starts_with("  " + label + " "); }))
          << label << "\n" << r.out;
    }
    const ProcessResult json = Cli({"characters", c.group, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    if (c.epsilon.empty())
      EXPECT_FALSE(Contains(json.out, "\"epsilon\"")) << json.out;
    else
      EXPECT_TRUE(Contains(json.out, "\"epsilon\":\"" + c.epsilon + "\"")) << json.out;
  }
}

TEST(CliCharacters, SpellsInAsciiWhatTheCodePageLacks) {
  // GBK has ε and σ but no superscript digits.
  if (!LocaleEnvironment("zh_CN.GBK")) GTEST_SKIP() << "no zh_CN.GBK locale (scripts/setup.sh makes it; Windows runs name it)";
  const ProcessResult r = Cli({"characters", "-6"}, {}, {"LC_ALL=zh_CN.GBK"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "  1E'   1   \xa6\xc5    \xa6\xc5*   1")) << r.out;  // ε in GBK
  EXPECT_TRUE(Contains(r.out, "C3^2")) << r.out;
  EXPECT_FALSE(Contains(r.out, "?")) << r.out;
  const ProcessResult m = Cli({"characters", "4'/m'm'm"}, {}, {"LC_ALL=zh_CN.GBK"});
  ASSERT_EQ(m.status, 0) << m.err;
  EXPECT_TRUE(Contains(m.out, "joined with its partner h -> D(a^-1ha)*")) << m.out;
  EXPECT_FALSE(Contains(m.out, "?")) << m.out;
}

TEST(CliCharacters, JsonForScripts) {
  const ProcessResult r = Cli({"characters", "3", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(Lines(r.out).size(), 1u) << r.out;
  for (const char* part : {
           "\"classes\":[{\"name\":\"E\",\"size\":1,\"operations\":[{\"name\":\"1\",\"key\":\"[000]=>1+\"}]}",
           "{\"label\":\"1E\",\"dimension\":1,\"characters\":[1,\"ε\",\"ε*\"],\"real\":false,\"physical\":\"E\"",
           "{\"label\":\"E\",\"dimension\":2,\"characters\":[2,-1,-1],\"parts\":[\"1E\",\"2E\"]",
           "\"basis\":{\"linear\":[[\"x\",\"y\"]],\"rotations\":[[\"Rx\",\"Ry\"]]",
           "\"epsilon\":\"exp(2πi/3)\"",
       })
    EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;
  // UTF-8 as it is, the same bytes in every locale.
  if (const auto gbk = LocaleEnvironment("zh_CN.GBK")) {
    EXPECT_EQ(Cli({"characters", "3", "--json"}, {}, *gbk).out, r.out);
  }
  const ProcessResult m = Cli({"characters", "3m", "--json", "--matrices"});
  EXPECT_TRUE(Contains(m.out, "\"matrix_basis\":\"(x, y)\",\"matrices\":[[[\"1\",\"0\"],[\"0\",\"1\"]]")) << m.out;
}

TEST(CliCharacters, MatricesPerOperation) {
  const ProcessResult r = Cli({"characters", "3m", "--matrices"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "matrices of E on (x, y), rows separated by /:\n")) << r.out;
  EXPECT_TRUE(Contains(r.out, "3+ [001]  [001]=>H3+     -1/2 -sqrt(3)/2 / sqrt(3)/2 -1/2\n")) << r.out;
}

TEST(CliCharacters, CoRepresentationsOfMagneticGroups) {
  const ProcessResult r = Cli({"characters", "4'"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "co-representations from the representations of H, point group 112 (Schoenflies C2), order 2");
  const std::vector<std::string> expected = {
      "     E  C2  type  dimension",
      "  A  1   1     a          1",
      "  B  2  -2     b          2",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.begin() + 11), expected) << r.out;
  const ProcessResult grey = Cli({"characters", "-31'", "--json"});
  EXPECT_TRUE(Contains(grey.out, "{\"label\":\"Eg\",\"type\":\"c\",\"dimension\":2,\"characters\":[2,-1,-1,2,-1,-1],"
                                 "\"from\":[\"1Eg\",\"2Eg\"]}"))
      << grey.out;
}

TEST(CliProduct, DecomposesProductsAndSquares) {
  if (!LocaleEnvironment("C.UTF-8")) GTEST_SKIP() << "no UTF-8 code page in this run (a Windows one)";
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> lines;
  } cases[] = {
      {{"product", "D4h", "Eg", "Eu"}, {"Eg × Eu = A1u + A2u + B1u + B2u"}},
      {{"product", "4/mmm", "eg", "EG"},
       {"Eg × Eg = A1g + A2g + B1g + B2g", "[Eg²] = A1g + B1g + B2g   (symmetric square)",
        "{Eg²} = A2g   (antisymmetric square)"}},
      {{"product", "m-3m", "T1u", "T2u"}, {"T1u × T2u = A2g + Eg + T1g + T2g"}},
      {{"product", "3", "1E", "1E"}, {"1E × 1E = 2E", "[1E²] = 2E   (symmetric square)", "{1E²} = 0   (antisymmetric square)"}},
      {{"product", "-6m2", "E\"", "A2'"}, {"E'' × A2' = E''"}},
      {{"product", "[001]=>4+", "[100]=>2+", "E", "E"},
       {"E × E = A1 + A2 + B1 + B2", "[E²] = A1 + B1 + B2   (symmetric square)", "{E²} = A2   (antisymmetric square)"}},
  };
  for (const auto& c : cases) {
    const ProcessResult r = Cli(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 2u);
    lines.erase(lines.begin(), lines.begin() + 2);  // the group
    EXPECT_EQ(lines, c.lines) << r.out;
  }
  // A group named by its Schoenflies symbol is said so once.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"product", "D4h", "Eg", "Eu"}, {"characters", "D4h"}, {"decompose", "elastic", "D4h"}}) {
    const auto lines = Lines(Cli(args).out);
    const auto heading = std::find(lines.begin(), lines.end(), "Schoenflies D4h: point group 4/mmm, order 16");
    ASSERT_NE(heading, lines.end()) << args[0];
    EXPECT_EQ(*std::next(heading), "tetragonal axes, Cartesian x, y, z along a, b, c") << args[0];
  }
  const ProcessResult json = Cli({"product", "4/mmm", "Eg", "Eg", "--json"});
  EXPECT_TRUE(Contains(json.out, "\"terms\":[{\"irrep\":\"A1g\",\"multiplicity\":1},")) << json.out;
  EXPECT_TRUE(Contains(json.out, "\"antisymmetric_square\":[{\"irrep\":\"A2g\",\"multiplicity\":1}]")) << json.out;
  // A complex symmetric square beside a real antisymmetric one, each with its own labels.
  const ProcessResult complex = Cli({"product", "3", "1E", "1E", "--json"});
  EXPECT_TRUE(Contains(complex.out, "\"symmetric_square\":[{\"irrep\":\"2E\",\"multiplicity\":1}]")) << complex.out;
  EXPECT_TRUE(Contains(complex.out, "\"antisymmetric_square\":[]")) << complex.out;
}

TEST(CliDecompose, ElasticTensorOfTheCube) {
  const ProcessResult r = Cli({"decompose", "elastic", "m-3m"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> expected = {
      "elastic tensor c (elastic stiffness), Jahn symbol [[V2]2]: rank 4, polar, c_ijkl = c_jikl = c_ijlk = c_klij",
      "point group m-3m, order 48",
      "Schoenflies Oh; cubic axes, Cartesian x, y, z along a, b, c",
      "21 components = 3 A1g + 3 Eg + T1g + 3 T2g",
      "invariants: 3, the multiplicity of A1g",
      "the tensor command finds 3 independent components",
      "",
      "matrix notation c_LM, L, M = 1 2 3 4 5 6 for the index pairs 11 22 33 23 31 12;",
      "each entry is the tensor component itself (c44 = c_2323), with no factors, as in Nye, ch. VIII; IEEE Std 176.",
      "",
      "combinations of the components that transform as each representation; the partners in brackets",
      "transform as the matrices that characters --matrices prints (each name stands for its entry",
      "once, however many orders of its indices the component has):",
      "  A1g  c11 + c22 + c33",
      "       c12 + c13 + c23",
      "       c44 + c55 + c66",
      "  Eg   (c11 + c22 - 2 c33, sqrt(3) (c22 - c11))",
      "       (2 c12 - c13 - c23, sqrt(3) (c23 - c13))",
      "       (c44 + c55 - 2 c66, sqrt(3) (c55 - c44))",
      "  T1g  (c24 - c34, c35 - c15, c16 - c26)",
      "  T2g  (c14, c25, c36)",
      "       (c24 + c34, c15 + c35, c16 + c26)",
      "       (c56, c46, c45)",
  };
  EXPECT_EQ(Lines(r.out), expected) << r.out;
  const ProcessResult json = Cli({"decompose", "pyroelectric", "C6v", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_TRUE(Contains(json.out, "\"components\":3,\"invariants\":1,\"invariant_irrep\":\"A1\",\"free\":1,\"terms\":[{\"irrep\":\"A1\","
                                 "\"multiplicity\":1,\"dimension\":1,\"combinations\":[[\"p3\"]]},{\"irrep\":\"E1\","
                                 "\"multiplicity\":1,\"dimension\":2,\"combinations\":[[\"p1\",\"p2\"]]}]}"))
      << json.out;
}

TEST(CliDecompose, TablesNotationAndMagneticGroups) {
  // The names of the tensor command, in the tables' notation: d26 = 2 d_212.
  const ProcessResult d = Cli({"decompose", "piezoelectric", "6mm"});
  ASSERT_EQ(d.status, 0) << d.err;
  // B1 is even under σv, the mirror x -> -x (x along a): d16 = d_112, d21 and
  // d22 hold x twice or not at all, d11 three times.
  EXPECT_TRUE(Contains(d.out, "\n  B1  d16 + d21 - d22\n  B2  d11 - d12 - d26\n")) << d.out;
  const ProcessResult plain = Cli({"decompose", "piezoelectric", "6mm", "--notation", "components"});
  EXPECT_TRUE(Contains(plain.out, "\n  B2  d11 - d12 - 2 d26\n")) << plain.out;
  // A time-odd type in a black-and-white group: counted by the representation
  // of G that is -1 on the primed operations; in a grey group, none.
  const ProcessResult m = Cli({"decompose", "magnetoelectric", "4'/m'm'm"});
  ASSERT_EQ(m.status, 0) << m.err;
  const auto lines = Lines(m.out);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[3], "over G, point group 4/mmm (Schoenflies D4h):");
  EXPECT_EQ(lines[4], "9 components = 2 A1u + A2u + B1u + B2u + 2 Eu");
  EXPECT_EQ(lines[5], "invariants: 1, the multiplicity of B1u, -1 on the operations with time reversal (a time-odd type)");
  EXPECT_EQ(lines[6], "the tensor command finds 1 independent component");
  const ProcessResult grey = Cli({"decompose", "magnetization", "m-3m1'"});
  EXPECT_TRUE(Contains(grey.out, "invariants: 0: time reversal alone turns a time-odd tensor around\n")) << grey.out;
  // A starred pair: the full conductivity of a ferromagnet magnetized along z
  // (sigma11 = sigma22, sigma33, sigma12 = -sigma21), no single representation.
  const ProcessResult sigma = Cli({"decompose", "conductivity", "4/mm'm'", "--json"});
  ASSERT_EQ(sigma.status, 0) << sigma.err;
  EXPECT_TRUE(Contains(sigma.out, "\"invariants\":3,\"invariant_irrep\":null,\"free\":3,")) << sigma.out;
  const ProcessResult seebeck = Cli({"decompose", "seebeck", "4/mm'm'"});
  EXPECT_TRUE(Contains(seebeck.out, "invariants: 3, those of the operations without time reversal (the star of V2*)\n"))
      << seebeck.out;
}

TEST(CliRepresentations, RefusesWhatItCannotRead) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"product", "4/mmm", "Eg", "T2"},
       "\"T2\" is no representation of point group 4/mmm; its labels are A1g A2g B1g B2g Eg A1u A2u B1u B2u Eu.\n"},
      {{"product", "4/mmm", "Eg"}, "ombrivax-cli: missing argument\nusage: ombrivax-cli product GROUP... R1 R2 [--json]\n"},
      {{"characters"}, "ombrivax-cli: missing argument\nusage: ombrivax-cli characters GROUP... [--json] [--matrices]\n"},
      {{"characters", "4/mmm", "--bogus"}, "ombrivax-cli: unknown option '--bogus'\nusage: ombrivax-cli characters GROUP... [--json] [--matrices]\n"},
  };
  for (const auto& c : cases) {
    const std::string err = ErrorOf(Cli(c.args));
    EXPECT_EQ(err, c.error);
  }
  const ProcessResult magnetic = Cli({"product", "4'/m'm'm", "E", "E"});
  EXPECT_EQ(magnetic.status, 2);
  EXPECT_TRUE(Contains(magnetic.err, "co-representations")) << magnetic.err;
  EXPECT_TRUE(Contains(magnetic.err, "name its family's G, 4/mmm")) << magnetic.err;
  const ProcessResult limit = Cli({"characters", "Cinfv"});
  EXPECT_EQ(limit.status, 2);
  EXPECT_TRUE(Contains(limit.err, "limit group")) << limit.err;
  const ProcessResult r = Cli({"characters", "Q7"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err, "");
  const ProcessResult type = Cli({"decompose", "stiffness", "m-3m"});
  EXPECT_EQ(type.status, 2);
  EXPECT_TRUE(Contains(type.err, "is not a tensor type")) << type.err;
  const ProcessResult limit_decompose = Cli({"decompose", "elastic", "Dinfh"});
  EXPECT_EQ(limit_decompose.status, 2);
  EXPECT_TRUE(Contains(limit_decompose.err, "limit group")) << limit_decompose.err;
  for (const char* command : {"characters", "product", "decompose"}) {
    const ProcessResult help = Cli({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(Contains(help.out, std::string("usage: ombrivax-cli ") + command)) << help.out;
  }
}

// The settings of C2v as the guide's table of conventions (docs/representations.md) states them: B1
// is the coordinate in the plane of sigma_v across the 2-fold axis, found
// here from the classes the table prints (the axis of C2, the normal of
// sigma_v), so every setting follows the one rule.
TEST(CliCharacters, TheSettingsOfMm2NameB1AsTheGuideSays) {
  const struct {
    const char* group;
    const char* b1;  // guide: mm2 x, 2mm y, m2m x
    const char* b2;  // guide: mm2 y, 2mm z, m2m z
  } cases[] = {{"mm2", "x", "y"}, {"2mm", "y", "z"}, {"m2m", "x", "z"}};
  const auto coordinate = [](const std::string& direction) {
    return direction == "[100]" ? std::string("x") : direction == "[010]" ? std::string("y") : std::string("z");
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    const ProcessResult r = Cli({"characters", c.group});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string axis, normal, b1, b2;
    for (const std::string& line : Lines(r.out)) {
      if (line.starts_with("  C2   2 ")) axis = coordinate(line.substr(9, 5));
      // The mirror's label is σv, or spelled in ASCII where the code page lacks σ.
      if (const std::size_t m = line.find("   m ["); m != std::string::npos && m < 8) normal = coordinate(line.substr(m + 5, 5));
      if (line.starts_with("  B1 ")) b1 = line.substr(line.find_first_of("xyz", 4), 1);
      if (line.starts_with("  B2 ")) b2 = line.substr(line.find_first_of("xyz", 4), 1);
    }
    const std::string in_plane = std::string("xyz").erase(std::string("xyz").find(axis), 1);
    const std::string expected_b1 = in_plane.substr(in_plane.find(normal) == 0 ? 1 : 0, 1);
    EXPECT_EQ(b1, expected_b1) << r.out;
    EXPECT_EQ(b1, c.b1);
    EXPECT_EQ(b2, c.b2);
  }
}
