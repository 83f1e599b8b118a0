// Structure files at and beyond the stated bounds: cell lengths, the
// numbers of an operation and its decimals, data blocks, values, operations,
// magnetic products, and the clusters of overlapping sites. Each is refused
// up front with the bound it passes, or read as the same file written plainly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.hpp"
#include "structures/crystal.hpp"

using namespace ombrivax;

namespace {

std::string Fixture(const std::string& name) { return std::string(OMBRIVAX_STRUCTURES_DIR) + "/" + name; }

std::string Cell(const std::string& a, const std::string& c = "4") {
  return "data_x\n_cell_length_a " + a + "\n_cell_length_b " + a + "\n_cell_length_c " + c +
         "\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";
}

std::string Operations(const std::vector<std::string>& ops) {
  std::string text = "loop_\n_symmetry_equiv_pos_as_xyz\n";
  for (const std::string& op : ops) text += "'" + op + "'\n";
  return text;
}

std::string Atoms(const std::string& rows) {
  return "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n" + rows;
}

std::string FailureOf(const std::string& text) {
  try {
    ReadCrystalText(text, "t.cif", {});
  } catch (const Error& e) {
    return e.what();
  }
  return "(read)";
}

}  // namespace

TEST(CrystalBounds, RefusesWhatNoCrystalHasWithTheBound) {
  const std::string p1 = "_symmetry_space_group_name_H-M 'P 1'\n" + Atoms("Fe1 0 0 0\n");
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      // The volume of 1e308 overflowed to infinity and passed; 1e20 was "no space group".
      {Cell("1e308") + p1, "\"t.cif\", line 2: _cell_length_a is 1e308 Å, not a length a crystal's cell has: it is read from 0.5 to 10000 Å"},
      {Cell("1e20") + p1, "line 2: _cell_length_a is 1e20 Å, not a length"},
      {Cell("4", "2e100") + p1, "line 4: _cell_length_c is 2e100 Å, not a length"},
      {Cell("1e-3") + p1, "line 2: _cell_length_a is 1e-3 Å, not a length"},
      // gemmi's int overflowed on the first, and read the second as x+1/3.
      {Cell("4") + Operations({"x,y,z", "x+800000000000000000,y,z"}) + Atoms("Fe1 0 0 0\n"),
       "line 8: the operation \"x+800000000000000000,y,z\" has the number 800000000000000000: no translation"},
      {Cell("4") + Operations({"x,y,z", "x+99999999999,y,z"}) + Atoms("Fe1 0 0 0\n"), "has the number 99999999999"},
      {Cell("4") + Operations({"x,y,z", "x+1/99999,y,z"}), "has the number 99999"},
      {Cell("4") + Operations({"x,y,z", "x+0.3,y,z"}),
       "the operation \"x+0.3,y,z\" has the translation 0.3, which is no multiple of 1/24 (such as 0.5"},
      {Cell("4") + Operations({"x,y,z", "x+0.33,y,z"}), "has the translation 0.33, which is no multiple"},
      {Cell("4") + Operations({"x,y,z", "x" + std::string(40, '+') + std::string(40, '-') + ",y,z"}),
       "characters; an operation is read up to 80"},
      {"data_\n", "\"t.cif\", line 1: data_ without a name: a data block is named, data_NAME"},
  };
  for (const auto& c : cases) EXPECT_NE(FailureOf(c.text).find(c.message), std::string::npos) << FailureOf(c.text);
  // The bounds themselves are lengths: a simple cubic cell at each end is Pm-3m.
  for (const char* a : {"0.5", "10000"})
    EXPECT_EQ(ReadCrystalText(Cell(a, a) + p1, "t.cif", {}).found.number, 221) << a;
  for (const char* file : {"huge_cell.cif", "huge_translation.cif", "unnamed_block.cif"}) {
    EXPECT_THROW(ReadCrystal(Fixture(std::string("bad/") + file), {}), Error) << file;
  }
}

