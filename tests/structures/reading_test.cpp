// Structure files read as a crystallographer reads them: the symmetry the
// file states by one order of authority, atoms listed twice, atoms off their
// special positions, split sites, rounded coordinates, elements from labels,
// and the small habits of real files (a first block without a structure, a
// byte-order mark, older magnetic tags, lengths in nm or pm, mixed sites).
#include <gtest/gtest.h>

#include <spglib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "structures/crystal.hpp"
#include "structures/statedgroup.hpp"

using namespace ombrivax;

namespace {

std::string Fixture(const std::string& name) { return std::string(OMBRIVAX_STRUCTURES_DIR) + "/" + name; }

bool HasNote(const CrystalReport& r, const std::string& part) {
  return std::any_of(r.notes.begin(), r.notes.end(), [&](const std::string& n) { return n.find(part) != std::string::npos; });
}

std::string Notes(const CrystalReport& r) {
  std::string all;
  for (const std::string& n : r.notes) all += n + "\n";
  return all;
}

const CrystalAtom& Atom(const CrystalReport& r, const std::string& label) {
  auto it = std::find_if(r.atoms.begin(), r.atoms.end(), [&](const CrystalAtom& a) { return a.label == label; });
  if (it == r.atoms.end()) throw std::runtime_error("no atom " + label);
  return *it;
}

struct Site {
  const char* label;
  double x, y, z;
};

// The atoms' orbits under spglib's own database operations of one setting,
// counted here without the library: the independent count of the cell.
int ExpandedCount(int hall_number, const std::vector<Site>& sites) {
  int rotations[192][3][3];
  double translations[192][3];
  const int n = spg_get_symmetry_from_database(rotations, translations, hall_number);
  int total = 0;
  for (const Site& s : sites) {
    std::vector<std::array<double, 3>> images;
    for (int k = 0; k < n; ++k) {
      std::array<double, 3> p{};
      const double x[3] = {s.x, s.y, s.z};
      for (int i = 0; i < 3; ++i) {
        p[i] = translations[k][i];
        for (int j = 0; j < 3; ++j) p[i] += rotations[k][i][j] * x[j];
        p[i] -= std::floor(p[i]);
      }
      const bool seen = std::any_of(images.begin(), images.end(), [&](const std::array<double, 3>& q) {
        for (int i = 0; i < 3; ++i) {
          const double d = p[i] - q[i];
          if (std::abs(d - std::round(d)) > 1e-6) return false;
        }
        return true;
      });
      if (!seen) images.push_back(p);
    }
    total += static_cast<int>(images.size());
  }
  return total;
}

// spglib's Hall number of a Hall symbol (its database's settings).
int HallNumber(const std::string& hall) {
  for (int h = 1; h <= 530; ++h)
    if (spg_get_spacegroup_type(h).hall_symbol == hall) return h;
  return 0;
}

const std::string kSpinelCell =
    "data_spinel\n_cell_length_a 8.0832\n_cell_length_b 8.0832\n_cell_length_c 8.0832\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";
const std::string kSpinelAtoms =
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "Mg1 0.125 0.125 0.125\nAl1 0.5 0.5 0.5\nO1 0.2624 0.2624 0.2624\n";

}  // namespace

