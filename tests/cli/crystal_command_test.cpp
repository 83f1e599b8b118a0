// crystal run as a process: the report of a structure file as text and
// JSON, a tensor in the crystal's frame, and bad files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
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

// Files that stopped with "the operations found do not cover the point
// group evenly": a supercell, a magnetic cell with k != 0 and the same cell
// without moments. The groups as spglib gives them on the expanded atoms
// (tests/structures/cells_test.cpp), the primitive cell and k printed, and
// the modes of rock salt and CsCl (one optic T1u).
TEST(CliCrystal, ReadsSupercellsAndMagneticCells) {
  const struct {
    const char* file;
    std::vector<const char*> parts;
  } cases[] = {
      {"CsCl_2x1x1.cif",
       {"space group 221 Pm-3m ",
        "primitive cell of the crystal: 2 atoms; the file's cell holds 2 of them (spglib's choice)",
        "zone-centre modes (k = 0) of the primitive cell of the crystal (the file's cell holds 2), 2 atoms, 6 modes,",
        "  optic     T1u\n"}},
      {"NiO_Cc2c.mcif",
       {"space group 225 Fm-3m ",
        "magnetic space group BNS 15.90 C_c2/c (type IV, OG 12.8.73), found by spglib from the atoms and their moments\n",
        "  propagation vector k = (1/2, -1/2, 1/2) (in a_s*, b_s*, c_s* of the conventional cell of Fm-3m)",
        "primitive cell of the crystal: 2 atoms; the file's cell holds 4 of them",
        "zone-centre modes (k = 0) of the primitive cell, of the atoms without their moments, 2 atoms, 6 modes,"}},
      {"NiO_Cc2c_nuclear.cif",
       {"space group 225 Fm-3m ", "primitive cell of the crystal: 2 atoms; the file's cell holds 4 of them",
        "  Ni1   Ni   0 0   0    1         4       4a      m-3m\n", "  optic     T1u\n"}},
  };
  for (const auto& c : cases) {
    const ProcessResult r = Cli({"crystal", Fixture(c.file)});
    ASSERT_EQ(r.status, 0) << c.file << "\n" << r.err;
    for (const char* part : c.parts) EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;
  }
  const ProcessResult j = Cli({"crystal", Fixture("NiO_Cc2c.mcif"), "--json"});
  ASSERT_EQ(j.status, 0) << j.err;
  const nlohmann::json out = nlohmann::json::parse(j.out);
  EXPECT_EQ(out["magnetic_space_group"]["symbol"], "C_c2/c");
  EXPECT_EQ(out["magnetic_space_group"]["og_symbol"], "");
  EXPECT_EQ(out["magnetic_space_group"]["propagation"], nlohmann::json::parse("[[0.5, -0.5, 0.5]]"));
  EXPECT_EQ(out["primitive_cell"]["cells"], 4);
  EXPECT_EQ(out["primitive_cell"]["supercell"], false);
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

// --tensor given again: each form in turn, in the text and in the JSON
// (tensors, the first also as tensor), each the tensor command's.
TEST(CliCrystal, SeveralTensorsAtOnce) {
  const ProcessResult r = Cli({"crystal", Fixture("quartz.cif"), "--tensor", "piezoelectric", "--tensor", "elastic"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::size_t piezo = r.out.find("independent components: 2 (d11, d14)\n");
  const std::size_t elastic = r.out.find("independent components: 6 (c11, c12, c13, c14, c33, c44)\n");
  EXPECT_NE(piezo, std::string::npos) << r.out;
  EXPECT_NE(elastic, std::string::npos) << r.out;
  EXPECT_LT(piezo, elastic);
  const ProcessResult j = Cli({"crystal", Fixture("quartz.cif"), "--json", "--tensor", "piezoelectric", "--tensor", "elastic"});
  ASSERT_EQ(j.status, 0) << j.err;
  const nlohmann::json k = nlohmann::json::parse(j.out);
  ASSERT_EQ(k["tensors"].size(), 2u);
  EXPECT_EQ(k["tensor"], k["tensors"][0]);
  for (std::size_t i = 0; i < 2; ++i) {
    const ProcessResult t = Cli({"tensor", i == 0 ? "piezoelectric" : "elastic", "321", "--json"});
    ASSERT_EQ(t.status, 0) << t.err;
    EXPECT_EQ(k["tensors"][i]["free"], nlohmann::json::parse(t.out)["free"]) << i;
  }
}

// What the reading decided, in the report's own lines: the file's setting
// beside the standard one, a higher group at a larger tolerance, the block
// read when the first has no structure.
TEST(CliCrystal, SaysWhatTheReadingDecided) {
  const struct {
    std::vector<std::string> args;
    std::vector<const char*> parts;
  } cases[] = {
      {{"crystal", Fixture("rutile.cif")}, {"  as the file states it: P 42/m n m, number 136, its setting's Hall symbol -P 4n 2n\n"}},
      {{"crystal", Fixture("ZnO_rounded.cif")},
       {"space group 36 Cmc2_1 ", "  at a larger tolerance: 186 P6_3mc from 0.01 Å (--tolerance 0.01 takes it)\n",
        "note: a higher group lies just above the tolerance: the atoms have 186 P6_3mc at 0.01 Å"}},
      {{"crystal", Fixture("anatase_journal.cif")},
       {"block data_I (of 2 blocks, the only one with a structure; --block NAME for another)\n",
        "  as the file states it: I 41/a m d, number 141, Hall symbol -I 4bd 2\n"}},
      {{"crystal", Fixture("anatase_journal.cif"), "--block", "data_i"}, {"block data_I (of 2 blocks)\n"}},
      {{"crystal", Fixture("rutile_off_mirror.cif"), "--tensor", "elastic"},
       {"note: atoms moved onto special positions: the operations put images of \"O1\" up to 0.455 Å apart"}},
  };
  // The text around each Å, which a code page without it writes otherwise.
  const auto has = [](const std::string& out, std::string part) {
    for (std::size_t at = 0, angstrom; (angstrom = part.find("Å")) != std::string::npos; part.erase(0, angstrom + 2)) {
      at = out.find(part.substr(0, angstrom), at);
      if (at == std::string::npos) return false;
    }
    return Contains(out, part);
  };
  for (const auto& c : cases) {
    const ProcessResult r = Cli(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* part : c.parts) EXPECT_TRUE(has(r.out, part)) << part << "\n" << r.out;
  }
  const ProcessResult j = Cli({"crystal", Fixture("ZnO_rounded.cif"), "--json"});
  ASSERT_EQ(j.status, 0) << j.err;
  EXPECT_EQ(nlohmann::json::parse(j.out)["higher_symmetry"],
            (nlohmann::json::array({{{"tolerance", 0.01}, {"number", 186}, {"symbol", "P6_3mc"}}})));
  EXPECT_EQ(nlohmann::json::parse(Cli({"crystal", Fixture("spinel.cif"), "--json"}).out)["stated_space_group"]["setting_hall"],
            "-F 4vw 2vw 3");
}

// Hexagonal crystals' zone-centre modes as the literature labels them:
// wurtzite ZnO (C. A. Arguello, D. L. Rousseau and S. P. S. Porto, Phys.
// Rev. 181 (1969) 1351: A1 + 2B1 + E1 + 2E2, 2B1 silent), 2H-MoS2 (T. J.
// Wieting and J. L. Verble, Phys. Rev. B 3 (1971) 4286: 2B2g and B1u
// silent with E2u), graphite (R. J. Nemanich and S. A. Solin, Phys. Rev. B
// 20 (1979) 392: A2u + E1u + 2B2g + 2E2g, 2B2g silent).
TEST(CliCrystal, LabelsHexagonalModesAsTheLiterature) {
  const struct {
    const char* file;
    const char* optic;
    const char* raman;
    const char* silent;
  } cases[] = {
      {"ZnO_wurtzite.cif", "A1 + 2 B1 + E1 + 2 E2", "A1, E1, E2", "B1"},
      {"MoS2_2H.cif", "A1g + 2 B2g + E1g + 2 E2g + A2u + B1u + E1u + E2u", "A1g, E1g, E2g", "B2g, B1u, E2u"},
      {"graphite.cif", "2 B2g + 2 E2g + A2u + E1u", "E2g", "B2g"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = Cli({"crystal", Fixture(c.file)});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& part : {std::string("  optic     ") + c.optic + "\n", std::string("  Raman     ") + c.raman + "   (",
                                   std::string("  silent    ") + c.silent + "\n"})
      EXPECT_TRUE(Contains(r.out, part)) << c.file << ": " << part << "\n" << r.out;
  }
}

// The B label of the z-displacements of one pair of atoms (s and s + c/2
// up to a lattice vector), checked from the geometry: Γ_z of the pair is
// A + B with A the representation of z, so B's character under an operation
// is sz (n - 1), sz = ±1 what it does to z, n the atoms of the pair it keeps
// in place. The operations are International Tables' (No. 186 and 194,
// hexagonal axes); the label must have that character on the class of the
// table that holds the operation.
TEST(CliCrystal, HexagonalBLabelsFollowFromWhichAxesKeepTheAtoms) {
  using Position = std::array<double, 3>;
  struct Operation {
    const char* name;  // as characters names it
    int rotation[3][3];
    Position translation;
  };
  const Operation mirror_a{"m [100]", {{-1, 1, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}};           // -x+y, y, z
  const Operation glide_ab{"m [1-10]", {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 0, 0.5}};         // y, x, z+1/2
  const Operation two_a{"2 [100]", {{1, -1, 0}, {0, -1, 0}, {0, 0, -1}}, {0, 0, 0}};            // x-y, -y, -z
  const Operation two_ab{"2 [1-10]", {{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}, {0, 0, 0.5}};        // -y, -x, -z+1/2
  const struct {
    const char* file;
    const char* group;
    const char* label;  // the crystal's B of this pair
    std::array<Position, 2> pair;
    std::vector<Operation> operations;
  } cases[] = {
      {"ZnO_wurtzite.cif", "6mm", "B1", {{{1. / 3, 2. / 3, 0}, {2. / 3, 1. / 3, 0.5}}}, {mirror_a, glide_ab}},
      {"graphite.cif", "6/mmm", "B2g", {{{0, 0, 0.25}, {0, 0, 0.75}}}, {two_a, two_ab}},
      {"MoS2_2H.cif", "6/mmm", "B2g", {{{1. / 3, 2. / 3, 0.25}, {2. / 3, 1. / 3, 0.75}}}, {two_a, two_ab}},
  };
  for (const auto& c : cases) {
    const ProcessResult t = Cli({"characters", c.group, "--json"});
    ASSERT_EQ(t.status, 0) << t.err;
    const nlohmann::json table = nlohmann::json::parse(t.out);
    const auto class_of = [&](const std::string& name) {
      for (std::size_t k = 0; k < table["classes"].size(); ++k)
        for (const auto& o : table["classes"][k]["operations"])
          if (o["name"] == name) return k;
      ADD_FAILURE() << c.group << " has no operation " << name;
      return std::size_t{0};
    };
    nlohmann::json row;
    for (const auto& irrep : table["irreps"])
      if (irrep["label"] == c.label) row = irrep;
    ASSERT_FALSE(row.is_null()) << c.label;
    for (const Operation& op : c.operations) {
      int kept = 0;
      for (const Position& p : c.pair) {
        bool same = true;
        for (int i = 0; i < 3; ++i) {
          double image = op.translation[i];
          for (int j = 0; j < 3; ++j) image += op.rotation[i][j] * p[j];
          const double d = image - p[i];
          same = same && std::abs(d - std::round(d)) < 1e-6;
        }
        kept += same;
      }
      const int sz = op.rotation[2][2];
      EXPECT_EQ(row["characters"][class_of(op.name)], sz * (kept - 1)) << c.file << " " << c.label << " " << op.name;
    }
    const ProcessResult r = Cli({"crystal", Fixture(c.file), "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(nlohmann::json::parse(r.out)["modes"]["wyckoff"][0]["modes"].contains(c.label)) << c.file;
  }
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
      {{"crystal", Fixture("anatase_journal.cif"), "--block", "GLOBAL"},
       "line 10: data_global holds no structure (no cell and atoms); the blocks with one: I.\n"},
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