// Decimals as files write them read as the fractions they round: the same
// group and cell as the file written with fractions.
TEST(CrystalBounds, DecimalTranslationsAreTheTwentyFourthsTheyRound) {
  const struct {
    std::vector<std::string> decimal, fraction;
    int cell_atoms;
  } cases[] = {
      {{"x,y,z", "x+0.5,y+0.5,z+0.5"}, {"x,y,z", "x+1/2,y+1/2,z+1/2"}, 2},
      {{"x,y,z", "x+0.3333,y,z", "x+0.667,y,z"}, {"x,y,z", "x+1/3,y,z", "x+2/3,y,z"}, 3},
      {{"x,y,z", "x+.25,y,z", "x+0.5,y,z", "x+0.75,y,z"}, {"x,y,z", "x+1/4,y,z", "x+1/2,y,z", "x+3/4,y,z"}, 4},
      {{"x,y,z", "0.125+x,y,z", "x+0.25,y,z", "x+0.375,y,z", "x+0.5,y,z", "x+0.625,y,z", "x+0.75,y,z", "x+0.875,y,z"},
       {"x,y,z", "1/8+x,y,z", "x+1/4,y,z", "x+3/8,y,z", "x+1/2,y,z", "x+5/8,y,z", "x+3/4,y,z", "x+7/8,y,z"}, 8},
  };
  for (const auto& c : cases) {
    const CrystalReport d = ReadCrystalText(Cell("8") + Operations(c.decimal) + Atoms("Fe1 0.1 0.2 0.3\n"), "d.cif", {});
    const CrystalReport f = ReadCrystalText(Cell("8") + Operations(c.fraction) + Atoms("Fe1 0.1 0.2 0.3\n"), "f.cif", {});
    EXPECT_EQ(d.cell_atoms, c.cell_atoms) << c.decimal[1];
    EXPECT_EQ(d.cell_atoms, f.cell_atoms);
    EXPECT_EQ(d.found.number, f.found.number) << c.decimal[1];
    EXPECT_EQ(d.stated.symbol, f.stated.symbol) << c.decimal[1];
  }
}

// Counted before gemmi reads the file: its reader slows with the square of
// the blocks and keeps each value as a string of its own.
TEST(CrystalBounds, RefusesTooManyBlocksAndValuesBeforeParsing) {
  std::string blocks;
  for (std::size_t i = 0; i <= kMaxDataBlocks; ++i) blocks += "data_b" + std::to_string(i) + "\n";
  EXPECT_NE(FailureOf(blocks).find("line 10001: more than 10,000 data blocks: a structure file is read up to that many"),
            std::string::npos)
      << FailureOf(blocks);
  std::string values = Cell("4") + "loop_\n_x\n";
  for (std::size_t i = 0; i <= kMaxCifValues; ++i) values += "1\n";
  EXPECT_NE(FailureOf(values).find("line 2000004: more than 2,000,000 values: a structure file is read up to that many"),
            std::string::npos)
      << FailureOf(values);
  // What is in text fields, quotes and comments is one value or none.
  std::string text = "data_t\n_note\n;\n" + std::string(1000, ' ');
  for (std::size_t i = 0; i <= kMaxCifValues; ++i) text += "1 ";
  text += "\n;\n# 1 2 3\n_other 'a b c'\n" + Cell("4").substr(7) + "_symmetry_space_group_name_H-M 'P 1'\n" + Atoms("Fe1 0 0 0\n");
  EXPECT_EQ(ReadCrystalText(text, "t.cif", {}).cell_atoms, 1);
}

