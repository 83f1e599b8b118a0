// Crystals read from structure files: symmetry, Wyckoff positions, the frame
// and the zone-centre modes, against printed results and a second method.
#include <gtest/gtest.h>

#include <spglib.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "representations/charactertable.hpp"
#include "structures/crystal.hpp"
#include "core/error.hpp"
#include "groups/finitegroup.hpp"
#include "structures/magneticstructure.hpp"
#include "magnetic/magneticsymbol.hpp"
#include "magnetic/magnetictensor.hpp"
#include "tensors/tensortype.hpp"

using namespace ombrivax;

namespace {

std::string Fixture(const std::string& name) { return std::string(OMBRIVAX_STRUCTURES_DIR) + "/" + name; }

std::map<std::string, int> AsMap(const std::vector<IrrepCount>& counts) {
  std::map<std::string, int> m;
  for (const IrrepCount& c : counts) m[c.label] = c.multiplicity;
  return m;
}

// The second method: the site-symmetry (correlation) method. An orbit whose
// site group is S contributes Ind_S^G of the vector representation restricted
// to S; by Frobenius reciprocity the multiplicity of an irreducible Gamma is
// (1/|S|) sum over s in S of chi_Gamma(s) trace(s). S is found here from the
// database's operations of the standard setting (centrings included) acting
// on the atom's position carried there by x_s = P x + p: nothing of the
// permutation count of the library is used.
std::map<std::string, int> InducedVector(const CharacterTable& table, const std::vector<std::size_t>& site) {
  std::map<std::string, int> modes;
  for (const PhysicalIrrep& p : table.physical) {
    double sum = 0, norm = 0;
    for (std::size_t s : site)
      sum += p.characters[table.class_of[s]].real().to_double() * Trace(table.group.group.operations[s]);
    for (std::size_t g = 0; g < table.Order(); ++g) norm += std::pow(p.characters[table.class_of[g]].real().to_double(), 2);
    const double m = sum / static_cast<double>(site.size()) / (norm / static_cast<double>(table.Order()));
    EXPECT_NEAR(m, std::round(m), 1e-9) << p.label;
    if (std::lround(m) > 0) modes[p.label] = static_cast<int>(std::lround(m));
  }
  return modes;
}

std::map<std::string, int> SiteSymmetryModes(const CrystalReport& r, const CrystalAtom& atom, int* primitive_atoms) {
  int rotations[192][3][3];
  double translations[192][3];
  const int n = spg_get_symmetry_from_database(rotations, translations, r.found.hall_number);
  Vector3 xs{};
  for (std::size_t i = 0; i < 3; ++i) {
    xs[i] = r.origin_shift[i];
    for (std::size_t j = 0; j < 3; ++j) xs[i] += r.transformation[i][j] * atom.position[j];
  }
  const CharacterTable table = MakeCharacterTable(r.point_group);
  std::vector<std::size_t> site;  // operations of the point group fixing the atom
  for (int k = 0; k < n; ++k) {
    bool fixed = true;
    Matrix3i m;
    for (std::size_t i = 0; i < 3; ++i) {
      double image = translations[k][i];
      for (std::size_t j = 0; j < 3; ++j) {
        m[i][j] = rotations[k][i][j];
        image += rotations[k][i][j] * xs[j];
      }
      const double d = image - xs[i];
      if (std::abs(d - std::round(d)) > 1e-4) fixed = false;
    }
    const std::size_t at = FindOperation(table.group, m);
    EXPECT_LT(at, table.Order());
    if (fixed && std::find(site.begin(), site.end(), at) == site.end()) site.push_back(at);
  }
  *primitive_atoms = static_cast<int>(table.Order() / site.size());
  return InducedVector(table, site);
}

struct Expected {
  const char* file;
  int number;
  const char* symbol;
  const char* point_group;  // the setting's symbol
  std::vector<std::pair<const char*, const char*>> wyckoff;  // label, Wyckoff position
  std::map<std::string, int> optic;                          // printed optic modes; empty: not checked
};

// Space groups and Wyckoff positions as International Tables Vol. A and the
// structure papers give them; optic modes as printed: rutile (Porto, Fleury
// and Damen, Phys. Rev. 154 (1967) 522), alpha-quartz (Scott and Porto,
// Phys. Rev. 161 (1967) 903), corundum-type Cr2O3 (2 A1g + 5 Eg Raman,
// 2 A2u + 4 Eu infrared, 3 A2g + 2 A1u silent: Porto and Krishnan, J. Chem.
// Phys. 47 (1967) 1009, for Al2O3), silicon (the Raman T2g at 520 cm-1),
// LaMnO3 in Pnma (7 Ag, 8 Au: Iliev et al., Phys. Rev. B 57 (1998) 2872).
const Expected kCrystals[] = {
    {"rutile.cif", 136, "P4_2/mnm", "4/mmm", {{"Ti1", "2a"}, {"O1", "4f"}},
     {{"A1g", 1}, {"A2g", 1}, {"B1g", 1}, {"B2g", 1}, {"Eg", 1}, {"A2u", 1}, {"B1u", 2}, {"Eu", 3}}},
    {"quartz.cif", 154, "P3_221", "321", {{"Si1", "3b"}, {"O1", "6c"}}, {{"A1", 4}, {"A2", 4}, {"E", 8}}},
    {"Cr2O3.mcif", 167, "R-3c", "-3m1", {{"Cr1", "12c"}, {"O1", "18e"}},
     {{"A1g", 2}, {"Eg", 5}, {"A2u", 2}, {"Eu", 4}, {"A2g", 3}, {"A1u", 2}}},
    {"2104737.cif", 227, "Fd-3m", "m-3m", {{"Si1", "8a"}}, {{"T2g", 1}}},
    {"9013104.cif", 227, "Fd-3m", "m-3m", {{"Si", "8a"}}, {{"T2g", 1}}},
    {"Al.cif", 225, "Fm-3m", "m-3m", {{"AL1", "4a"}}, {}},
    {"LaMnO3.cif", 62, "Pnma", "mmm", {{"La1", "4c"}, {"Mn1", "4b"}, {"O1", "4c"}, {"O2", "8d"}}, {}},
    {"CuAu_disordered.cif", 225, "Fm-3m", "m-3m", {{"Cu1", "4a"}, {"Au1", "4a"}}, {}},
    // A supercell and a magnetic cell larger than the nuclear one (with and
    // without its moments): the rock-salt and CsCl structures have the one
    // optic T1u, infrared active, and no first-order Raman mode.
    {"CsCl_2x1x1.cif", 221, "Pm-3m", "m-3m", {{"Cs1", "1a"}, {"Cs2", "1a"}, {"Cl1", "1b"}, {"Cl2", "1b"}}, {{"T1u", 1}}},
    {"NiO_Cc2c.mcif", 225, "Fm-3m", "m-3m", {{"Ni1", "4a"}, {"O1", "4b"}}, {{"T1u", 1}}},
    {"NiO_Cc2c_nuclear.cif", 225, "Fm-3m", "m-3m", {{"Ni1", "4a"}, {"O1", "4b"}}, {{"T1u", 1}}},
};

}  // namespace

