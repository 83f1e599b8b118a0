// crystal run as a process: the report of a structure file as text and
// JSON, a tensor in the crystal's frame, and bad files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/cli_runner.hpp"
#include "tests/support/test_platform.hpp"
#include "tests/support/process.hpp"
#include "core/filename.hpp"

using ombrivax::test::Cli;
using ombrivax::test::Contains;
using ombrivax::test::DefaultEnvironment;
using ombrivax::test::InDefaultCodePage;
using ombrivax::test::LocaleEnvironment;
using ombrivax::test::ProcessResult;
using ombrivax::test::RunProcess;
using ombrivax::test::TempDir;

namespace {

std::string Fixture(const std::string& name) { return std::string(OMBRIVAX_STRUCTURES_DIR) + "/" + name; }

}  // namespace

#if OMBRIVAX_TEST_STRUCTURES

// Rutile as Porto, Fleury and Damen (1967) list its modes.
TEST(CliCrystal, PrintsRutile) {
  const ProcessResult r = Cli({"crystal", Fixture("rutile.cif")});
  ASSERT_EQ(r.status, 0) << r.err;
  // A Windows run writes Å in its code page (WritesTheTextInTheCodePage).
  const bool utf8 = LocaleEnvironment("C.UTF-8").has_value();
  for (const char* part : {
           "formula O2 Ti, Z = 2\n",
           "space group 136 P4_2/mnm (full symbol P 4_2/m 2_1/n 2/m, Hall symbol -P 4n 2n), found by spglib at the tolerance 0.001 Å\n",
           "point group 4/mmm (D4h), order 16\n",
           "  Ti1   Ti4+ 0       0       0 1         2       2a      m.mm\n",
           "  optic     A1g + A2g + B1g + B2g + Eg + A2u + 2 B1u + 3 Eu\n",
           "  infrared  A2u, Eu   (optic, as x, y, z)\n",
           "  Raman     A1g, B1g, B2g, Eg   (optic, as the symmetric rank 2 tensor)\n",
           "  silent    A2g, B1u\n"})
    if (utf8 || !Contains(part, "Å")) {
      EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;
    }
}

// Aluminium's primitive cell holds one atom: counted in the singular.
TEST(CliCrystal, CountsOneAtomInTheSingular) {
  const ProcessResult r = Cli({"crystal", Fixture("Al.cif")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "zone-centre modes (k = 0) of the primitive cell, 1 atom, 3 modes,")) << r.out;
}

// In GBK: × as GBK's own (A1 C1), ° (A1 E3) too; Å and ³, which GBK
// lacks, spelt in ASCII.
TEST(CliCrystal, WritesTheTextInTheCodePage) {
  const auto gbk = LocaleEnvironment("zh_CN.GBK");
  if (!gbk) GTEST_SKIP() << "no zh_CN.GBK locale (scripts/setup.sh makes it; Windows runs name it)";
  const ProcessResult r = RunProcess(OMBRIVAX_CLI, {"crystal", Fixture("rutile.cif")}, {}, *gbk, "");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* part : {
           "cell a = 4.5937 A, b = 4.5937 A, c = 2.9587 A, alpha = 90\xa1\xe3, beta = 90\xa1\xe3, gamma = 90\xa1\xe3, "
           "volume 62.4347 A^3\n",
           "  y along c \xa1\xc1 a (along b*), x = y \xa1\xc1 z (x along a unless a and c are oblique)",
           "F in A:\n"})
    EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;
}

