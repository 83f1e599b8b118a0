// Cells larger than the crystal's primitive one: a supercell and a magnetic
// cell with k != 0. Each checked against spglib's dataset on the test's own
// expansion of the atoms and against the test's own atom count.
#include <gtest/gtest.h>

#include <spglib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "structures/crystal.hpp"

using namespace ombrivax;

namespace {

std::string Fixture(const std::string& name) { return std::string(OMBRIVAX_STRUCTURES_DIR) + "/" + name; }

using V = std::array<double, 3>;

// The test's own cell: atoms (fractional), kinds and moments (Cartesian).
struct OwnCell {
  double lattice[3][3];  // columns a, b, c
  std::vector<V> positions, moments;
  std::vector<int> types;
};

// NiO from the cubic rock-salt cell (a0 = 4.1771 Å), 2 x 2 x 2 of it, the
// moments +-1.9 μB along [1 1 -2] with the sign exp(i pi (x + y + z)) of
// k = (1/2, 1/2, 1/2): the structure of NiO_Cc2c.mcif built without it.
OwnCell NiOFromTheCubicCell() {
  const double a0 = 4.1771;
  OwnCell c{{{2 * a0, 0, 0}, {0, 2 * a0, 0}, {0, 0, 2 * a0}}, {}, {}, {}};
  const V fcc[4] = {{0, 0, 0}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}};
  const double m = 1.9 / std::sqrt(6.0);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k)
        for (const V& f : fcc) {
          const V x = {i + f[0], j + f[1], k + f[2]};
          const double sign = std::lround(x[0] + x[1] + x[2]) % 2 == 0 ? 1 : -1;
          c.positions.push_back({x[0] / 2, x[1] / 2, x[2] / 2});
          c.moments.push_back({sign * m, sign * m, -2 * sign * m});
          c.types.push_back(1);
          c.positions.push_back({(x[0] + 0.5) / 2, x[1] / 2, x[2] / 2});
          c.moments.push_back({0, 0, 0});
          c.types.push_back(2);
        }
  return c;
}

int SpaceGroupNumber(OwnCell& c) {
  std::unique_ptr<SpglibDataset, void (*)(SpglibDataset*)> d(
      spg_get_dataset(c.lattice, reinterpret_cast<double(*)[3]>(c.positions.data()), c.types.data(),
                      static_cast<int>(c.types.size()), 1e-3),
      spg_free_dataset);
  return d ? d->spacegroup_number : 0;
}

std::string BnsNumber(OwnCell& c) {
  std::unique_ptr<SpglibMagneticDataset, void (*)(SpglibMagneticDataset*)> d(
      spg_get_magnetic_dataset(c.lattice, reinterpret_cast<double(*)[3]>(c.positions.data()), c.types.data(),
                               &c.moments[0][0], 1, static_cast<int>(c.types.size()), 1, 1e-3),
      spg_free_magnetic_dataset);
  return d ? spg_get_magnetic_spacegroup_type(d->uni_number).bns_number : "";
}

// "A1 x y z" lines with the element Fe after the label.
std::string AddType(const std::string& atoms) {
  std::string out;
  std::size_t start = 0;
  while (start < atoms.size()) {
    const std::size_t end = atoms.find('\n', start);
    const std::string line = atoms.substr(start, end - start);
    const std::size_t space = line.find(' ');
    out += line.substr(0, space) + " Fe" + line.substr(space) + "\n";
    start = end + 1;
  }
  return out;
}

}  // namespace

struct CellCase {
  const char* file;
  int number;        // spglib on the test's own cell
  int cell_atoms;    // counted by hand: the file's cell volume over the primitive cell's, times its atoms
  int cells;         // primitive cells in the file's cell
  bool supercell;    // larger than the conventional cell
  int primitive_atoms;
};

