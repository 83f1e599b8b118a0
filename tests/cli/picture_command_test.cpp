// stereogram and surface run as processes: the picture on standard output
// and in each format by the extension, its named parts, and the mistakes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"
#include "tests/support/test_platform.hpp"

using ombrivax::test::Cli;
using ombrivax::test::CliWithInput;
using ombrivax::test::Contains;
using ombrivax::test::ErrorOf;
using ombrivax::test::Failure;
using ombrivax::test::ProcessResult;
using ombrivax::test::RunProcess;
using ombrivax::test::SystemText;
using ombrivax::test::TempDir;

namespace {

// Moves on by one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa". The exact form of the part matters to the callers: with a closing quote it matches one
// complete class attribute, while a part that stops at a space or before the quote matches every
// variant that starts that way.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Copper's stiffness, GPa.
const char kCopper[] = "c11 168.4 c12 121.4 c44 75.4";

// PDF and PNG are drawn by Cairo: a build without it (OMBRIVAX_CAIRO=OFF)
// refuses them with this message, and writes no file.
constexpr bool kCairo = OMBRIVAX_TEST_CAIRO;
const char kNoCairo[] = "PDF and PNG are not in this build: write the picture as SVG";

void ExpectNoCairo(const ProcessResult& r, const std::string& file) {
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Contains(r.err, kNoCairo)) << r.err;
  EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

}  // namespace