TEST(CliCrystal, JsonHasTheFieldsScriptsRead) {
  const ProcessResult r = Cli({"crystal", Fixture("quartz.cif"), "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["space_group"]["number"], 154);
  EXPECT_EQ(j["space_group"]["symbol"], "P3_221");
  EXPECT_EQ(j["point_group"]["symbol"], "32");
  EXPECT_EQ(j["point_group"]["setting_symbol"], "321");
  EXPECT_EQ(j["atoms"][0]["label"], "Si1");
  EXPECT_EQ(j["atoms"][0]["wyckoff"], "3b");
  EXPECT_EQ(j["atoms"][0]["site_symmetry"], ".2.");
  EXPECT_EQ(j["modes"]["optic"], (nlohmann::json{{"A1", 4}, {"A2", 4}, {"E", 8}}));
  EXPECT_EQ(j["modes"]["acoustic"], (nlohmann::json{{"A2", 1}, {"E", 1}}));
  EXPECT_EQ(j["modes"]["infrared"], (nlohmann::json{"A2", "E"}));
  EXPECT_EQ(j["modes"]["raman"], (nlohmann::json{"A1", "E"}));
  EXPECT_EQ(j["modes"]["silent"], nlohmann::json::array());
  EXPECT_TRUE(j["magnetic_space_group"].is_null());

  const ProcessResult m = Cli({"crystal", Fixture("Cr2O3.mcif"), "--json", "--tensor", "magnetoelectric"});
  ASSERT_EQ(m.status, 0) << m.err;
  const nlohmann::json k = nlohmann::json::parse(m.out);
  EXPECT_EQ(k["magnetic_space_group"]["bns_number"], "167.106");
  EXPECT_EQ(k["magnetic_space_group"]["symbol"], "R-3'c'");
  EXPECT_EQ(k["magnetic_point_group"]["symbol"], "-3'm'1");
  std::vector<std::string> free;
  for (const auto& f : k["tensor"]["free"]) free.push_back(f["name"]);
  EXPECT_EQ(free, (std::vector<std::string>{"alpha11", "alpha33"}));
}

// The crystal's tensor is tensor's report for the crystal's point group:
// the same type, components and relations as `tensor TYPE GROUP --json`.
TEST(CliCrystal, TensorJsonIsTheTensorCommandsJson) {
  const struct {
    const char* file;
    const char* type;
    const char* group;
  } cases[] = {{"quartz.cif", "piezoelectric", "321"},
               {"rutile.cif", "elastic", "4/mmm"},
               {"Cr2O3.mcif", "magnetoelectric", "-3'm'1"}};
  for (const auto& c : cases) {
    const ProcessResult crystal = Cli({"crystal", Fixture(c.file), "--json", "--tensor", c.type});
    const ProcessResult tensor = Cli({"tensor", c.type, c.group, "--json"});
    ASSERT_EQ(crystal.status, 0) << crystal.err;
    ASSERT_EQ(tensor.status, 0) << tensor.err;
    const nlohmann::json a = nlohmann::json::parse(crystal.out)["tensor"], b = nlohmann::json::parse(tensor.out);
    for (const char* key : {"type", "count", "free", "dependent"}) EXPECT_EQ(a[key], b[key]) << c.file << " " << key;
    EXPECT_EQ(a["group"]["symbol"], b["group"]["symbol"]) << c.file;
    EXPECT_EQ(a["group"]["operations"], b["group"]["operations"]) << c.file;
  }
}

// Dzyaloshinskii's magnetoelectric tensor of Cr2O3, in the crystal's frame.
TEST(CliCrystal, TensorOfAMagneticCrystal) {
  const ProcessResult r = Cli({"crystal", Fixture("Cr2O3.mcif"), "--tensor", "magnetoelectric"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* part : {"magnetic space group BNS 167.106 R-3'c' (type III",
                           "magnetic point group -3'm'1 (of type -3'm'), black-and-white, order 12",
                           "for the crystal's magnetic point group -3'm'1, in the crystal's frame\n",
                           "independent components: 2 (alpha11, alpha33)\n", "alpha22 = alpha11\n"})
    EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;
  // The same crystal without moments reads as its point group -3m1 would.
  const ProcessResult p = Cli({"crystal", Fixture("quartz.cif"), "--tensor", "piezoelectric"});
  ASSERT_EQ(p.status, 0) << p.err;
  EXPECT_TRUE(Contains(p.out, "independent components: 2 (d11, d14)\n")) << p.out;
}

TEST(CliCrystal, BadFilesAndArgumentsFailWithStatus2) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"crystal", Fixture("bad/truncated.cif")}, "truncated.cif\", line 17: not valid CIF"},
      {{"crystal", Fixture("bad/no_cell.cif")}, "line 3: no cell in data_no_cell"},
      {{"crystal", Fixture("bad/zero_volume.cif")}, "line 8: the cell has a zero or negative volume"},
      {{"crystal", Fixture("bad/not_a_group.cif")}, "line 9: the operations of _symmetry_equiv_pos_as_xyz do not form a group"},
      {{"crystal", Fixture("bad/overlap.cif")}, "line 10: atoms overlap"},
      {{"crystal", Fixture("bad/unknown_symbol.cif")}, "line 9: the space group \"P 9/q\""},
      {{"crystal", Fixture("bad/binary.cif")}, "line 3: the byte 0x00 is no text"},
      // A volume of inf once crashed spglib; a translation beyond int overflowed in the parser.
      {{"crystal", Fixture("bad/huge_cell.cif"), "--json"}, "line 3: _cell_length_a is 1e308 Å, not a length a crystal's cell has: it is read from 0.5 to 10000 Å.\n"},
      {{"crystal", Fixture("bad/huge_cell.cif"), "--tensor", "elastic"}, "line 3: _cell_length_a is 1e308 Å"},
      {{"crystal", Fixture("bad/huge_translation.cif")}, "line 9: the operation \"x+800000000000000000,y,z\" has the number 800000000000000000: no translation or coefficient of a symmetry operation is that large.\n"},
      {{"crystal", Fixture("bad/three_half_iron.cif")}, "line 11: atoms overlap: 3 places of \"Fe1\", \"Fe2\" and \"Fe3\""},
      {{"crystal", Fixture("bad/unnamed_block.cif")}, "line 1: data_ without a name: a data block is named, data_NAME.\n"},
      {{"crystal", Fixture("two_blocks.cif"), "--block", "KCl"}, "no data block \"KCl\"; its blocks are NaCl, CsCl"},
      {{"crystal", Fixture("rutile.cif"), "--tolerance", "x"}, "--tolerance takes a length"},
      {{"crystal", Fixture("rutile.cif"), "--tensor", "nonsense"}, "nonsense"},
      {{"crystal", Fixture("none.cif")}, "Cannot open file"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = Cli(c.args);
    EXPECT_EQ(r.status, 2) << c.args[1];
    EXPECT_TRUE(Contains(r.err, c.message)) << r.err;
    EXPECT_EQ(r.out, "") << c.args[1];
  }
}