TEST(Crystal, FindsSymmetryWyckoffPositionsAndModesOfTheFixtures) {
  for (const Expected& e : kCrystals) {
    SCOPED_TRACE(e.file);
    const CrystalReport r = ReadCrystal(Fixture(e.file), {});
    EXPECT_EQ(r.found.number, e.number);
    EXPECT_EQ(r.found.symbol, e.symbol);
    EXPECT_EQ(r.point_group.symbol, e.point_group);
    for (const auto& site : e.wyckoff) {
      const auto& label = site.first;
      const auto& wyckoff = site.second;
      auto atom = std::find_if(r.atoms.begin(), r.atoms.end(), [&](const CrystalAtom& a) { return a.label == label; });
      ASSERT_NE(atom, r.atoms.end()) << label;
      EXPECT_EQ(atom->wyckoff, wyckoff) << label;
    }
    if (!e.optic.empty()) {
      EXPECT_EQ(AsMap(r.modes.optic), e.optic);
    }

    // The second method, orbit by orbit and in total.
    std::map<std::string, int> total;
    int atoms = 0;
    for (const WyckoffModes& w : r.modes.wyckoff) {
      auto atom = std::find_if(r.atoms.begin(), r.atoms.end(), [&](const CrystalAtom& a) { return a.label == w.labels[0]; });
      int primitive = 0;
      const std::map<std::string, int> expected = SiteSymmetryModes(r, *atom, &primitive);
      EXPECT_EQ(AsMap(w.modes), expected) << w.wyckoff;
      EXPECT_EQ(w.atoms, primitive) << w.wyckoff;
      // The Wyckoff multiplicity is the orbit in the conventional cell:
      // its primitive-cell atoms times the cells the conventional one holds.
      const double cells = r.standard_cell.volume / r.cell.volume * r.cell_atoms / r.modes.atoms;
      EXPECT_EQ(std::stoi(w.wyckoff), std::lround(primitive * cells)) << w.wyckoff;
      for (const auto& [label, m] : expected) total[label] += m;
      atoms += primitive;
    }
    EXPECT_EQ(AsMap(r.modes.total), total);
    EXPECT_EQ(r.modes.atoms, atoms);
    int dimension = 0;
    for (const IrrepCount& c : r.modes.total) dimension += c.dimension * c.multiplicity;
    EXPECT_EQ(dimension, 3 * atoms);
    // Acoustic: the vector representation, induced from the whole group.
    const CharacterTable table = MakeCharacterTable(r.point_group);
    std::vector<std::size_t> all(table.Order());
    for (std::size_t g = 0; g < all.size(); ++g) all[g] = g;
    EXPECT_EQ(AsMap(r.modes.acoustic), InducedVector(table, all));
  }
}