TEST(CliStereogram, WritesSvgToStandardOutputAndEachFormatByItsExtension) {
  // -43m, International Tables: 24 positions, three -4 axes, four 3-fold axes, six mirrors.
  const ProcessResult r = Cli({"stereogram", "Td"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("<?xml")) << r.out.substr(0, 40);
  EXPECT_EQ(Count(r.out, "class=\"position "), 24u);
  EXPECT_EQ(Count(r.out, "class=\"element rotoinversion-4\""), 3u);
  EXPECT_EQ(Count(r.out, "class=\"element axis-3\""), 4u);
  EXPECT_EQ(Count(r.out, "class=\"element mirror\""), 6u);
  EXPECT_EQ(Count(r.out, "class=\"element inversion\""), 0u);

  const ProcessResult only = Cli({"stereogram", "P6_3/mmc", "--positions"});
  ASSERT_EQ(only.status, 0) << only.err;
  EXPECT_EQ(Count(only.out, "class=\"position "), 24u);
  EXPECT_EQ(Count(only.out, "class=\"element"), 0u);

  const ProcessResult magnetic = Cli({"stereogram", "4'/mm'm", "--elements"});
  ASSERT_EQ(magnetic.status, 0) << magnetic.err;
  EXPECT_EQ(Count(magnetic.out, "class=\"element axis-4 primed\""), 1u);
  EXPECT_EQ(Count(magnetic.out, "class=\"element mirror primed\""), 2u);

  TempDir dir;
  for (const char* name : {"a.svg", "a.pdf", "a.png"}) {
    const ProcessResult w = Cli({"stereogram", "m-3m", "-o", dir.file(name), "--size", "60mm", "--form", "{110}"});
    if (!kCairo && !std::string(name).ends_with("svg")) {
      ExpectNoCairo(w, dir.file(name));
      continue;
    }
    ASSERT_EQ(w.status, 0) << name << w.err;
    EXPECT_EQ(w.out, "");
    const std::string bytes = dir.read(name);
    const std::string head = std::string(name).ends_with("svg") ? "<?xml" : std::string(name).ends_with("pdf") ? "%PDF-" : "\x89PNG";
    EXPECT_TRUE(bytes.starts_with(head)) << name;
  }
  EXPECT_EQ(Count(dir.read("a.svg"), "class=\"pole "), 24u);  // {110}: 12 normals, on both panels
  // A PNG in millimetres: 300 dots an inch unless --dpi says (60 / 25.4 * 300 = 708.7).
  for (const auto& [dpi, width] : {std::pair<const char*, unsigned>{"", 709}, {"150", 354}}) {
    if (!kCairo) break;
    std::vector<std::string> args{"stereogram", "m-3m", "-o", dir.file("b.png"), "--size", "60mm"};
    if (*dpi) args.insert(args.end(), {"--dpi", dpi});
    ASSERT_EQ(Cli(args).status, 0) << dpi;
    const std::string png = dir.read("b.png");
    const unsigned w = (unsigned char)png[18] << 8 | (unsigned char)png[19];
    EXPECT_EQ(w, width) << dpi;
  }
  const ProcessResult bad = Cli({"stereogram", "m-3m", "-o", dir.file("c.png"), "--dpi", "2"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("the resolution \"2\" is not a number of dots an inch from 10 to 10000"), std::string::npos);
}

TEST(CliStereogram, TheClassesOnOneSheet) {
  // The orders of the 32 classes (International Tables, Vol. A, Table
  // 10.1.2.2) by system: 11 triclinic and monoclinic, 16 orthorhombic, 56
  // tetragonal, 33 trigonal, 84 hexagonal, 132 cubic.
  const ProcessResult positions = Cli({"stereogram", "--classes", "--positions"});
  ASSERT_EQ(positions.status, 0) << positions.err;
  // A general position is drawn for each operation of a class, so the sheet holds the sum of the
  // orders, 332. The u on the first term makes the whole sum unsigned, as Count returns.
  EXPECT_EQ(Count(positions.out, "class=\"position "), 11u + 16 + 56 + 33 + 84 + 132);
  EXPECT_EQ(Count(positions.out, "class=\"element"), 0u);
  const ProcessResult elements = Cli({"stereogram", "--classes"});
  ASSERT_EQ(elements.status, 0) << elements.err;
  EXPECT_EQ(Count(elements.out, "class=\"position "), 0u);
  // Centres of symmetry: the 11 Laue classes.
  EXPECT_EQ(Count(elements.out, "class=\"element inversion\""), 11u);
  // The sheet already shows every class, so naming a group beside --classes is refused.
  EXPECT_EQ(Cli({"stereogram", "--classes", "m-3m"}).status, 2);
}

TEST(CliStereogram, SubgroupIsDrawnOverTheGroup) {
  const ProcessResult r = Cli({"stereogram", "4/mmm", "--subgroup", "mmm", "--elements"});
  ASSERT_EQ(r.status, 0) << r.err;
  // mmm: three 2-fold axes and three mirrors, and its centre.
  EXPECT_EQ(Count(r.out, "subgroup\""), 7u);
  EXPECT_EQ(Count(r.out, "class=\"element axis-2 subgroup\""), 3u);
  // A magnetic subgroup of a grey group: 4/mm'm' has 4, m and -1 without
  // time reversal, its four 2-fold axes and four vertical mirrors primed.
  const ProcessResult m = Cli({"stereogram", "m-3m1'", "--subgroup", "4/mm'm'", "--elements"});
  ASSERT_EQ(m.status, 0) << m.err;
  EXPECT_EQ(Count(m.out, "subgroup\""), 11u);
  EXPECT_EQ(Count(m.out, "class=\"element axis-2 primed subgroup\""), 4u);
  EXPECT_EQ(Count(m.out, "class=\"element mirror primed subgroup\""), 4u);
  EXPECT_EQ(Count(m.out, "class=\"element axis-4 subgroup\""), 1u);
}

// The walls of a domain pair on the stereogram are those species --pairs
// reports for the same pair, each drawn at the pole of its (hkl) (found again
// here by projecting the indices: in these groups' axes the normal of (hkl)
// is along h, k, l), neutral where the report says so.
TEST(CliStereogram, WallsOfADomainPair) {
  const struct {
    std::vector<std::string> descent;
    int pair;
    std::size_t walls, neutral;  // the worked cases of Fousek and Janovec (1969), Sapriel (1975)
  } cases[] = {
      {{"m-3m", "4mm"}, 3, 2, 1},   // 90 degrees: two W walls of the {110} kind, one neutral
      {{"m-3m", "3m"}, 3, 2, 1},    // 109 degrees: {100} and {110}, the neutral one of the {100} kind
      {{"m-3m", "3m"}, 2, 0, 0},    // 180 degrees: any orientation
      {{"4/mmm", "mmm"}, 2, 2, 2},  // no polarization: every wall neutral
      // Iron's 90 degree magnetic pair: no polarization, so neutral is
      // dM . n = 0, which one of the two {110} walls has.
      {{"m-3m1'", "4/mm'm'"}, 3, 2, 1},
      {{"m-3m1'", "4/mm'm'"}, 2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.descent[0] + " > " + c.descent[1] + ", pair " + std::to_string(c.pair));
    const ProcessResult r = Cli({"stereogram", c.descent[0], "--subgroup", c.descent[1], "--pair",
                                 std::to_string(c.pair), "--elements"});
    ASSERT_EQ(r.status, 0) << r.err;
    const ProcessResult species = Cli({"species", c.descent[0], c.descent[1], "--pairs", "--first", "--json"});
    ASSERT_EQ(species.status, 0) << species.err;
    const nlohmann::json report = nlohmann::json::parse(species.out);
    nlohmann::json pair;
    for (const auto& p : report["domain_pairs"])
      if (p["representative"][1] == c.pair) pair = p;
    ASSERT_FALSE(pair.is_null());
    ASSERT_EQ(pair["walls"]["w"].size(), c.walls);
    EXPECT_EQ(Count(r.out, "<g class=\"wall "), c.walls);
    EXPECT_EQ(Count(r.out, "<g class=\"wall neutral\""), c.neutral);
    EXPECT_EQ(Contains(r.out, "data-text=\"walls of every orientation: the two states have the same spontaneous strain"),
              bool(pair["walls"]["any"]));
    for (const auto& hkl : pair["walls"]["w"]) {
      const int h = hkl[0], k = hkl[1], l = hkl[2];
      std::string label = "(";
      for (int index : {h, k, l}) label += std::to_string(index);
      label += ')';
      const std::size_t at = r.out.find("data-label=\"" + label + "\"");
      ASSERT_NE(at, std::string::npos) << label;
      const std::size_t begin = r.out.rfind("<g class=\"wall ", at);
      const std::string group = r.out.substr(begin, at - begin);
      const auto listed = [&](const char* key) {
        return !pair.contains(key) || pair[key] == "any" ||
               std::find(pair[key].begin(), pair[key].end(), hkl) != pair[key].end();
      };
      const bool neutral = listed("neutral") && listed("magnetically_neutral");
      EXPECT_EQ(Contains(group, "wall neutral"), neutral) << label;
      // Stereographic projection of the upper pole of the plane.
      const double length = std::sqrt(double(h * h + k * k + l * l)), sign = l < 0 ? -1 : 1;
      const double x = sign * h / length / (1 + sign * l / length), y = sign * k / length / (1 + sign * l / length);
      const auto attribute = [&](const std::string& name) {
        const std::size_t a = group.find(name + "=\"") + name.size() + 2;
        return std::stod(group.substr(a, group.find('"', a) - a));
      };
      EXPECT_NEAR(attribute("data-x"), x, 1e-6) << label;
      EXPECT_NEAR(attribute("data-y"), y, 1e-6) << label;
    }
  }
  EXPECT_TRUE(Contains(ErrorOf(Cli({"stereogram", "m-3m", "--subgroup", "4mm", "--pair", "4"})), "2 or 3"));
  EXPECT_TRUE(Contains(ErrorOf(Cli({"stereogram", "m-3m", "--pair", "2"})), "give F"));
  EXPECT_TRUE(Contains(ErrorOf(Cli({"stereogram", "m-3m", "--subgroup", "4mm", "--pair", "2.5"})), "whole number"));
}

// In hexagonal axes (x along a, y along b*) the walls are written in four
// indices, i = -(h + k), and drawn at the poles of their planes: (10-10)
// along a*, 30 degrees from x, and (1-210) along a* - 2 b*, at -60 degrees
// (the reciprocal vectors worked by hand); species words them alike.
TEST(CliStereogram, HexagonalWallsInFourIndices) {
  const ProcessResult out = Cli({"stereogram", "6/mmm", "--subgroup", "mmm", "--pair", "2", "--elements"});
  ASSERT_EQ(out.status, 0) << out.err;
  const double c = std::sqrt(3.0) / 2;
  for (const auto& [label, x, y] : {std::tuple{"(10-10)", c, 0.5}, std::tuple{"(1-210)", 0.5, -c}}) {
    const std::size_t at = out.out.find(std::string("data-label=\"") + label + "\"");
    ASSERT_NE(at, std::string::npos) << label;
    const std::string tag = out.out.substr(out.out.rfind("<g class=\"wall ", at), at - out.out.rfind("<g class=\"wall ", at));
    const auto attribute = [&](const std::string& name) {
      const std::size_t a = tag.find(name + "=\"") + name.size() + 2;
      return std::stod(tag.substr(a, tag.find('"', a) - a));
    };
    EXPECT_NEAR(attribute("data-x"), x, 1e-6) << label;
    EXPECT_NEAR(attribute("data-y"), y, 1e-6) << label;
  }
  const ProcessResult species = Cli({"species", "6/mmm", "mmm", "--pairs", "--first"});
  EXPECT_TRUE(Contains(species.out, "walls: W (1-210), W (10-10)")) << species.out;
  EXPECT_TRUE(Contains(species.out, "(hkil) in G's hexagonal axes"));
  // Cubic descents keep three indices.
  EXPECT_TRUE(Contains(Cli({"species", "m-3m", "4mm", "--pairs", "--first"}).out, "W (011), W (01-1)"));
}

// Beside S1's symmetry, the elements of Sj's that S1's lacks, worked by
// hand: S3 of m-3m > 4mm (twin law m[011]) is 4mm along y, whose 4-fold
// axis and mirrors (001), (101), (-101) S1's 4mm along z lacks (it shares
// (100)); mmm is normal in 4/mmm, and the 180 degree pair of m-3m > 3m
// has one symmetry for both states: nothing beside S1's.
TEST(CliStereogram, TheSecondStatesSymmetryBesideTheFirsts) {
  const double r = std::sqrt(2.0) - 1;  // the pole of (101) on the unit disc
  const struct {
    std::vector<std::string> descent;
    int pair;
    std::vector<std::string> kinds;
    std::vector<std::pair<double, double>> poles;
  } cases[] = {
      {{"m-3m", "4mm"}, 3, {"mirror", "mirror", "mirror", "axis-4"}, {{0, 0}, {r, 0}, {-r, 0}, {0, 1}}},
      {{"4/mmm", "mmm"}, 2, {}, {}},
      {{"m-3m", "3m"}, 2, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.descent[0] + " > " + c.descent[1] + ", pair " + std::to_string(c.pair));
    const ProcessResult out = Cli({"stereogram", c.descent[0], "--subgroup", c.descent[1], "--pair",
                                   std::to_string(c.pair), "--elements"});
    ASSERT_EQ(out.status, 0) << out.err;
    std::vector<std::pair<std::string, std::pair<double, double>>> found, want;
    for (std::size_t at = out.out.find("<g class=\"element "); at != std::string::npos;
         at = out.out.find("<g class=\"element ", at + 1)) {
      const std::string tag = out.out.substr(at, out.out.find('>', at) - at);
      if (!Contains(tag, " second-state\"")) continue;
      const auto attribute = [&](const std::string& name) {
        const std::size_t a = tag.find(name + "=\"") + name.size() + 2;
        return std::round(std::stod(tag.substr(a, tag.find('"', a) - a)) * 1e4) / 1e4;
      };
      const std::size_t kind = std::string("<g class=\"element ").size();
      found.push_back({tag.substr(kind, tag.find(' ', kind) - kind), {attribute("data-x"), attribute("data-y")}});
    }
    for (std::size_t i = 0; i < c.kinds.size(); ++i)
      want.push_back({c.kinds[i], {std::round(c.poles[i].first * 1e4) / 1e4, std::round(c.poles[i].second * 1e4) / 1e4}});
    std::sort(found.begin(), found.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(found, want);
    EXPECT_EQ(Contains(out.out, "brown: those of the symmetry of S" + std::to_string(c.pair)), true);
  }
}

TEST(CliSpecies, StereogramsOfTheDomainStates) {
  TempDir dir;
  // m-3m > 4mm: six domain states, each 4mm (one 4-fold axis, four mirrors) along one of +-x, +-y, +-z.
  const ProcessResult r = Cli({"species", "m-3m", "4mm", "--stereograms", dir.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("species m-3m > 4mm"));
  std::vector<std::string> axes;
  for (int i = 1; i <= 6; ++i) {
    const std::string svg = dir.read("domain-state-" + std::to_string(i) + ".svg");
    EXPECT_EQ(Count(svg, "subgroup\""), 5u) << i;
    const std::size_t at = svg.find("class=\"element axis-4 subgroup\"");
    ASSERT_NE(at, std::string::npos) << i;
    axes.push_back(svg.substr(at, svg.find('>', at) - at));
  }
  // The states' 4-fold axes: along z (the centre), x and y (on the primitive),
  // each for two states (polarization up and down along it).
  std::map<std::string, int> states_per_axis;
  for (const std::string& a : axes) ++states_per_axis[a];
  EXPECT_EQ(states_per_axis.size(), 3u);
  for (const auto& [axis, states] : states_per_axis) EXPECT_EQ(states, 2) << axis;
  EXPECT_EQ(Count(dir.read("domain-states.svg"), "subgroup\""), 30u);
  // A folder that does not exist yet is made (this used to be refused); one
  // that cannot be made is refused.
  ASSERT_EQ(Cli({"species", "4/mmm", "mmm", "--first", "--stereograms", dir.file("no/deeper")}).status, 0);
  EXPECT_TRUE(dir.read("no/deeper/domain-state-1.svg").starts_with("<?xml"));
  dir.write("a-file", "x");
  EXPECT_TRUE(Contains(ErrorOf(Cli({"species", "4/mmm", "mmm", "--first", "--stereograms", dir.file("a-file/sub")})),
                       "cannot make the folder \"" + dir.file("a-file/sub") + "\""));
}

// Each domain state's picture marks its spontaneous polarization and gives
// it: along F's polar axis in state 1 (4mm's 4-fold axis, 3m's 3-fold axis,
// mm2's 2-fold axis) and turned by the coset representative in the others,
// so that the states' polarizations are the images of P1 under G: +-x, +-y,
// +-z for m-3m > 4mm, the eight <111> for m-3m > 3m, +-z for 4/mmm > 4mm;
// a nonpolar F (4/mmm) marks none. 180° partners (P and -P on one axis)
// differ: one ring solid (above the plane), the other dashed. A magnetic
// descent marks the magnetization, axial and odd under time reversal, as
// well: iron's m-3m1' > 4/mm'm', M along the 4-fold axis, +-x, +-y, +-z;
// Cr2O3's -3m1' > -3'm' (antiferromagnetic, Birss) has neither P nor M in
// its two states, which their titles tell apart by the operation from S1.
TEST(CliSpecies, DomainStatesShowTheirPolarization) {
  const double r3 = 1 / std::sqrt(3.0);
  const struct {
    const char* g;
    const char* f;
    const char* vector;
    std::vector<std::array<double, 3>> polarizations;  // as a set
    std::size_t states;
  } cases[] = {
      {"m-3m", "4mm", "polarization", {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}, 6},
      {"m-3m", "3m", "polarization", {{r3, r3, r3}, {r3, r3, -r3}, {r3, -r3, r3}, {r3, -r3, -r3},
                                      {-r3, r3, r3}, {-r3, r3, -r3}, {-r3, -r3, r3}, {-r3, -r3, -r3}}, 8},
      {"4/mmm", "4mm", "polarization", {{0, 0, 1}, {0, 0, -1}}, 2},
      {"m-3m", "4/mmm", "polarization", {}, 3},
      {"m-3m1'", "4/mm'm'", "magnetization", {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}, 6},
      {"-3m1'", "-3'm'", "magnetization", {}, 2},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ASSERT_EQ(Cli({"species", c.g, c.f, "--first", "--stereograms", dir.path()}).status, 0) << c.f;
    std::vector<std::array<double, 3>> found;
    for (std::size_t i = 1; i <= c.states; ++i) {
      const std::string svg = dir.read("domain-state-" + std::to_string(i) + ".svg");
      const std::size_t at = svg.find(std::string("<g class=\"") + c.vector + " ");
      if (c.polarizations.empty()) {
        EXPECT_EQ(at, std::string::npos) << c.f;
        EXPECT_EQ(svg.find("<g class=\"polarization "), std::string::npos) << c.f;
        continue;
      }
      ASSERT_NE(at, std::string::npos) << c.f << " " << i;
      const std::string tag = svg.substr(at, svg.find('>', at) - at);
      // data-text="x,y,z": Cartesian, as directions are written.
      const std::size_t text = tag.find("data-text=\"") + 11;
      const std::string value = tag.substr(text, tag.find('"', text) - text);
      std::string numbers = value;
      std::replace(numbers.begin(), numbers.end(), ',', ' ');
      std::istringstream in(numbers);
      std::array<double, 3> p{};
      in >> p[0] >> p[1] >> p[2];
      ASSERT_TRUE(in) << tag;
      found.push_back(p);
      EXPECT_EQ(Contains(tag, std::string(c.vector) + " upper"), p[2] > -1e-9) << tag;
      EXPECT_TRUE(Contains(svg, "along " + value)) << "the caption gives it: " << tag;
    }
    for (const auto& want : c.polarizations) {
      bool seen = false;
      for (const auto& p : found) seen = seen || (std::abs(p[0] - want[0]) < 1e-3 && std::abs(p[1] - want[1]) < 1e-3 && std::abs(p[2] - want[2]) < 1e-3);
      EXPECT_TRUE(seen) << c.f << " " << want[0] << " " << want[1] << " " << want[2];
    }
    EXPECT_EQ(found.size(), c.polarizations.size()) << c.f;
    if (c.states == 2) {
      EXPECT_NE(dir.read("domain-state-1.svg"), dir.read("domain-state-2.svg")) << c.f;
    }
    EXPECT_TRUE(dir.read("domain-states.svg").starts_with("<?xml")) << c.f;
  }
  // Every picture in the format asked for.
  TempDir dir;
  if (kCairo) {
    ASSERT_EQ(Cli({"species", "4/mmm", "4mm", "--stereograms", dir.path(), "--format", "png"}).status, 0);
    for (const char* name : {"domain-state-1.png", "domain-state-2.png", "domain-states.png"})
      EXPECT_TRUE(dir.read(name).starts_with("\x89PNG")) << name;
    ASSERT_EQ(Cli({"species", "4/mmm", "4mm", "--stereograms", dir.path(), "--format", "pdf"}).status, 0);
    EXPECT_TRUE(dir.read("domain-states.pdf").starts_with("%PDF-"));
  } else {
    ExpectNoCairo(Cli({"species", "4/mmm", "4mm", "--stereograms", dir.path(), "--format", "png"}), dir.file("domain-states.png"));
  }
  EXPECT_EQ(Cli({"species", "4/mmm", "4mm", "--stereograms", dir.path(), "--format", "jpg"}).status, 2);
  EXPECT_EQ(Cli({"species", "4/mmm", "4mm", "--format", "png"}).status, 2);
}

TEST(CliSurface, DrawsAPropertyAndItsSections) {
  const ProcessResult r = CliWithInput({"surface", "-", "--type", "elastic", "--group", "m-3m", "--property", "young",
                               "--section", "(001)", "--section", "(1-10)", "--section", "1,1,0"},
                              kCopper);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Count(r.out, "class=\"surface\""), 1u);
  EXPECT_EQ(Count(r.out, "class=\"section\""), 3u);
  EXPECT_TRUE(Contains(r.out, "data-plane=\"(1-10)\""));
  // Bare numbers are the plane's Cartesian normal, with or without a group.
  EXPECT_TRUE(Contains(r.out, "data-plane=\"normal 1,1,0 = (110)\""));
  // In hexagonal axes a Cartesian normal is read as the plane (hkl) and
  // (hkil) it is the normal of: x, along a, is the normal of (2-1-10).
  const ProcessResult h = CliWithInput({"surface", "-", "--type", "elastic", "--group", "6/mmm", "--section", "1,0,0",
                                        "--section", "0,0,1"},
                                       "c11 162 c12 69 c13 21 c33 181 c44 46.7");
  ASSERT_EQ(h.status, 0) << h.err;
  EXPECT_TRUE(Contains(h.out, "data-plane=\"normal 1,0,0 = (2-10) = (2-1-10)\"")) << h.out.substr(0, 300);
  EXPECT_TRUE(Contains(h.out, "data-plane=\"normal 0,0,1 = (001) = (0001)\""));
  TempDir dir;
  const ProcessResult p = CliWithInput({"surface", "-", "--type", "elastic", "--group", "m-3m", "--property", "shear-max", "-o", dir.file("s.png"),
                               "--size", "300"},
                              kCopper);
  if (!kCairo) return ExpectNoCairo(p, dir.file("s.png"));
  ASSERT_EQ(p.status, 0) << p.err;
  EXPECT_TRUE(dir.read("s.png").starts_with("\x89PNG"));
}

TEST(CliPictures, MistakesAreToldAndLeaveNoPicture) {
  TempDir dir;
  dir.write("old.svg", "old");
  dir.write("empty.txt", "");
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"stereogram", "7/m", "-o", dir.file("old.svg")}, ""},
      {{"stereogram", "m-3m", "--size", "0", "-o", dir.file("old.svg")},
       "the size \"0\" is out of range: a picture is 16 to 20000 pixels (4.2 to 5291 mm) wide.\n"},
      {{"stereogram", "m-3m", "-o", dir.file("old.gif")},
       "the picture \"" + dir.file("old.gif") + "\" needs the extension .svg, .pdf or .png, which tells its format.\n"},
      {{"stereogram", "m-3m", "-o", dir.file("no/a.svg")},
       "Cannot create file \"" + dir.file("no/a.svg") + "\". " + SystemText(Failure::kNoFolder) + ".\n"},
      {{"stereogram", "infm"}, "a stereogram needs a crystallographic point group, not the limit group infm.\n"},
      {{"surface", dir.file("empty.txt"), "--type", "elastic", "-o", dir.file("old.svg")}, ""},
      {{"surface", dir.file("missing.txt"), "--type", "elastic"}, ""},
      {{"surface", "-", "--type", "piezoelectric", "--group", "32", "--property", "young"},
       "the property \"young\" is one of an elastic tensor: give the type elastic or compliance, not \"piezoelectric\"\n"},
      {{"surface", "-", "--type", "piezoelectric", "--group", "32", "--step", "7"},
       "the step 7 degrees does not divide 180 degrees into 2 to 3600 equal parts.\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = CliWithInput(c.args, "d11 2.3 d14 0.6");
    const std::string error = ErrorOf(r);
    EXPECT_EQ(r.status, 2) << c.args[1];
    EXPECT_EQ(r.out, "") << c.args[1];
    EXPECT_FALSE(error.empty()) << c.args[1];
    if (!c.error.empty()) {
      EXPECT_EQ(error, c.error);
    }
  }
  EXPECT_EQ(dir.read("old.svg"), "old");  // never replaced by a failed run
  const ProcessResult usage = Cli({"stereogram", "m-3m", "--elements", "--positions"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_TRUE(usage.err.starts_with("ombrivax-cli: --elements and --positions each draw one of the two")) << usage.err;
  const ProcessResult missing = CliWithInput({"surface", "-"}, kCopper);
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(missing.err.starts_with("ombrivax-cli: --type TYPE is needed")) << missing.err;
}

// What once crashed, wrote NaN or an internal message, or ran for minutes:
// refused up front with the reason.
TEST(CliPictures, RefusesWhatCannotBeDrawnOrWouldNotEnd) {
  std::string forms;
  for (int h = 4; h < 25; ++h) forms.append("{").append(std::to_string(h)).append(",2,3} ");
  const struct {
    std::vector<std::string> args;
    std::string input, error;
  } cases[] = {
      // the colour scale's NaN once indexed its stops (SIGSEGV)
      {{"surface", "-", "--type", "permittivity"}, "1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308",
       "the largest entry of the tensor is 1e+308 in magnitude, outside the range 1e-100 to 1e+100 that numeric "
       "tensors are computed in.\n"},
      // drawn at an infinite scale, its parts once could not be named
      {{"surface", "-", "--type", "permittivity", "-o", "x.png"}, "1e-310 0 0 0 1e-310 0 0 0 1e-310",
       "the largest entry of the tensor is 1e-310 in magnitude, outside the range 1e-100 to 1e+100 that numeric "
       "tensors are computed in.\n"},
      {{"surface", "-", "--type", "elastic", "--step", "0.2"}, kCopper,
       "a surface is drawn on a grid of 1 degree or coarser, not 0.2: give --step 1 or more (a finer grid is no "
       "finer to the eye, and makes a picture of hundreds of megabytes)\n"},
      {{"surface", "-", "--type", "elastic", "--section", "0,0,1", "--section", "1,0,0", "--section", "0,1,0",
        "--section", "1,1,0", "--section", "1,0,1", "--section", "0,1,1", "--section", "1,1,1", "--section", "1,-1,0",
        "--section", "1,0,-1"},
       kCopper, "a surface is drawn with 8 sections at most, not 9: give fewer --section planes.\n"},
      {{"surface", "-", "--type", "elastic", "--group", "m-3m", "--section", "001"}, kCopper,
       "\"001\" has no brackets and no commas: write [001] for the crystal's direction, (001) for its plane, or "
       "numbers x,y,z with commas for a Cartesian direction.\n"},
      {{"surface", "-", "--type", "elastic", "--group", "m-3m", "--section", "[001]"}, kCopper,
       "--section \"[001]\" is not one plane: give (hkl) in the crystal's axes, or the plane's normal as Cartesian "
       "numbers x,y,z.\n"},
      {{"stereogram", "m-3m", "--form", forms}, "",
       "the poles and forms of the stereogram come to more than 1000 poles, which it draws at most.\n"},
      {{"stereogram", "m-3m", "--subgroup", "4/mmm", "--pair", "7"}, "",
       "the descent has 3 domain states, S1 to S3: {S1, S7} is no pair of them; the pairs that show a class have j "
       "= 2.\n"},
      {{"stereogram", "4mm", "--cell", "3,4,5", "--poles", "[101]"}, "",
       "--cell 3,4,5 is not a cell of the group's tetragonal axes, which have a = b.\n"},
      {{"stereogram", "mmm", "--cell", "1e308,1,1", "--poles", "[111]"}, "",
       "--cell 1e+308,1,1: the cell lengths differ by a factor of 1e+308, more than the 1e+06 a cell can have.\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = CliWithInput(c.args, c.input);
    EXPECT_EQ(r.status, 2) << c.error;
    EXPECT_EQ(r.out, "") << c.error;
    EXPECT_EQ(ErrorOf(r), c.error);
  }
  // Lengths of 1e100 Angstrom draw the poles of lengths 1: only ratios count.
  const ProcessResult huge = Cli({"stereogram", "4mm", "--cell", "1e100,1e100,2e100", "--poles", "[101] (111)"});
  const ProcessResult unit = Cli({"stereogram", "4mm", "--cell", "1,1,2", "--poles", "[101] (111)"});
  ASSERT_EQ(huge.status, 0) << huge.err;
  EXPECT_EQ(huge.out, unit.out);
  EXPECT_FALSE(Contains(huge.out, "nan"));
}

#if defined(_WIN32) && OMBRIVAX_TEST_CAIRO
// The Windows program draws the text of a PDF or PNG in the font files
// beside it: a copy without them refuses such a picture and says which file
// it lacks, and still draws SVG, which only names the font.
TEST(CliPictures, TheWindowsProgramTakesItsFontFromBesideIt) {
  TempDir dir;
  const std::string program = dir.file("ombrivax-cli.exe");
  std::filesystem::copy_file(OMBRIVAX_CLI, program);
  const ProcessResult png = RunProcess(program, {"stereogram", "m-3m", "-o", dir.file("a.png")}, {}, {}, "");
  EXPECT_EQ(png.status, 2);
  // The first text drawn may be bold: DejaVuSans.ttf or DejaVuSans-Bold.ttf.
  EXPECT_TRUE(Contains(png.err, std::string("the pictures' font \"").append(dir.file("DejaVuSans")))) << png.err;
  EXPECT_TRUE(Contains(png.err, ".ttf\" is missing: it is shipped beside the program")) << png.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("a.png")));
  EXPECT_EQ(RunProcess(program, {"stereogram", "m-3m", "-o", dir.file("a.svg")}, {}, {}, "").status, 0);
}
#endif

TEST(CliPictures, AreListedInTheHelp) {
  const ProcessResult help = Cli({"--help"});
  EXPECT_TRUE(Contains(help.out, "ombrivax-cli stereogram GROUP..."));
  EXPECT_TRUE(Contains(help.out, "ombrivax-cli surface FILE --type TYPE"));
  for (const char* command : {"stereogram", "surface"}) EXPECT_EQ(Cli({command, "--help"}).status, 0) << command;
  const ProcessResult completion = Cli({"completion", "bash"});
  EXPECT_TRUE(Contains(completion.out, "stereogram"));
  // poisson-max is a value of --property and not a command, so the completion script has to offer
  // values too.
  EXPECT_TRUE(Contains(completion.out, "poisson-max"));
}

TEST(CliSpecies, StereogramsAreWrittenAllOrNothing) {
  TempDir dir;
  // The third state's name is taken by a folder: the set fails, and none of it stays.
  std::filesystem::create_directory(dir.file("domain-state-3.svg"));
  const ProcessResult r = Cli({"species", "m-3m", "4mm", "--stereograms", dir.path()});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Contains(r.err, "domain-state-3.svg")) << r.err;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"domain-state-3.svg"}));
}