// Rutile (Ti at 2a, site symmetry m.mm, O at 4f, m.2m: International
// Tables, P4_2/mnm) in a folder named outside ASCII, in Chinese where the
// run's code page has Han characters, else in Latin letters; its atoms
// labelled in both scripts (CIF 2.0 is UTF-8; CIF 1.1 takes such a label
// quoted). The tool opens the file by its name in the code page, and writes
// the labels in it ("?" for a character it lacks) and the name in messages.
TEST(CliCrystal, ReadsAFileNamedAndLabelledOutsideAscii) {
  const std::string han = InDefaultCodePage("石英");
  const std::string folder = han.find('?') == std::string::npos ? han : InDefaultCodePage("quartz-é");
  TempDir dir;
  ASSERT_TRUE(std::filesystem::create_directory(ombrivax::PathOfName(dir.file(folder))));
  const std::string cell =
      "data_rutile\n_cell_length_a 4.5937\n_cell_length_b 4.5937\n_cell_length_c 2.9587\n"
      "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n_space_group_name_H-M_alt 'P 42/m n m'\n"
      "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  dir.write(folder + "/rutile.cif", cell + "'Tié1' Ti 0 0 0\n'O石1' O 0.3048 0.3048 0\n");
  const std::string path = dir.file(folder + "/rutile.cif");
  const ProcessResult r = Cli({"crystal", path}, {}, DefaultEnvironment());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string ti = InDefaultCodePage("Tié1"), o = InDefaultCodePage("O石1");
  for (const std::string& part : {
           "crystal from \"" + path + "\", block data_rutile\n",
           "  " + ti + " Ti   0      0      0 1         2       2a      m.mm\n",
           "  " + o + " O    0.3048 0.3048 0 1         4       4f      m.2m\n",
           "    2a (m.mm) " + ti + ": A2u + B1u + 2 Eu\n",
           "    4f (m.2m) " + o + ": A1g + A2g + B1g + B2g + Eg + A2u + B1u + 2 Eu\n"})
    EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;

  // Unquoted, the label is not CIF 1.1: the message names the file.
  dir.write(folder + "/bare.cif", cell + "Tié1 Ti 0 0 0\n");
  const std::string bare_path = dir.file(folder + "/bare.cif");
  const ProcessResult bare = Cli({"crystal", bare_path}, {}, DefaultEnvironment());
  EXPECT_EQ(bare.status, 2);
  EXPECT_TRUE(Contains(bare.err, std::string("\"").append(bare_path).append("\", line 15: not valid CIF"))) << bare.err;
}

// A file of 100 MB, made here: refused by its size before it is parsed.
TEST(CliCrystal, RefusesAHundredMegabyteFile) {
  TempDir dir;
  const std::string path = dir.file("huge.cif");
  {
    std::ofstream out(path, std::ios::binary);
    out << "data_huge\n";
    const std::string line = "# " + std::string(97, 'x') + "\n";
    for (int i = 0; i < 1000000; ++i) out << line;
  }
  const ProcessResult r = Cli({"crystal", path});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Contains(r.err, "huge.cif\" is 95 MiB; a structure file is read up to 32 MiB")) << r.err;
}

#else

TEST(CliCrystal, SaysTheBuildHasNoStructureFiles) {
  const ProcessResult r = Cli({"crystal", Fixture("rutile.cif")});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Contains(r.err, "this build has no structure files")) << r.err;
}

#endif