TEST(Crystal, RutileAndQuartzActivitiesAsPrinted) {
  const CrystalReport rutile = ReadCrystal(Fixture("rutile.cif"), {});
  EXPECT_EQ(rutile.modes.raman, (std::vector<std::string>{"A1g", "B1g", "B2g", "Eg"}));
  EXPECT_EQ(rutile.modes.infrared, (std::vector<std::string>{"A2u", "Eu"}));
  EXPECT_EQ(rutile.modes.silent, (std::vector<std::string>{"A2g", "B1u"}));
  EXPECT_EQ(rutile.formula, "O2 Ti");
  EXPECT_EQ(rutile.z, 2);
  const CrystalReport quartz = ReadCrystal(Fixture("quartz.cif"), {});
  EXPECT_EQ(quartz.modes.raman, (std::vector<std::string>{"A1", "E"}));
  EXPECT_EQ(quartz.modes.infrared, (std::vector<std::string>{"A2", "E"}));
  EXPECT_TRUE(quartz.modes.silent.empty());
  EXPECT_EQ(quartz.z, 3);
  EXPECT_EQ(quartz.formula, "O2 Si");
}

// The frame: x along a, y along b* and z along c of the standard cell; for
// a non-standard setting (LaMnO3 in Pbnm) the standard cell is the file's
// with its axes permuted to Pnma's (a_s = b, b_s = c, c_s = a).
TEST(Crystal, FrameIsThatOfTheStandardCell) {
  const CrystalReport quartz = ReadCrystal(Fixture("quartz.cif"), {});
  const double a = 4.9134, c = 5.4052;
  const RealMatrix3 expected = {{{a, -a / 2, 0}, {0, a * std::sqrt(3.0) / 2, 0}, {0, 0, c}}};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(quartz.frame[i][j], expected[i][j], 1e-9) << i << j;
  EXPECT_TRUE(quartz.standard_setting);

  const CrystalReport lamno3 = ReadCrystal(Fixture("LaMnO3.cif"), {});
  EXPECT_FALSE(lamno3.standard_setting);
  EXPECT_EQ(lamno3.stated.symbol, "P b n m");
  EXPECT_FALSE(lamno3.differs);
  const RealMatrix3 permuted = {{{0, 5.7473, 0}, {0, 0, 7.6929}, {5.5367, 0, 0}}};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(lamno3.frame[i][j], permuted[i][j], 1e-9) << i << j;
  EXPECT_NEAR(lamno3.standard_cell.a, 5.7473, 1e-9);
  EXPECT_NEAR(lamno3.standard_cell.c, 5.5367, 1e-9);
}