// CsCl 2 x 1 x 1: 2 primitive cubes of 1 Cs + 1 Cl. NiO's magnetic cell:
// volume a0^3 (the cubic cell's), 4 primitive cells of 1 Ni + 1 O.
TEST(Cells, SupercellsAndMagneticCellsHaveTheCrystalsSymmetry) {
  OwnCell cscl{{{8.246, 0, 0}, {0, 4.123, 0}, {0, 0, 4.123}},
               {{0, 0, 0}, {0.5, 0, 0}, {0.25, 0.5, 0.5}, {0.75, 0.5, 0.5}},
               {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
               {1, 1, 2, 2}};
  OwnCell nio = NiOFromTheCubicCell();
  const int cscl_number = SpaceGroupNumber(cscl), nio_number = SpaceGroupNumber(nio);
  EXPECT_EQ(cscl_number, 221);
  EXPECT_EQ(nio_number, 225);
  for (const CellCase& c : {CellCase{"CsCl_2x1x1.cif", cscl_number, 4, 2, true, 2},
                            CellCase{"NiO_Cc2c.mcif", nio_number, 8, 4, false, 2},
                            CellCase{"NiO_Cc2c_nuclear.cif", nio_number, 8, 4, false, 2}}) {
    SCOPED_TRACE(c.file);
    const CrystalReport r = ReadCrystal(Fixture(c.file), {});
    EXPECT_EQ(r.found.number, c.number);
    EXPECT_EQ(r.cell_atoms, c.cell_atoms);
    EXPECT_EQ(r.primitive.cells, c.cells);
    EXPECT_EQ(r.primitive.supercell, c.supercell);
    EXPECT_EQ(r.primitive.atoms, c.primitive_atoms);
    EXPECT_EQ(r.modes.atoms, c.primitive_atoms);
    EXPECT_NEAR(r.primitive.cell.volume * c.cells, r.cell.volume, 1e-3);
    // (a_p, b_p, c_p) = (a, b, c) P: P^-1 whole, det P = 1 / cells.
    const RealMatrix3 back = Inverse(r.primitive.from_file);
    for (const auto& row : back)
      for (double x : row) EXPECT_NEAR(x, std::round(x), 1e-6);
    EXPECT_NEAR(std::abs(Determinant3(r.primitive.from_file)), 1.0 / c.cells, 1e-9);
  }
}

// NiO's magnetic group from the file is the one spglib finds on the test's
// own cell, with its symbol, and k is an L point of the cubic cell: each
// component 1/2 or -1/2 (the four of the star differ in the signs).
TEST(Cells, MagneticCellGivesItsGroupAndPropagationVector) {
  OwnCell nio = NiOFromTheCubicCell();
  const CrystalReport r = ReadCrystal(Fixture("NiO_Cc2c.mcif"), {});
  ASSERT_TRUE(r.magnetic.has_value());
  EXPECT_EQ(r.magnetic->bns_number, BnsNumber(nio));
  EXPECT_EQ(r.magnetic->bns_number, "15.90");
  EXPECT_EQ(r.magnetic->symbol, "C_c2/c");
  EXPECT_EQ(r.magnetic->symbol_source, "derived");
  EXPECT_EQ(r.magnetic->type, 4);
  EXPECT_EQ(r.magnetic->og_number, "12.8.73");
  ASSERT_TRUE(r.magnetic->propagation_known);
  ASSERT_EQ(r.magnetic->propagation.size(), 1u);
  for (double k : r.magnetic->propagation[0]) EXPECT_NEAR(std::abs(k), 0.5, 1e-9);
  // Cr2O3: the moments keep the lattice, k = 0.
  const CrystalReport cr = ReadCrystal(Fixture("Cr2O3.mcif"), {});
  ASSERT_TRUE(cr.magnetic.has_value());
  EXPECT_TRUE(cr.magnetic->propagation.empty());
  EXPECT_EQ(cr.primitive.cells, 3);  // the hexagonal cell of R-3c holds three rhombohedral ones
}

// A 2 x 2 x 1 antiferromagnet on a simple cubic lattice, moments along c
// in a checkerboard of the ab plane: k = (1/2, 1/2, 0) (the M point); in a
// 2 x 1 x 1 cell with the moments alternating along a, k = (1/2, 0, 0)
// (X); bcc iron with the corner and centre moments opposed, k = (0, 0, 1)
// of the cubic cell (the H point of bcc), BNS 128.410 P_I4/mnc.
TEST(Cells, PropagationVectorsOfSimpleAntiferromagnets) {
  const struct {
    const char* cell;
    const char* atoms;
    const char* moments;
    V k;
    int number = 221;
    const char* bns = "";
  } cases[] = {
      {"_cell_length_a 6\n_cell_length_b 6\n_cell_length_c 3\n", "A1 0 0 0\nA2 0.5 0 0\nA3 0 0.5 0\nA4 0.5 0.5 0\n",
       "A1 0 0 2\nA2 0 0 -2\nA3 0 0 -2\nA4 0 0 2\n", {0.5, 0.5, 0}},
      {"_cell_length_a 6\n_cell_length_b 3\n_cell_length_c 3\n", "A1 0 0 0\nA2 0.5 0 0\n", "A1 0 0 2\nA2 0 0 -2\n",
       {0.5, 0, 0}},
      {"_cell_length_a 2.8665\n_cell_length_b 2.8665\n_cell_length_c 2.8665\n", "A1 0 0 0\nA2 0.5 0.5 0.5\n",
       "A1 0 0 2.2\nA2 0 0 -2.2\n", {0, 0, 1}, 229, "P_I4/mnc"},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("data_afm\n") + c.cell +
                             "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                             "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                             "_atom_site_fract_z\n" + AddType(c.atoms) +
                             "loop_\n_atom_site_moment.label\n_atom_site_moment.crystalaxis_x\n"
                             "_atom_site_moment.crystalaxis_y\n_atom_site_moment.crystalaxis_z\n" + c.moments;
    SCOPED_TRACE(c.atoms);
    const CrystalReport r = ReadCrystalText(text, "afm.mcif", {});
    EXPECT_EQ(r.found.number, c.number);
    ASSERT_TRUE(r.magnetic.has_value());
    if (*c.bns) {
      EXPECT_EQ(r.magnetic->symbol, c.bns);
    }
    ASSERT_EQ(r.magnetic->propagation.size(), 1u);
    // The cubic axes of the standard setting may be any of the file's: the
    // components as a set.
    V k = r.magnetic->propagation[0], expected = c.k;
    for (double& x : k) x = std::abs(x);
    std::sort(k.begin(), k.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(k, expected);
  }
}

// The magnetic search is made in the magnetic cell, not in a larger one
// given: ferromagnetic bcc iron (moments along c, 2.2 μB) written as a
// 2 x 1 x 1 cell in P 1 is I4/mm'm' (BNS 139.537) as in its own cell, and
// NiO's magnetic file with its moments left out is the grey group of rock
// salt, Fm-3m1' (BNS 225.117). The groups are spglib's on the test's own
// cells: the cubic cell of iron, rock salt's 2 x 2 x 2 cell without moments.
TEST(Cells, MagneticGroupIsFoundInTheMagneticCell) {
  OwnCell iron{{{2.8665, 0, 0}, {0, 2.8665, 0}, {0, 0, 2.8665}}, {{0, 0, 0}, {0.5, 0.5, 0.5}}, {{0, 0, 2.2}, {0, 0, 2.2}}, {1, 1}};
  OwnCell salt = NiOFromTheCubicCell();
  for (V& m : salt.moments) m = {0, 0, 0};
  const std::string iron_text =
      "data_Fe\n_cell_length_a 5.733\n_cell_length_b 2.8665\n_cell_length_c 2.8665\n"
      "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
      "Fe1 0 0 0\nFe2 0.5 0 0\nFe3 0.25 0.5 0.5\nFe4 0.75 0.5 0.5\n"
      "loop_\n_atom_site_moment.label\n_atom_site_moment.crystalaxis_x\n_atom_site_moment.crystalaxis_y\n"
      "_atom_site_moment.crystalaxis_z\nFe1 0 0 2.2\nFe2 0 0 2.2\nFe3 0 0 2.2\nFe4 0 0 2.2\n";
  const CrystalReport fe = ReadCrystalText(iron_text, "Fe_2x1x1.mcif", {});
  ASSERT_TRUE(fe.magnetic.has_value());
  EXPECT_EQ(fe.magnetic->bns_number, BnsNumber(iron));
  EXPECT_EQ(fe.magnetic->bns_number, "139.537");
  EXPECT_EQ(fe.magnetic->symbol, "I4/mm'm'");
  EXPECT_TRUE(fe.magnetic->propagation.empty());

  std::ifstream file(Fixture("NiO_Cc2c.mcif"));
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  text = text.substr(0, text.find("loop_\n_atom_site_moment.label"));
  const CrystalReport nio = ReadCrystalText(text, "NiO_without_moments.mcif", {});
  ASSERT_TRUE(nio.magnetic.has_value());
  EXPECT_EQ(nio.magnetic->bns_number, BnsNumber(salt));
  EXPECT_EQ(nio.magnetic->bns_number, "225.117");
  EXPECT_EQ(nio.magnetic->symbol, "Fm-3m1'");
  EXPECT_EQ(nio.magnetic->type, 2);
}