// Spinel in origin-choice-2 coordinates, its group stated every way files
// state it: 8 Mg + 16 Al + 32 O = 56 atoms (International Tables' 8a, 16d,
// 32e) and MgAl2O4, whichever statement decides; where the symbol alone
// leaves the origin open the atoms decide, and a note says so.
TEST(Reading, TheStrongestStatementOfTheGroupDecides) {
  const int origin2 = HallNumber("-F 4vw 2vw 3");
  ASSERT_NE(origin2, 0);
  const int expected = ExpandedCount(origin2, {{"Mg1", 0.125, 0.125, 0.125}, {"Al1", 0.5, 0.5, 0.5}, {"O1", 0.2624, 0.2624, 0.2624}});
  EXPECT_EQ(expected, 56);
  const struct {
    const char* name;
    std::string statements;
    const char* note;  // a note that must be there, or nullptr for none about the group
  } cases[] = {
      {"symbol and Hall symbol", "_symmetry_space_group_name_H-M 'F d -3 m'\n_symmetry_space_group_name_Hall '-F 4vw 2vw 3'\n", nullptr},
      {"ICSD's Z", "_symmetry_space_group_name_H-M 'F d -3 m Z'\n", nullptr},
      {"colon", "_space_group_name_H-M_alt 'F d -3 m :2'\n", nullptr},
      {"words", "_space_group_name_H-M_alt 'Fd-3m (origin choice 2)'\n", nullptr},
      {"number with its code", "_space_group_IT_number 227\n_space_group_IT_coordinate_system_code 2\n", nullptr},
      {"the older cubic spelling", "_symmetry_space_group_name_H-M 'F d 3 m'\n", "leaves the origin choice open: origin choice 2"},
      {"symbol alone", "_symmetry_space_group_name_H-M 'F d -3 m'\n", "leaves the origin choice open: origin choice 2"},
      {"number alone", "_symmetry_Int_Tables_number 227\n", "leaves the origin choice open: origin choice 2"},
      {"Hall against ICSD's S", "_symmetry_space_group_name_H-M 'F d -3 m S'\n_symmetry_space_group_name_Hall '-F 4vw 2vw 3'\n",
       "disagree: the Hall symbol \"-F 4vw 2vw 3\" names 227 F d -3 m:2"},
      {"Hall against the number", "_symmetry_Int_Tables_number 225\n_symmetry_space_group_name_Hall '-F 4vw 2vw 3'\n",
       "but the number 225 names 225 F m -3 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CrystalReport r = ReadCrystalText(kSpinelCell + c.statements + kSpinelAtoms, "spinel.cif", {});
    EXPECT_EQ(r.cell_atoms, expected);
    EXPECT_EQ(r.formula, "Al2 Mg O4");
    EXPECT_EQ(r.z, 8);
    EXPECT_EQ(r.found.number, 227);
    EXPECT_EQ(Atom(r, "Mg1").wyckoff, "8a");
    EXPECT_EQ(Atom(r, "Al1").wyckoff, "16d");
    EXPECT_EQ(Atom(r, "O1").wyckoff, "32e");
    EXPECT_EQ(r.stated.setting_hall, "-F 4vw 2vw 3");
    if (c.note) EXPECT_TRUE(HasNote(r, c.note)) << Notes(r);
    else EXPECT_TRUE(r.notes.empty()) << Notes(r);
  }
  // The fixture, and the listed operations above every symbol.
  const CrystalReport fixture = ReadCrystal(Fixture("spinel.cif"), {});
  EXPECT_EQ(fixture.cell_atoms, 56);
  EXPECT_EQ(fixture.stated.hall, "-F 4vw 2vw 3");
  const CrystalReport listed = ReadCrystal(Fixture("quartz.cif"), {});
  EXPECT_EQ(listed.stated.setting_hall, "P 32 2\"");
  EXPECT_TRUE(listed.notes.empty()) << Notes(listed);
  // A number names every setting of its group: Pbnm's operations, its
  // symbol and the number 62 agree (LaMnO3.cif's atoms, by the symbol here) (Hall symbols of International Tables
  // Vol. B, Table A1.4.2.7).
  const CrystalReport pbnm = ReadCrystal(Fixture("LaMnO3.cif"), {});
  EXPECT_TRUE(pbnm.notes.empty()) << Notes(pbnm);
  const std::string lamno3 = "data_LaMnO3\n_cell_length_a 5.5367\n_cell_length_b 5.7473\n_cell_length_c 7.6929\n"
                             "_symmetry_space_group_name_H-M 'P b n m'\n_symmetry_Int_Tables_number 62\nloop_\n"
                             "_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                             "La1 -0.0078 0.0490 0.25\nMn1 0.5 0 0\nO1 0.0745 0.4874 0.25\nO2 0.7256 0.3066 0.0384\n";
  const CrystalReport named = ReadCrystalText(lamno3, "LaMnO3.cif", {});
  EXPECT_EQ(named.stated.setting_hall, "-P 2c 2ab");
  EXPECT_EQ(named.found.number, 62);
  EXPECT_EQ(named.cell_atoms, 20);
  EXPECT_TRUE(named.notes.empty()) << Notes(named);
}

TEST(Reading, SymbolsAsDatabasesSpellThem) {
  const struct {
    const char* written;
    const char* read;
    bool setting;
  } cases[] = {
      {"F d -3 m Z", "F d -3 m:2", true},  {"F d -3 m S", "F d -3 m:1", true}, {"R -3 m H", "R -3 m:H", true},
      {"R -3 c R", "R -3 c:R", true},      {"P 4/n m m Z", "P 4/n m m:2", true}, {"P4_2/mnm", "P42/mnm", false},
      {"F d -3 m:2", "F d -3 m:2", true},  {"I 41/a m d (origin choice 1)", "I 41/a m d:1", true},
      {"P n m a", "P n m a", false},       {"P 21/c", "P 21/c", false},      {"P2(1)/c", "P21/c", false},
      {"P2(1)2(1)2(1)", "P212121", false},
  };
  for (const auto& c : cases) {
    bool setting = false;
    EXPECT_EQ(DatabaseSymbol(c.written, &setting), c.read) << c.written;
    EXPECT_EQ(setting, c.setting) << c.written;
  }
}

// Anatase after a journal's data_global, in origin choice 2 by its Hall
// symbol: 4 Ti on 4a and 8 O on 8e.
TEST(Reading, AJournalsFileAndItsBlocks) {
  const CrystalReport r = ReadCrystal(Fixture("anatase_journal.cif"), {});
  EXPECT_EQ(r.block, "I");
  EXPECT_TRUE(r.first_without_structure);
  EXPECT_TRUE(HasNote(r, "the first block, data_global, holds no structure: data_I")) << Notes(r);
  EXPECT_EQ(r.cell_atoms, ExpandedCount(HallNumber("-I 4bd 2"), {{"Ti1", 0, 0.75, 0.125}, {"O1", 0, 0.25, 0.0831}}));
  EXPECT_EQ(r.cell_atoms, 12);
  EXPECT_EQ(Atom(r, "Ti1").wyckoff, "4a");
  EXPECT_EQ(Atom(r, "O1").wyckoff, "8e");
  for (const char* name : {"I", "i", "data_I", "DATA_i"}) {
    CrystalOptions options;
    options.block = name;
    const CrystalReport named = ReadCrystal(Fixture("anatase_journal.cif"), options);
    EXPECT_EQ(named.block, "I") << name;
    EXPECT_FALSE(named.first_without_structure) << name;
  }
  CrystalOptions options;
  options.block = "NACL";
  EXPECT_EQ(ReadCrystal(Fixture("two_blocks.cif"), options).block, "NaCl");
  // Two structures after the global block: named, not guessed.
  const std::string structure = "_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\nloop_\n_atom_site_label\n"
                                "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nC1 0 0 0\n";
  const std::string text = "data_global\n_journal_year 2001\ndata_A\n" + structure + "data_B\n" + structure;
  try {
    ReadCrystalText(text, "two.cif", {});
    ADD_FAILURE() << "read";
  } catch (const Error& e) {
    const std::string m = WordParameters(e.what(), [](std::string_view key) { return "--" + std::string(key); });
    EXPECT_NE(m.find("the first block, data_global, holds no structure (no cell and atoms); 2 blocks do: A, B; name one "
                     "with --block"),
              std::string::npos)
        << m;
  }
  // A byte-order mark before the first block.
  const CrystalReport marked = ReadCrystalText("\xEF\xBB\xBF" "data_C\n" + structure, "bom.cif", {});
  EXPECT_EQ(marked.block, "C");
}

// Atoms as the file meant them: each case with the cell's atoms counted by
// hand (CsCl 1 + 1, NaCl 4 + 4, rutile 2 + 4, KDP's average structure
// 4 K + 4 P + 16 O + 8 H in the I cell, half of it primitive: 16 atoms and
// 48 modes, against 20 and 60 with the split hydrogen kept apart).
TEST(Reading, DuplicatesMovedAtomsAndSplitSites) {
  const struct {
    const char* file;
    int cell_atoms;
    const char* formula;
    int z;
    const char* note;
  } cases[] = {
      {"CsCl_corners.cif", 2, "Cl Cs", 1,
       "atoms listed again, each taken once: \"Cs2\", \"Cs3\", \"Cs4\", \"Cs5\", \"Cs6\", \"Cs7\" and \"Cs8\" are \"Cs1\" again (up to 0.000 Å away)"},
      {"NaCl_full_cell.cif", 8, "Cl Na", 4,
       "\"Na2\", \"Na3\" and \"Na4\" are \"Na1\" again (it or its images, up to 0.000 Å away); \"Cl2\", \"Cl3\" and \"Cl4\" are \"Cl1\" again"},
      {"rutile_off_mirror.cif", 6, "O2 Ti", 2, "images of \"O1\" up to 0.455 Å apart"},
      {"KDP.cif", 32, "H2 K O4 P", 4, "split sites: images of \"H1\", partly occupied, lie up to 0.361 Å apart"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const CrystalReport r = ReadCrystal(Fixture(c.file), {});
    EXPECT_EQ(r.cell_atoms, c.cell_atoms);
    EXPECT_EQ(r.formula, c.formula);
    EXPECT_EQ(r.z, c.z);
    EXPECT_TRUE(HasNote(r, c.note)) << Notes(r);
  }
  const CrystalReport cscl = ReadCrystal(Fixture("CsCl_corners.cif"), {});
  EXPECT_EQ(cscl.found.number, 221);
  EXPECT_EQ(cscl.atoms.size(), 2u);
  // Rutile's O written (x + d, x - d, 0), d = 0.035: its distance from the
  // mirror x = y is d a sqrt 2, the move the note gives.
  const CrystalReport rutile = ReadCrystal(Fixture("rutile_off_mirror.cif"), {});
  EXPECT_EQ(Atom(rutile, "O1").wyckoff, "4f");
  char moved[32];
  std::snprintf(moved, sizeof moved, "moved by up to %.3f Å", 0.035 * 4.5937 * std::sqrt(2.0));
  EXPECT_TRUE(HasNote(rutile, moved)) << Notes(rutile);
  const CrystalReport kdp = ReadCrystal(Fixture("KDP.cif"), {});
  EXPECT_EQ(kdp.found.number, 122);
  EXPECT_EQ(kdp.modes.atoms, 16);
  EXPECT_EQ(Atom(kdp, "H1").wyckoff, "8d");
  int modes = 0;
  for (const IrrepCount& c : kdp.modes.total) modes += c.multiplicity * c.dimension;
  EXPECT_EQ(modes, 48);
}

// Wurtzite with its thirds rounded: Cmc2_1 at 0.001 Å, and the ladder
// names P6_3mc, which 0.01 Å finds.
TEST(Reading, TheToleranceLadderNamesAHigherGroup) {
  const CrystalReport rounded = ReadCrystal(Fixture("ZnO_rounded.cif"), {});
  EXPECT_EQ(rounded.found.number, 36);
  ASSERT_EQ(rounded.higher.size(), 1u);
  EXPECT_EQ(rounded.higher[0].tolerance, 0.01);
  EXPECT_EQ(rounded.higher[0].number, 186);
  EXPECT_EQ(rounded.higher[0].symbol, "P6_3mc");
  EXPECT_TRUE(HasNote(rounded, "186 P6_3mc at 0.01 Å")) << Notes(rounded);
  CrystalOptions options;
  options.tolerance = 0.01;
  const CrystalReport taken = ReadCrystal(Fixture("ZnO_rounded.cif"), options);
  EXPECT_EQ(taken.found.number, 186);
  EXPECT_TRUE(taken.higher.empty());
  EXPECT_TRUE(ReadCrystal(Fixture("rutile.cif"), {}).higher.empty());
}

// CIF's rule for elements: two letters before one where the case does not
// decide (gemmi reads these labels so too).
TEST(Reading, ElementsFromLabels) {
  const struct {
    const char* label;
    const char* element;
    bool undecided;
  } cases[] = {
      {"SN1", "Sn", true}, {"CL1", "Cl", true}, {"FE1", "Fe", true}, {"NA1", "Na", true}, {"CA1", "Ca", true},
      {"CS1", "Cs", true}, {"BR1", "Br", true}, {"Sn1", "Sn", false}, {"S1", "S", false},   {"O1", "O", false},
      {"OW1", "O", false}, {"Ow1", "O", false}, {"C1a", "C", false},  {"Co1", "Co", false}, {"ZN1", "Zn", false},
  };
  std::string text = "data_labels\n_cell_length_a 40\n_cell_length_b 40\n_cell_length_c 40\n_symmetry_space_group_name_H-M 'P 1'\n"
                     "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  double x = 0;
  for (const auto& c : cases) text += std::string(c.label) + " " + std::to_string(x += 0.05) + " 0 0\n";
  const CrystalReport r = ReadCrystalText(text, "labels.cif", {});
  std::string undecided;
  for (const auto& c : cases) {
    EXPECT_EQ(Atom(r, c.label).element, c.element) << c.label;
    EXPECT_EQ(Atom(r, c.label).type_symbol, c.element) << c.label;
    if (c.undecided) undecided += std::string(undecided.empty() ? "" : ", ") + "\"" + c.label + "\" " + c.element;
  }
  EXPECT_TRUE(HasNote(r, "elements read from the labels alone (the file has no _atom_site_type_symbol for them) in capitals, "
                         "two-letter symbols first as CIF reads them: " + undecided))
      << Notes(r);
  const CrystalReport sns2 = ReadCrystal(Fixture("SnS2_labels.cif"), {});
  EXPECT_EQ(sns2.formula, "S2 Sn");
  EXPECT_EQ(sns2.z, 1);
}

TEST(Reading, TheSmallHabitsOfRealFiles) {
  // The older underscore spellings of the magnetic tags: Cr2O3 as its
  // fixture with the current ones.
  const CrystalReport now = ReadCrystal(Fixture("Cr2O3.mcif"), {});
  const CrystalReport old = ReadCrystal(Fixture("Cr2O3_old_tags.mcif"), {});
  ASSERT_TRUE(old.magnetic.has_value());
  EXPECT_EQ(old.magnetic->bns_number, "167.106");
  EXPECT_EQ(old.magnetic->operations, now.magnetic->operations);
  EXPECT_EQ(old.magnetic->stated_bns_symbol, "R-3'c'");
  EXPECT_EQ(old.stated.operations, 36);

  // No symmetry stated: no symbol put in the file's mouth.
  const std::string bare = "data_x\n_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\nloop_\n_atom_site_label\n"
                           "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nC1 0 0 0\n";
  const CrystalReport none = ReadCrystalText(bare, "bare.cif", {});
  EXPECT_EQ(none.stated.symbol, "");
  EXPECT_EQ(none.stated.number, 0);
  EXPECT_FALSE(none.differs);
  EXPECT_TRUE(HasNote(none, "the file names no space group and lists no operations")) << Notes(none);

  // Silicon with its cell in nm (0.5431): bonds of 0.235 Å, ten times short.
  const std::string si = "data_Si\n_cell_length_a 0.5431\n_cell_length_b 0.5431\n_cell_length_c 0.5431\n"
                         "_space_group_name_H-M_alt 'F d -3 m :1'\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                         "_atom_site_fract_y\n_atom_site_fract_z\nSi1 0 0 0\n";
  try {
    ReadCrystalText(si, "Si_nm.cif", {});
    ADD_FAILURE() << "read";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("are 0.235 Å apart"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("(are the cell's lengths in nm? CIF gives them in Å)"), std::string::npos) << e.what();
  }
  // Rutile in pm: its nearest atoms, Ti at 0 and O at (1/2 - x, 1/2 + x, 1/2)
  // less a lattice vector, 1.949 Å (as Abrahams and Bernstein give it) times 100.
  const std::string pm = "data_rutile\n_cell_length_a 459.37\n_cell_length_b 459.37\n_cell_length_c 295.87\n"
                         "_space_group_name_H-M_alt 'P 42/m n m'\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                         "_atom_site_fract_y\n_atom_site_fract_z\nTi1 0 0 0\nO1 0.30478 0.30478 0\n";
  const CrystalReport far = ReadCrystalText(pm, "rutile_pm.cif", {});
  const double ti_o = std::sqrt(2 * std::pow((0.5 - 0.30478) * 459.37, 2) + std::pow(295.87 / 2, 2));
  char nearest[64];
  std::snprintf(nearest, sizeof nearest, "the nearest atoms are %.1f Å apart", ti_o);
  EXPECT_TRUE(HasNote(far, nearest)) << Notes(far);
  EXPECT_TRUE(HasNote(far, "in pm?")) << Notes(far);

  // A rutile with tin and titanium mixed on 2a and oxygen 95 % present:
  // per formula unit Ti0.5 Sn0.5 O1.9 (2 metal places, 4 oxygen: Z = 2).
  const std::string mixed = "data_TiSnO2\n_cell_length_a 4.65\n_cell_length_b 4.65\n_cell_length_c 3.1\n"
                            "_space_group_name_H-M_alt 'P 42/m n m'\nloop_\n_atom_site_label\n_atom_site_type_symbol\n"
                            "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_occupancy\n"
                            "Ti1 Ti 0 0 0 0.5\nSn1 Sn 0 0 0 0.5\nO1 O 0.3 0.3 0 0.95\n";
  const CrystalReport tisn = ReadCrystalText(mixed, "TiSnO2.cif", {});
  EXPECT_EQ(tisn.formula, "O1.9 Sn0.5 Ti0.5");
  EXPECT_EQ(tisn.z, 2);
}