// The slowness and group-velocity sheets of quartz (Bechmann's constants) as
// sections: three sheets a plane, the scale in s/km or km/s; refused
// without a density or a plane.
TEST(CliSurface, WaveSheetsAsSections) {
  TempDir dir;
  dir.write("c.txt", "c11 = 86.74\nc12 = 6.99\nc13 = 11.91\nc14 = -17.91\nc33 = 107.2\nc44 = 57.94\n");
  const std::vector<std::string> base = {"surface", dir.file("c.txt"), "--type", "elastic", "--group", "32"};
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> a = base;
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  const ProcessResult slow = Cli(with({"--property", "slowness", "--density", "2.649", "--section", "(0001)"}));
  ASSERT_EQ(slow.status, 0) << slow.err;
  for (const char* branch : {"quasi-longitudinal", "fast-quasi-shear", "slow-quasi-shear"})
    EXPECT_TRUE(Contains(slow.out, std::string("class=\"sheet ") + branch + "\" data-plane=\"(0001)\"")) << branch;
  EXPECT_TRUE(Contains(slow.out, " s/km</text>"));
  const ProcessResult group = Cli(with({"--property", "group-velocity", "--density", "2.649", "--section", "(2-1-10)"}));
  ASSERT_EQ(group.status, 0) << group.err;
  EXPECT_TRUE(Contains(group.out, " km/s</text>"));
  EXPECT_TRUE(Contains(group.out, "v_g stays in the plane"));
  EXPECT_TRUE(Contains(ErrorOf(Cli(with({"--property", "slowness", "--section", "(0001)"}))), "--density"));
  EXPECT_TRUE(Contains(ErrorOf(Cli(with({"--property", "slowness", "--density", "2.649"}))), "give --section planes"));
  EXPECT_TRUE(Contains(ErrorOf(Cli(with({"--density", "2.649"}))), "--density goes with the properties slowness"));
}