// The cubic group with 64 translations of a 4 x 4 x 4 supercell: 3,072
// operations, checked in n log n products; one more translation set (all
// 24ths) is more distinct operations than are taken.
TEST(CrystalBounds, ManyOperationsAreCheckedOrRefused) {
  static const char* rotations[] = {"x,y,z", "y,z,x", "z,x,y", "y,x,z", "x,z,y", "z,y,x"};
  std::vector<std::string> ops;
  for (const char* r : rotations)
    for (int sx = 0; sx < 8; ++sx) {
      std::string op = r;
      // Signs on each axis: -x for x where the bit is set.
      std::string signed_op;
      int axis = 0;
      for (char ch : op) {
        if (ch == 'x' || ch == 'y' || ch == 'z') {
          if (sx >> axis & 1) signed_op += '-';
          ++axis;
        }
        signed_op += ch;
      }
      for (int t = 0; t < 64; ++t)
        ops.push_back(signed_op.substr(0, signed_op.find(',')) + "+" + std::to_string(t % 4) + "/4," +
                      signed_op.substr(signed_op.find(',') + 1, signed_op.rfind(',') - signed_op.find(',') - 1) + "+" +
                      std::to_string(t / 4 % 4) + "/4," + signed_op.substr(signed_op.rfind(',') + 1) + "+" +
                      std::to_string(t / 16) + "/4");
    }
  ASSERT_EQ(ops.size(), 3072u);
  const CrystalReport r = ReadCrystalText(Cell("16", "16") + Operations(ops) + Atoms("Fe1 0 0 0\n"), "t.cif", {});
  EXPECT_EQ(r.cell_atoms, 64);
  EXPECT_EQ(r.found.number, 221);
  ops.pop_back();  // no longer a group
  EXPECT_NE(FailureOf(Cell("16", "16") + Operations(ops) + Atoms("Fe1 0 0 0\n")).find("do not form a group"), std::string::npos);

  std::vector<std::string> translations;
  for (int i = 0; i < 24; ++i)
    for (int j = 0; j < 24; ++j)
      for (int k = 0; k < 24; ++k)
        translations.push_back("x+" + std::to_string(i) + "/24,y+" + std::to_string(j) + "/24,z+" + std::to_string(k) + "/24");
  EXPECT_NE(FailureOf(Cell("4") + Operations(translations) + Atoms("Fe1 0 0 0\n"))
                .find("line 8: 13824 different operations of _symmetry_equiv_pos_as_xyz are listed; at most 12288 are taken"),
            std::string::npos);
}

// Each list without its repeats first: 200 operations times 100 centrings
// (24 distinct) make 4,800 products, checked; 300 times 48 distinct are
// refused before their 14,400 products are made.
TEST(CrystalBounds, MagneticProductsAreBoundedBeforeTheyAreMade) {
  std::string text = Cell("4") + "loop_\n_space_group_symop_magn_operation.xyz\n";
  for (int i = 0; i < 200; ++i) text += "x+" + std::to_string(i % 24) + "/24,y+" + std::to_string(i / 24) + "/24,z,+1\n";
  text += "loop_\n_space_group_symop_magn_centering.xyz\n";
  for (int i = 0; i < 100; ++i) text += "x,y,z+" + std::to_string(i % 24) + "/24,+1\n";
  text += Atoms("Fe1 0 0 0\n");
  EXPECT_NE(FailureOf(text).find("the magnetic operations with their centrings do not form a group"), std::string::npos)
      << FailureOf(text);
  std::string many = Cell("4") + "loop_\n_space_group_symop_magn_operation.xyz\n";
  for (int i = 0; i < 300; ++i) many += "x+" + std::to_string(i % 24) + "/24,y+" + std::to_string(i / 24) + "/24,z,+1\n";
  many += "loop_\n_space_group_symop_magn_centering.xyz\n";
  for (int i = 0; i < 100; ++i) many += "x,y,z+" + std::to_string(i % 24) + "/24," + (i < 24 ? "+1" : "-1") + "\n";
  many += Atoms("Fe1 0 0 0\n");
  EXPECT_NE(FailureOf(many).find("300 magnetic operations times 48 centrings make more than 12288 operations; a magnetic "
                                 "group is read up to 12288"),
            std::string::npos)
      << FailureOf(many);
}