// Cr2O3: R-3'c' (BNS 167.106, as the Bilbao magnetic tables list Cr2O3),
// magnetic point group -3'm', whose magnetoelectric tensor is diagonal with
// alpha11 = alpha22 and alpha33 (Dzyaloshinskii, JETP 10 (1960) 628), and no
// anomalous Hall effect (an antiferromagnet without a magnetization).
TEST(Crystal, MagneticCifDrivesTimeOddTensors) {
  const CrystalReport r = ReadCrystal(Fixture("Cr2O3.mcif"), {});
  ASSERT_TRUE(r.magnetic.has_value());
  EXPECT_EQ(r.magnetic->bns_number, "167.106");
  EXPECT_EQ(r.magnetic->symbol, "R-3'c'");
  EXPECT_EQ(r.magnetic->symbol_source, "derived");
  EXPECT_EQ(r.magnetic->type, 3);
  EXPECT_EQ(r.magnetic->point_group.symbol, "-3'm'1");
  EXPECT_EQ(r.magnetic->type_symbol, "-3'm'");
  // The same group as the symbol names it, in the same axes.
  const MagneticPointGroup named = GetMagneticGroup("-3'm'1");
  EXPECT_TRUE(IsMagneticSubgroup(named, r.magnetic->point_group));
  EXPECT_TRUE(IsMagneticSubgroup(r.magnetic->point_group, named));
  const TensorForm me = CrystalTensorForm(r, GetTensorType("magnetoelectric"));
  ASSERT_EQ(me.free.size(), 2u);
  EXPECT_EQ(me.components[me.free[0]].name, "alpha11");
  EXPECT_EQ(me.components[me.free[1]].name, "alpha33");
  EXPECT_EQ(CrystalTensorForm(r, GetTensorType("anomalous-hall")).free.size(), 0u);
  // Without its moments the crystal is a grey group: nothing time-odd.
  const CrystalReport plain = ReadCrystal(Fixture("rutile.cif"), {});
  EXPECT_FALSE(plain.magnetic.has_value());
}

// A ferromagnet: bcc iron in P1 with both atoms' moments along c. spglib
// finds I4/mm'm' (BNS 139.537); its magnetic point group 4/mm'm' allows a
// magnetization along z and the anomalous Hall conductivity sigma12 =
// -sigma21 (Kleiner 1966), both in the frame.
TEST(Crystal, FerromagnetHasAnomalousHallEffect) {
  const std::string text =
      "data_Fe\n_cell_length_a 2.8665\n_cell_length_b 2.8665\n_cell_length_c 2.8665\n"
      "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1'\n"
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nFe1 0 0 0\nFe2 0.5 0.5 0.5\n"
      "loop_\n_atom_site_moment.label\n_atom_site_moment.crystalaxis_x\n_atom_site_moment.crystalaxis_y\n"
      "_atom_site_moment.crystalaxis_z\nFe1 0 0 2.2\nFe2 0 0 2.2\n";
  const CrystalReport r = ReadCrystalText(text, "Fe.mcif", {});
  EXPECT_EQ(r.found.number, 229);
  EXPECT_TRUE(r.differs);  // the file says P1
  ASSERT_TRUE(r.magnetic.has_value());
  EXPECT_EQ(r.magnetic->bns_number, "139.537");
  EXPECT_EQ(r.magnetic->symbol, "I4/mm'm'");
  EXPECT_EQ(r.magnetic->type_symbol, "4/mm'm'");
  const TensorForm hall = CrystalTensorForm(r, GetTensorType("anomalous-hall"));
  ASSERT_EQ(hall.free.size(), 1u);
  EXPECT_EQ(hall.components[hall.free[0]].name, "sigma12");
  const TensorForm m = CrystalTensorForm(r, GetTensorType("magnetization"));
  ASSERT_EQ(m.free.size(), 1u);
  EXPECT_EQ(m.components[m.free[0]].name, "M3");
}

