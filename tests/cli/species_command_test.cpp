#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"

using ombrivax::test::Cli;
using ombrivax::test::Contains;
using ombrivax::test::ErrorOf;
using ombrivax::test::Lines;
using ombrivax::test::ProcessResult;

namespace {


// The lines from the one that starts with `head` to the next empty one.
std::vector<std::string> Section(const std::string& text, const std::string& head) {
  std::vector<std::string> section;
  bool in = false;
  for (const std::string& line : Lines(text)) {
    if (line.starts_with(head)) in = true;
    if (in && line.empty()) break;
    if (in) section.push_back(line);
  }
  return section;
}

}  // namespace

TEST(CliSpecies, BariumTitanateReport) {
  const ProcessResult r = Cli({"species", "m-3m", "4mm"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "species m-3m > 4mm (Aizu's m-3mF4mm)");
  EXPECT_TRUE(Contains(lines[2], "F: 4[001] m[100] m[110], of class 4mm, order 8 (the setting 4mm)"));
  EXPECT_TRUE(Contains(r.out, "domain states: n = |G| / |F| = 48 / 8 = 6;"));
  EXPECT_TRUE(Contains(r.out, "\n  1  4[001] m[100] m[110]  1, m [100], m [010], 2 [001], 4+ [001], 4- [001], m [110], m [1-10]\n"));
  EXPECT_TRUE(Contains(r.out, "\n  5  4[100] m[001] m[011]  "));
  EXPECT_TRUE(Contains(r.out, "ferroelectric: 6 (the 6 domain states have 6 different spontaneous polarizations): "
                              "fully ferroelectric\n"));
  EXPECT_TRUE(Contains(r.out, "ferroelastic: 3 (the 6 domain states have 3 different spontaneous strains): "
                              "partially ferroelastic\n"));
  const std::vector<std::string> strain = {
      "strain u (rank 2, polar, u_ij = u_ji)",
      // The cubic strain has u11 = u33: the spontaneous part is their difference.
      "  independent components: 1 in G, 2 in F (u11, u33); spontaneous (zero wherever G's symmetry holds):",
      "    u33 - u11",
      "  3 different among the 6 domain states; components in the Cartesian axes of G, written in the free",
      "    components of domain state 1:",
      "    states   1,2   3,4   5,6",
      "    u11      u11   u11   u33",
      "    u22      u11   u33   u11",
      "    u33      u33   u11   u11",
  };
  EXPECT_EQ(Section(r.out, "strain u"), strain) << r.out;
  const auto polarization = Section(r.out, "polarization P");
  ASSERT_EQ(polarization.size(), 8u) << r.out;
  EXPECT_EQ(polarization[4], "    states    1     2     3    4    5     6");
  EXPECT_EQ(polarization[7], "    P3       P3   -P3     0    0    0     0");
  EXPECT_TRUE(Contains(r.out, "holds): c13 - c12, c33 - c11, c66 - c44\n"));  // cubic: c13 = c12, c33 = c11, c66 = c44
  EXPECT_TRUE(Contains(r.out, "holds): d15, d31, d33\n"));  // m-3m allows no d
  EXPECT_TRUE(Contains(r.out, "primary order parameter only of transitions that keep the\n  translations"));
  // The order parameter: T1u, the polarization itself.
  const std::vector<std::string> order = {
      "  T1u (dimension 3, eta = (eta1, eta2, eta3) in the basis (x, y, z)): F is the stabilizer of eta = c",
      "    (0, 0, 1) with c not 0",
      "    in the domain states, eta = c times: 1 (0, 0, 1); 2 (0, 0, -1); 3 (0, -1, 0); 4 (0, 1, 0);",
      "      5 (1, 0, 0); 6 (-1, 0, 0)",
      "    couplings, the invariants of G of lowest degree in eta and linear in P or in u:",
      "      polarization, degree 1: eta1 P1 + eta2 P2 + eta3 P3",
      "      strain, degree 2: eta1^2 u11 + eta2^2 u22 + eta3^2 u33",
      "                        eta1^2 u22 + eta1^2 u33 + eta2^2 u11 + eta2^2 u33 + eta3^2 u11 + eta3^2 u22",
      "                        eta1 eta2 u12 + eta1 eta3 u13 + eta2 eta3 u23",
      "    Landau condition: [T1u^3] does not contain A1g: no invariant of degree 3 in eta, so symmetry",
      "      allows a continuous transition",
  };
  const auto section = Section(r.out, "  T1u (dimension 3");
  EXPECT_EQ(section, order) << r.out;
  EXPECT_TRUE(Contains(r.out, "correlation (each representation of G restricted to F): A1g -> A1; A2g -> B1; Eg -> A1 + B1;\n"
                              "  T1g -> A2 + E; T2g -> B2 + E; A1u -> A2; A2u -> B2; Eu -> A2 + B2; T1u -> A1 + E; T2u -> B1 + E\n"))
      << r.out;
}

TEST(CliSpecies, OrderParameterReducibleAndFirstOrder) {
  const ProcessResult reducible = Cli({"species", "222", "1", "--tensor", "strain"});
  ASSERT_EQ(reducible.status, 0) << reducible.err;
  EXPECT_TRUE(Contains(reducible.out, "  reducible: no single one has F as the stabilizer of a vector; F is the stabilizer of a general\n"
                                      "    vector of B1 + B2, whose stabilizers meet in F."))
      << reducible.out;
  const ProcessResult eg = Cli({"species", "m-3m", "4/mmm", "--tensor", "strain"});
  ASSERT_EQ(eg.status, 0) << eg.err;
  EXPECT_TRUE(Contains(eg.out, "in the domain states, eta = c times: 1 (1, 0); 2 (-1/2, -sqrt(3)/2); 3 (-1/2, sqrt(3)/2)\n"))
      << eg.out;
  EXPECT_TRUE(Contains(eg.out, "      polarization, none: F allows none, so it couples at no degree\n"));
  EXPECT_TRUE(Contains(eg.out, "Landau condition: [Eg^3] contains A1g: the invariant eta1^3 - 3 eta1 eta2^2 of degree 3"))
      << eg.out;
}

TEST(CliSpecies, HandCheckedSpecies) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> lines;
  } cases[] = {
      {{"m-3m", "3m"},
       {"F: 3[111] m[1-10], of class 3m, order 6 (the one class of subgroups of class 3m);",
        "ferroelectric: 8 (the 8 domain states have 8 different spontaneous polarizations): fully ferroelectric",
        "ferroelastic: 4 (the 8 domain states have 4 different spontaneous strains): partially ferroelastic"}},
      // A symbol of several classes takes the setting it names with --first.
      {{"4/mmm", "mmm", "--first"},
       {"ferroelectric: 0 (F allows no polarization): non-ferroelectric",
        "ferroelastic: 2 (the 2 domain states have 2 different spontaneous strains): fully ferroelastic",
        "note: G has other classes of subgroups of class mmm, which no.N or the oriented symbol name:"}},
      {{"6/mmm", "mmm"},
       {"F: m[100] m[120] m[001], of class mmm, order 8",
        "ferroelectric: 0 (F allows no polarization): non-ferroelectric",
        "ferroelastic: 3 (the 3 domain states have 3 different spontaneous strains): fully ferroelastic"}},
      {{"-43m", "222"},
       {"ferroelectric: 0 (F allows no polarization): non-ferroelectric",
        "ferroelastic: 6 (the 6 domain states have 6 different spontaneous strains): fully ferroelastic"}},
      {{"4mm", "mm2", "--first"},
       {"ferroelectric: 1 (the 2 domain states have the same polarization, one G allows: no spontaneous polarization): "
        "non-ferroelectric"}},
      {{"m-3m", "no.23"}, {"F: 2[110] m[1-10] m[001], of class mm2, order 4 (named by its class number, not as a space group);"}},
      // A class number in any case and spacing; never space group 2 (F = -1).
      {{"m-3m", "No.2"}, {"F: m[001] -3[111], of class m-3, order 24 (named by its class number"}},
      {{"m-3m", "no.", "2"}, {"F: m[001] -3[111], of class m-3, order 24 (named by its class number"}},
      {{"m-3m", "# 2"}, {"F: m[001] -3[111], of class m-3, order 24 (named by its class number"}},
      {{"m-3m", "[001]=>4+", "[100]=>2-(m)"}, {"(generated by the keys);"}},
      {{"[001]=>4+,[100]=>2+,[000]=>1-", "mmm", "--first"}, {"G: point group 4/mmm (generated by the keys), order 16"}},
      {{"6/mmm", "2[100] m[120]"}, {"F: 2[100] m[120] m[001], of class mm2, order 4 (the oriented symbol);"}},
      {{"Oh", "C3v"}, {"(Schoenflies C3v: the one class of subgroups of class 3m);", "G: Schoenflies Oh: point group m-3m"}},
      {{"4/mmm", "2mm", "--first"}, {"F: 2[100] m[010] m[001], of class mm2, order 4 (the setting 2mm, 2-fold axis along a);"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"species"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult r = Cli(args);
    ASSERT_EQ(r.status, 0) << c.args[0] << " " << c.args[1] << ": " << r.err;
    for (const std::string& line : c.lines) EXPECT_TRUE(Contains(r.out, line)) << line << "\n" << r.out;
  }
}

TEST(CliSpecies, TensorsChosenByType) {
  const ProcessResult r = Cli({"species", "6/mmm", "mmm", "--tensor", "elastic", "--tensor", "rank=1,axial"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(Contains(r.out, "polarization P ("));
  EXPECT_FALSE(Contains(r.out, "strain u ("));
  EXPECT_TRUE(Contains(r.out, "\nelastic c (rank 4"));
  EXPECT_TRUE(Contains(r.out, "\nrank=1,axial T (rank 1, axial)\n  independent components: 0 in G, 0 in F;"));
  EXPECT_TRUE(Contains(r.out, "  zero in every domain state\n"));
  // Hexagonal axes: the states turned by 60 degrees carry sqrt(3).
  EXPECT_TRUE(Contains(r.out, "sqrt(3)"));
}

TEST(CliSpecies, ListsTheSpeciesOfAizu) {
  const ProcessResult r = Cli({"species", "--list"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  std::size_t rows = 0;
  for (const std::string& line : lines)
    if (line.size() > 6 && line[5] >= '0' && line[5] <= '9' && line.find('F') != std::string::npos) ++rows;
  EXPECT_EQ(rows, 212u);
  EXPECT_TRUE(Contains(r.out, "   51  4/mmmF4mm   4[001] m[100] m[110]     2   2   1  fully          non           A2u\n"));
  EXPECT_TRUE(Contains(r.out, "  4/mmmFmmm   m[100] m[010] m[001]     2   0   2  non            fully         B1g"
                              "        m[110] m[1-10] m[001]\n"));
  EXPECT_TRUE(Contains(r.out, "  mmmF1       1                        8   8   4  fully          partially     reducible\n"));
  EXPECT_TRUE(Contains(r.out, "212 species (247 classes of subgroups conjugate under G): 88 fully and 31 partially "
                              "ferroelectric,\n  94 fully and 61 partially ferroelastic\n"));

  const ProcessResult json = Cli({"species", "--list", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json list = nlohmann::json::parse(json.out);
  ASSERT_TRUE(list.is_array());
  EXPECT_EQ(list.size(), 212u);
  std::size_t fully_electric = 0, fully_elastic = 0;
  for (const auto& s : list) {
    for (const char* key : {"G", "F", "n", "ferroelectric", "ferroelastic"}) ASSERT_TRUE(s.contains(key)) << s;
    const std::size_t n = s["n"], e = s["ferroelectric"], a = s["ferroelastic"];
    fully_electric += e == n;
    fully_elastic += a == n;
    if (s["G"] == "m-3m" && s["F"] == "4mm") {
      EXPECT_EQ(n, 6u);
      EXPECT_EQ(e, 6u);
      EXPECT_EQ(a, 3u);
      EXPECT_EQ(s["ferroelastic_degree"], "partial");
      EXPECT_EQ(s["active"], nlohmann::json::array({"T1u"}));
    }
  }
  EXPECT_EQ(fully_electric, 88u);
  EXPECT_EQ(fully_elastic, 94u);
}

TEST(CliSpecies, JsonReport) {
  const ProcessResult r = Cli({"species", "m-3m", "3m", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["G"], "m-3m");
  EXPECT_EQ(j["F"], "3m");
  EXPECT_EQ(j["orientation"], "3[111] m[1-10]");
  EXPECT_EQ(j["n"], 8);
  EXPECT_EQ(j["ferroelectric"], 8);
  EXPECT_EQ(j["ferroelastic"], 4);
  ASSERT_EQ(j["states"].size(), 8u);
  EXPECT_EQ(j["states"][0]["operations"].size(), 6u);
  EXPECT_EQ(j["states"][0]["operations"][0]["key"], "[000]=>1+");
  ASSERT_EQ(j["tensors"].size(), 5u);
  const auto& p = j["tensors"][0];
  EXPECT_EQ(p["type"], "polarization");
  EXPECT_EQ(p["spontaneous"], nlohmann::json::array({"P1"}));
  EXPECT_EQ(p["distinct"], 8);
  // State 1: P1 = P2 = P3 (along [111]), each the free component itself.
  ASSERT_EQ(p["states"][0]["components"].size(), 3u);
  EXPECT_EQ(p["states"][0]["components"][2]["terms"][0]["coefficient"], "1");
  EXPECT_TRUE(Contains(j["note"], "keep the translations"));
  const auto& active = j["order_parameter"]["active"];
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0]["representation"], "T1u");
  EXPECT_EQ(active[0]["fixed"], nlohmann::json::array({nlohmann::json::array({"1", "1", "1"})}));
  EXPECT_EQ(active[0]["states"].size(), 8u);
  EXPECT_EQ(active[0]["couplings"][0]["degree"], 1);
  EXPECT_EQ(active[0]["continuous_allowed"], true);
  EXPECT_EQ(j["correlation"][0]["G"], "A1g");
  EXPECT_EQ(j["correlation"][0]["F"], "A1");
}

TEST(CliSpecies, MagneticDescentOfIron) {
  // Iron below its Curie point: m-3m1' > 4/mm'm', the moment along one of
  // the 6 directions <100> (figures checked in the library's tests).
  const ProcessResult r = Cli({"species", "m-3m1'", "4/mm'm'"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "magnetic species m-3m1' > 4/mm'm' (Aizu's m-3m1'F4/mm'm')");
  EXPECT_TRUE(Contains(lines[2], "F: 4/m[001] m'[100] m'[110], of type 4/mm'm', order 16 (the setting 4/mm'm')"));
  EXPECT_TRUE(Contains(r.out, "domain states: n = |G| / |F| = 96 / 16 = 6;"));
  // State 2 is state 1 under time reversal, the moment reversed.
  EXPECT_TRUE(Contains(r.out, "\n  2  4/m[001] m'[100] m'[110]  2 [100], m [100], "));
  EXPECT_TRUE(Contains(r.out, " 1', -1', 2' [001], m' [001],"));
  EXPECT_TRUE(Contains(r.out, "ferromagnetic: 6 (the 6 domain states have 6 different spontaneous magnetizations): "
                              "fully ferromagnetic\n"));
  EXPECT_TRUE(Contains(r.out, "ferroelectric: 0 (F allows no polarization): non-ferroelectric\n"));
  EXPECT_TRUE(Contains(r.out, "ferroelastic: 3 (the 6 domain states have 3 different spontaneous strains): "
                              "partially ferroelastic\n"));
  const std::vector<std::string> magnetization = {
      "magnetization M (rank 1, axial, time-odd)",
      "  independent components: 0 in G, 1 in F (M3); spontaneous (zero wherever G's symmetry holds): M3",
      "  6 different among the 6 domain states; components in the Cartesian axes of G, written in the free",
      "    components of domain state 1:",
      "    states    1     2     3    4    5     6",
      "    M1        0     0     0    0   M3   -M3",
      "    M2        0     0   -M3   M3    0     0",
      "    M3       M3   -M3     0    0    0     0",
  };
  EXPECT_EQ(Section(r.out, "magnetization M"), magnetization) << r.out;
  // The order parameter: the time-odd T1g, coupled linearly to M.
  EXPECT_TRUE(Contains(r.out, "order parameter: the physically irreducible co-representation of G1'"));
  EXPECT_TRUE(Contains(r.out, "\n  mT1g: the co-representation T1g (type a) of G1', odd under time reversal, of dimension 3"));
  EXPECT_TRUE(Contains(r.out, "      magnetization, degree 1: "));
  EXPECT_TRUE(Contains(r.out, "not given: the correlation"));

  const ProcessResult json = Cli({"species", "m-3m1'", "4/mm'm'", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["G"], "m-3m1'");
  EXPECT_EQ(j["F"], "4/mm'm'");
  EXPECT_EQ(j["magnetic"], true);
  EXPECT_EQ(j["n"], 6);
  EXPECT_EQ(j["ferromagnetic"], 6);
  EXPECT_EQ(j["ferroelectric"], 0);
  EXPECT_EQ(j["ferroelastic"], 3);
  EXPECT_EQ(j["ferromagnetic_degree"], "full");
  EXPECT_EQ(j["ferroelastic_degree"], "partial");
  ASSERT_EQ(j["states"].size(), 6u);
  EXPECT_EQ(j["states"][1]["operations"].size(), 16u);
  EXPECT_EQ(j["states"][2]["group"], "4/m[010] m'[001] m'[101]");
  ASSERT_EQ(j["order_parameter"]["active"].size(), 1u);
  EXPECT_EQ(j["order_parameter"]["active"][0]["representation"], "mT1g");
  EXPECT_EQ(j["order_parameter"]["active"][0]["time_odd"], true);
  EXPECT_EQ(j["order_parameter"]["active"][0]["couplings"][0]["quantity"], "magnetization");
  EXPECT_EQ(j["order_parameter"]["active"][0]["couplings"][0]["degree"], 1);
  EXPECT_TRUE(Contains(j["not_given"], "correlation"));
  EXPECT_FALSE(j.contains("domain_pairs"));
  ASSERT_EQ(j["tensors"].size(), 5u);
  EXPECT_EQ(j["tensors"][0]["type"], "magnetization");
  EXPECT_EQ(j["tensors"][0]["spontaneous"], nlohmann::json::array({"M3"}));
  EXPECT_EQ(j["tensors"][0]["distinct"], 6);
  EXPECT_EQ(j["tensors"][4]["type"], "piezomagnetic");

  // --tensor picks the tensors as for an ordinary descent.
  const ProcessResult picked = Cli({"species", "-3m1'", "-3'm'", "--tensor", "magnetoelectric", "--json"});
  ASSERT_EQ(picked.status, 0) << picked.err;
  const nlohmann::json k = nlohmann::json::parse(picked.out);
  EXPECT_EQ(k["n"], 2);
  EXPECT_EQ(k["ferromagnetic"], 0);
  ASSERT_EQ(k["tensors"].size(), 1u);
  EXPECT_EQ(k["tensors"][0]["spontaneous"], nlohmann::json::array({"alpha11", "alpha33"}));
  EXPECT_EQ(k["tensors"][0]["distinct"], 2);
}

TEST(CliSpecies, DomainPairsOfBariumTitanate) {
  // m-3m > 4mm (the library's tests derive these again): 15 pairs, the 90
  // degree ones with two W walls of the {110} kind, one neutral.
  const ProcessResult r = Cli({"species", "m-3m", "4mm", "--pairs", "--tensor", "strain"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "domain pairs: 15 unordered pairs {Si, Sj} in 2 classes of pairs equivalent under G;"));
  const std::vector<std::string> pairs = Section(r.out, "  {S1, S2}");
  ASSERT_GE(pairs.size(), 6u) << r.out;
  // The degree sign is written in the code page (one byte on Windows' Western one).
  EXPECT_TRUE(pairs[0].starts_with("  {S1, S2}: 3 pairs, transposable, polarizations at 180")) << pairs[0];
  EXPECT_TRUE(Contains(r.out, "    walls: any orientation\n    neutral: the walls that contain [001]\n"));
  EXPECT_TRUE(Contains(r.out, "  {S1, S3}: 12 pairs, transposable, polarizations at 90"));
  EXPECT_TRUE(Contains(r.out, "    differ in: polarization, strain (ferroelectric, ferroelastic)\n"));
  EXPECT_TRUE(Contains(r.out, "    walls: W (011), W (01-1)\n"));
  // Without --pairs the report is as it was.
  EXPECT_FALSE(Contains(Cli({"species", "m-3m", "4mm"}).out, "domain pairs"));

  const ProcessResult json = Cli({"species", "m-3m", "3m", "--pairs", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  ASSERT_EQ(j["domain_pairs"].size(), 3u);
  std::size_t total = 0;
  for (const auto& c : j["domain_pairs"]) {
    for (const char* key : {"representative", "pairs", "transposable", "ferroelastic", "ferroelectric", "distinct",
                            "twin_law", "walls", "neutral"})
      ASSERT_TRUE(c.contains(key)) << key;
    total += c["pairs"].get<std::size_t>();
    EXPECT_EQ(c["representative"][0], 1);
    if (c["walls"]["any"] == true) continue;
    EXPECT_EQ(c["walls"]["w"].size(), 2u);
    EXPECT_EQ(c["neutral"].size(), 1u);
  }
  EXPECT_EQ(total, 28u);

  // Magnetic: chromia's two antiferromagnetic domains, a secondary ferroic.
  const ProcessResult cr = Cli({"species", "-3m1'", "-3'm'", "--pairs"});
  ASSERT_EQ(cr.status, 0) << cr.err;
  // The twin law is represented by a mirror of the coset rather than its -1 or 1'.
  EXPECT_TRUE(Contains(cr.out, "    twin law: m [100]; "));
  EXPECT_TRUE(Contains(cr.out, "(ferromagnetoelectric)"));
  EXPECT_TRUE(Contains(cr.out, "  secondary ferroic: no pair differs in polarization, magnetization or strain;"));
  EXPECT_TRUE(Contains(cr.out, "a ferromagnetoelectric species (Aizu 1973; Newnham 1974)"));

  // A non-polar pair whose walls are two S walls (4/m > 2/m, 6/m > 2/m):
  // every wall is neutral, as for the other non-polar species.
  for (const char* g : {"4/m", "6/m"}) {
    const ProcessResult t = Cli({"species", g, "2/m", "--pairs"});
    ASSERT_EQ(t.status, 0) << t.err;
    EXPECT_TRUE(Contains(t.out, "    neutral: every wall\n")) << t.out;
    const ProcessResult pairs_json = Cli({"species", g, "2/m", "--pairs", "--json"});
    ASSERT_EQ(pairs_json.status, 0) << pairs_json.err;
    const nlohmann::json classes = nlohmann::json::parse(pairs_json.out)["domain_pairs"];
    ASSERT_FALSE(classes.empty()) << g;
    for (const nlohmann::json& c : classes) EXPECT_EQ(c["neutral"], c["walls"]["s"]) << g;
  }
  // Iron's 90-degree pairs: the walls (01-1) and (011), only the first
  // magnetically neutral (dM = (0, -1, -1)).
  const ProcessResult fe = Cli({"species", "m-3m1'", "4/mm'm'", "--pairs"});
  ASSERT_EQ(fe.status, 0) << fe.err;
  // The degree sign is written in the code page (a Windows run's is not UTF-8).
  EXPECT_TRUE(Contains(fe.out, "  {S1, S3}: 12 pairs, transposable, magnetizations at 90")) << fe.out;
  EXPECT_TRUE(Contains(fe.out, "    walls: W (01-1), W (011)\n    neutral: every wall\n    magnetically neutral: (01-1)\n"))
      << fe.out;
}

TEST(CliSpecies, ListWithDomainPairs) {
  const ProcessResult r = Cli({"species", "--list", "--pairs"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "pairs  walls"));
  const ProcessResult json = Cli({"species", "--list", "--pairs", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json list = nlohmann::json::parse(json.out);
  ASSERT_EQ(list.size(), 212u);
  for (const auto& s : list) {
    ASSERT_TRUE(s.contains("domain_pairs")) << s["species"];
    std::size_t total = 0;
    for (const auto& c : s["domain_pairs"]) total += c["pairs"].get<std::size_t>();
    const std::size_t n = s["n"];
    EXPECT_EQ(total, n * (n - 1) / 2) << s["species"];
  }
}

TEST(CliSubgroups, MagneticSubgroupsInClasses) {
  const ProcessResult r = Cli({"subgroups", "4/mmm1'", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  std::size_t total = 0;
  for (const auto& c : j["classes"]) total += c["conjugates"].size();
  EXPECT_EQ(total, j["subgroups"]);
  EXPECT_EQ(j["classes"][0]["type"], "4/mmm1'");
  EXPECT_EQ(j["classes"][0]["orientation"], "4/m[001] m[100] m[110] 1'");
  // The numbers name F in species.
  const std::size_t last = j["classes"].size();
  const ProcessResult f = Cli({"species", "4/mmm1'", "no." + std::to_string(last), "--json"});
  ASSERT_EQ(f.status, 0) << f.err;
  EXPECT_EQ(nlohmann::json::parse(f.out)["n"], 32);
}

TEST(CliSubgroups, ClassesAndTheLatticeOfMaximalSubgroups) {
  const ProcessResult r = Cli({"subgroups", "m-3m"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "98 subgroups (the group and 1 included) in 33 classes of subgroups conjugate under the group."));
  EXPECT_TRUE(Contains(r.out, "\n     1     48      1           1  m-3m   m[001] -3[111] m[110]   2, 3, 4, 5 (3), 6 (4)\n"));
  EXPECT_TRUE(Contains(r.out, "\n    23      4     12           6  mm2    2[110] m[1-10] m[001]   30, 31, 32\n"));
  EXPECT_TRUE(Contains(r.out, "\n    33      1     48           1  1      1                       -\n"));

  const ProcessResult json = Cli({"subgroups", "6/mmm", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  std::size_t total = 0;
  for (const auto& c : j["classes"]) total += c["conjugates"].size();
  EXPECT_EQ(total, j["subgroups"]);
  EXPECT_EQ(j["classes"][0]["class"], "6/mmm");
  EXPECT_EQ(j["classes"][0]["index"], 1);
}

TEST(CliSpecies, ErrorsSayWhatIsWrong) {
  // A build without the space-group database (the Windows one) reads "cubic"
  // as a space-group symbol it cannot look up.
  const bool space_groups = !Contains(Cli({"group", "Pm-3m"}).err, "not in this build");
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"species", "m-3m", "m-3m"}, "F is the whole of G: a descent G > F needs a proper subgroup F.\n"},
      {{"species", "m-3m", "12"}, "12 is no point-group symbol; to name a class of subgroups by its number"},
      {{"species", "m-3m", "no.40"}, "the classes are numbered 1 to 33"},
      {{"species", "m-3m", "6mm"}, "m-3m has no subgroup of class 6mm.\n"},
      {{"species", "m-3m", "4[110]"}, "point group m-3m has no operation 4 about [110] (4[110])\n"},
      {{"species", "4/mmm", "[111]=>3+"}, "the keys do not give a subgroup of 4/mmm"},
      {{"species", "m-3m"}, "ombrivax-cli: give G and F, or --list\n"},
      {{"species", "--list", "m-3m"}, "unexpected argument 'm-3m' with --list"},
      {{"species", "m-3m", "4mm", "--tensor", "tensile"}, "\"tensile\" is not a tensor type"},
      {{"species", "cubic", "4mm"},
       space_groups ? "\"cubic\" names no group the tool knows" : "\"cubic\" looks like a space group"},
      {{"species", "inf/mm", "mmm"}, "inf/mm is a limit group"},
      {{"species", "4/mmm", "Cinfv"}, "Cinfv is a limit group, with a continuous axis: F is a finite point group.\n"},
      {{"species", "4'/mmm'", "mmm"}, "a magnetic descent starts from a grey group G1'"},
      {{"species", "4/mm'm'", "m'm'm"}, "4/mm'm' is black-and-white: give 4/mmm1' as G.\n"},
      {{"species", "m-3m", "4/mm'm'"}, "only a magnetic descent has: give the grey group m-3m1' as G.\n"},
      {{"species", "m-3m", "[001]=>4+", "1'"}, "give the grey group m-3m1' as G.\n"},
      {{"species", "m-3m1'", "6/mm'm'"}, "m-3m1' has no magnetic subgroup of type 6/mm'm'\n"},
      {{"species", "m-3m1'", "m-3m1'"}, "F is the whole of G: a descent G > F needs a proper subgroup F.\n"},
      {{"species", "m-3m1'", "no.132"}, "the classes are numbered 1 to 131"},
      {{"subgroups"}, "missing argument"},
  };
  for (const auto& c : cases) {
    const std::string err = ErrorOf(Cli(c.args));
    SCOPED_TRACE(c.args.back());
    EXPECT_TRUE(Contains(err, c.message)) << err;
  }
  const ProcessResult help = Cli({"species", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Contains(help.out, "usage: ombrivax-cli species (G F... [--tensor TYPE]... [--first] | --list) [--pairs [--strain VALUES]] [--json]"));
}

// m-3m has three classes of subgroups of class mm2 (the 2-fold axis along a
// cube edge with mirrors on the cube faces or on the diagonal planes, or
// along a face diagonal, the orthorhombic phase of BaTiO3): the symbol alone
// lists them, with the numbers and orientations that the subgroups command
// gives them, and --first takes the setting mm2.
TEST(CliSpecies, AsksWhichClassASymbolOfSeveralMeans) {
  const std::string err = ErrorOf(Cli({"species", "m-3m", "mm2"}));
  EXPECT_TRUE(Contains(err, "m-3m has 3 classes of subgroups of class mm2, which \"mm2\" may mean: ")) << err;
  EXPECT_TRUE(Contains(err, "or give --first for no.22.\n")) << err;
  const ProcessResult subgroups = Cli({"subgroups", "m-3m", "--json"});
  ASSERT_EQ(subgroups.status, 0) << subgroups.err;
  int listed = 0;
  const auto classes = nlohmann::json::parse(subgroups.out)["classes"];
  for (const auto& c : classes)
    if (c["class"] == "mm2") {
      const std::string entry = "no." + std::to_string(c["number"].get<int>()) + " " + c["orientation"].get<std::string>();
      EXPECT_TRUE(Contains(err, entry)) << entry << "\n" << err;
      ++listed;
    }
  EXPECT_EQ(listed, 3);

  const ProcessResult first = Cli({"species", "m-3m", "mm2", "--first"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(Contains(first.out, "F: m[100] m[010] 2[001], of class mm2, order 4 (the setting mm2, 2-fold axis along c);"))
      << first.out;
  const ProcessResult diagonal = Cli({"species", "m-3m", "no.23"});
  ASSERT_EQ(diagonal.status, 0) << diagonal.err;
  EXPECT_TRUE(Contains(diagonal.out, "F: 2[110] m[1-10] m[001], of class mm2")) << diagonal.out;
  // One class: no question (4mm of m-3m), and no --first with --list.
  EXPECT_EQ(Cli({"species", "m-3m", "4mm"}).status, 0);
  EXPECT_TRUE(Contains(ErrorOf(Cli({"species", "--list", "--first"})), "--first goes with a descent G F, not with --list"));
}

// Where F allows no polarization, the text says it couples at no degree and
// the JSON gives null for that degree (a number where there is one).
TEST(CliSpecies, NoCouplingIsNullInJson) {
  const ProcessResult text = Cli({"species", "m-3m", "4/mmm"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(Contains(text.out, "      polarization, none: F allows none, so it couples at no degree\n")) << text.out;
  EXPECT_TRUE(Contains(text.out, "      strain, degree 1: ")) << text.out;
  const ProcessResult json = Cli({"species", "m-3m", "4/mmm", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto couplings = nlohmann::json::parse(json.out)["order_parameter"]["active"][0]["couplings"];
  EXPECT_EQ(couplings[0]["quantity"], "polarization");
  EXPECT_TRUE(couplings[0]["degree"].is_null()) << couplings;
  EXPECT_EQ(couplings[0]["invariants"].size(), 0u);
  EXPECT_EQ(couplings[1]["degree"], 1);
  // The same in a magnetic descent: iron's order parameter couples to M at
  // degree 1 and to no polarization.
  const ProcessResult magnetic = Cli({"species", "m-3m1'", "4/mm'm'", "--json"});
  ASSERT_EQ(magnetic.status, 0) << magnetic.err;
  const auto iron = nlohmann::json::parse(magnetic.out)["order_parameter"]["active"][0]["couplings"];
  EXPECT_EQ(iron[0]["quantity"], "magnetization");
  EXPECT_EQ(iron[0]["degree"], 1);
  EXPECT_EQ(iron[1]["quantity"], "polarization");
  EXPECT_TRUE(iron[1]["degree"].is_null()) << iron;
}

// The walls at given strains, worked by hand: 2/m > -1 has the W wall (010)
// and the S wall normal to (u12, 0, u23) = (3, 0, 4), and D's eigenvalues
// +-2 sqrt(u12^2 + u23^2) turn the states by 0.01 rad about (u23, 0, -u12);
// the 90° pairs of m-3m > 4/mmm at u33 - u11 = 0.01 meet on {110} walls
// turned by 0.01 rad about the axis the two walls share.
TEST(CliSpecies, WallsAtGivenStrains) {
  const ProcessResult r = Cli({"species", "2/m", "-1", "--pairs", "--strain", "u12=0.003,u23=0.004"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "  at the strain of S1 u11 = 0, u12 = 0.003, u13 = 0, u22 = 0, u23 = 0.004, u33 = 0 (dimensionless,")) << r.out;
  // The degree sign between them is written in the console's code page.
  EXPECT_TRUE(Contains(r.out, "    at the strain: normal to (0.6, 0, 0.8) (304), normal to (0, 1, 0) (010); Sj turned against S1 by\n"
                              "      0.572958")) << r.out;
  EXPECT_TRUE(Contains(r.out, " about (0.8, 0, -0.6), in opposite senses across the two walls\n")) << r.out;
  const ProcessResult j = Cli({"species", "m-3m", "4/mmm", "--pairs", "--strain", "u11=-0.005,u33=0.005", "--json"});
  ASSERT_EQ(j.status, 0) << j.err;
  const nlohmann::json json = nlohmann::json::parse(j.out);
  EXPECT_EQ(json["strain_values"], nlohmann::json({{"u11", -0.005}, {"u33", 0.005}}));
  const nlohmann::json& at = json["domain_pairs"][0]["at_strain"];
  EXPECT_NEAR(at["disorientation"].get<double>(), 0.57295779513082, 1e-9);
  EXPECT_EQ(at["walls"][0]["hkl"], nlohmann::json({0, 1, 1}));
  EXPECT_EQ(at["walls"][1]["hkl"], nlohmann::json({0, 1, -1}));
  EXPECT_EQ(at["disorientation_axis"], nlohmann::json({1, 0, 0}));
  // Without the pairs the values have nothing to act on.
  const ProcessResult u = Cli({"species", "m-3m", "4/mmm", "--strain", "u33=0.01"});
  EXPECT_EQ(u.status, 2);
  EXPECT_TRUE(Contains(u.err, "--strain gives the values at which the walls of the domain pairs are written out: give --pairs too")) << u.err;
}