// Time reversal alone turns each moment round on its atom: the grey group's
// moments are said to vanish, not dropped in silence.
TEST(CrystalBounds, GreyOperationsSayTheMomentsAverageToZero) {
  const std::string text = Cell("2.8665", "2.8665") +
                           "loop_\n_space_group_symop_magn_operation.xyz\nx,y,z,+1\nx,y,z,-1\n" +
                           Atoms("Fe1 0 0 0\n") +
                           "loop_\n_atom_site_moment.label\n_atom_site_moment.crystalaxis_x\n"
                           "_atom_site_moment.crystalaxis_y\n_atom_site_moment.crystalaxis_z\nFe1 0 0 3\n";
  const CrystalReport r = ReadCrystalText(text, "grey.mcif", {});
  bool said = false;
  for (const std::string& note : r.notes)
    said = said || note.find("the moments given (of \"Fe1\") average to zero under them") != std::string::npos;
  EXPECT_TRUE(said);
  ASSERT_TRUE(r.magnetic.has_value());
  EXPECT_EQ(r.magnetic->point_group.symbol, "m-3m1'");
}

// Three half-occupied sites that all overlap hold one and a half atoms; a
// chain whose ends do not overlap is two alternatives, each one atom.
TEST(CrystalBounds, OccupancyIsSummedOverSitesThatAllOverlap) {
  try {
    ReadCrystal(Fixture("bad/three_half_iron.cif"), {});
    ADD_FAILURE() << "read";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("line 11: atoms overlap: 3 places of \"Fe1\", \"Fe2\" and \"Fe3\" are all within "
                                         "0.212 Å of one another in the cell, and their occupancies add up to 1.50"),
              std::string::npos)
        << e.what();
  }
  const std::string chain = Cell("5", "5") + "_symmetry_space_group_name_H-M 'P 1'\nloop_\n_atom_site_label\n"
                            "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_occupancy\n"
                            "Fe1 0 0 0 0.5\nFe2 0.08 0 0 0.5\nFe3 0.16 0 0 0.5\n";
  EXPECT_EQ(ReadCrystalText(chain, "chain.cif", {}).cell_atoms, 3);
}

// The symmetry search grows as the square of the atoms: a cell of more than
// kMaxCellAtoms is refused as listed or as the operations fill it.
TEST(CrystalBounds, RefusesCellsOfMoreAtomsThanTheSearchTakes) {
  std::string listed = Cell("100", "100") + "_symmetry_space_group_name_H-M 'P 1'\n" +
                       "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  for (std::size_t i = 0; i <= kMaxCellAtoms; ++i) {
    listed.append("C").append(std::to_string(i)).append(" ").append(std::to_string(i % 40 / 40.0)).append(" ");
    listed.append(std::to_string(i / 40 % 40 / 40.0)).append(" ").append(std::to_string(i / 1600 / 40.0)).append("\n");
  }
  EXPECT_NE(FailureOf(listed).find("line 9: 5001 atoms listed; at most 5000 are taken (the symmetry search grows"),
            std::string::npos)
      << FailureOf(listed);
  // 64 translations of 79 atoms: 5,056 in the cell.
  std::vector<std::string> translations;
  for (int t = 0; t < 64; ++t) {
    std::string op = "x+";
    op.append(std::to_string(t % 4)).append("/4,y+").append(std::to_string(t / 4 % 4));
    translations.push_back(op.append("/4,z+").append(std::to_string(t / 16)).append("/4"));
  }
  std::string rows;
  for (int i = 0; i < 79; ++i) {
    rows.append("C").append(std::to_string(i)).append(" ").append(std::to_string(i % 5 / 20.0)).append(" ");
    rows.append(std::to_string(i / 5 % 4 / 20.0)).append(" ").append(std::to_string(i / 20 / 20.0)).append("\n");
  }
  EXPECT_NE(FailureOf(Cell("40", "40") + Operations(translations) + Atoms(rows))
                .find("the cell holds more than 5000 atoms; larger cells are not taken"),
            std::string::npos)
      << FailureOf(Cell("40", "40") + Operations(translations) + Atoms(rows));
}