TEST(Crystal, PrimesGoWhereThePointGroupHasThem) {
  const struct {
    const char* space_group;
    const char* point_group;
    const char* bns;
  } cases[] = {
      {"R-3c", "-3'm'1", "R-3'c'"},     {"P4_2/mnm", "4'/mm'm", "P4_2'/mn'm"}, {"Pnma", "m'm'm", "Pn'm'a"},
      {"P6_3/mmc", "6'/m'mm'", "P6_3'/m'mc'"}, {"Fd-3m", "m-3m'", "Fd-3m'"},   {"P2_1/c", "2'/m'", "P2_1'/c'"},
      {"P3_221", "32'1", "P3_22'1"},    {"Pnma", "mmmx", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PrimedSpaceGroupSymbol(c.space_group, c.point_group), c.bns) << c.space_group;
}

TEST(Crystal, BlocksAndPartialOccupancy) {
  const CrystalReport first = ReadCrystal(Fixture("two_blocks.cif"), {});
  EXPECT_EQ(first.block, "NaCl");
  EXPECT_EQ(first.blocks, (std::vector<std::string>{"NaCl", "CsCl"}));
  EXPECT_EQ(first.found.number, 225);
  CrystalOptions options;
  options.block = "CsCl";
  const CrystalReport second = ReadCrystal(Fixture("two_blocks.cif"), options);
  EXPECT_EQ(second.found.number, 221);
  EXPECT_EQ(second.formula, "Cl Cs");
  options.block = "KCl";
  EXPECT_THROW(ReadCrystal(Fixture("two_blocks.cif"), options), Error);

  const CrystalReport alloy = ReadCrystal(Fixture("CuAu_disordered.cif"), {});
  EXPECT_EQ(alloy.modes.atoms, 1);  // the shared site is one atom
  EXPECT_EQ(alloy.formula, "Au Cu");
  EXPECT_EQ(alloy.z, 2);
  EXPECT_FALSE(alloy.notes.empty());
}

TEST(Crystal, BadFilesFailWithFileLineAndReason) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"bad/truncated.cif", "truncated.cif\", line 17: not valid CIF"},
      {"bad/no_cell.cif", "no_cell.cif\", line 3: no cell in data_no_cell: _cell_length_a is missing"},
      {"bad/zero_volume.cif", "zero_volume.cif\", line 8: the cell has a zero or negative volume"},
      {"bad/not_a_group.cif", "not_a_group.cif\", line 9: the operations of _symmetry_equiv_pos_as_xyz do not form a group"},
      {"bad/overlap.cif", "overlap.cif\", line 10: atoms overlap: \"Cs1\" and \"Cl1\" are 0.040 Å apart"},
      {"bad/unknown_symbol.cif", "unknown_symbol.cif\", line 9: the space group \"P 9/q\""},
      {"bad/binary.cif", "binary.cif\", line 3: the byte 0x00 is no text"},
      {"no_such_file.cif", "Cannot open file"},
  };
  for (const auto& c : cases) {
    try {
      ReadCrystal(Fixture(c.file), {});
      ADD_FAILURE() << c.file << " was read";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // Text cut anywhere fails cleanly or reads: never anything else.
  const std::string whole = "data_x\n_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\nloop_\n_atom_site_label\n"
                            "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nC1 0 0 0\nC2 0.5 0.5 0.5\n";
  for (std::size_t n = 0; n < whole.size(); ++n) {
    try {
      ReadCrystalText(whole.substr(0, n), "cut.cif", {});
    } catch (const Error&) {
    }
  }
}
