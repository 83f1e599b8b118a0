// A crystal read from a structure file (CIF 1.1 or 2.0, magnetic CIF): its
// symmetry as the file states it and as the atoms have it, its point group
// in the orthonormal frame of the standard tables, the Wyckoff positions of
// its atoms and the zone-centre modes of its primitive cell. A plain value,
// for the command-line tool and the Python module alike.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "magnetic/magneticgroup.hpp"
#include "groups/pointgroup.hpp"
#include "exact/real3.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax {

struct CrystalOptions {
  std::string block;        // the data block (without "data_"); empty: the first
  double tolerance = 1e-3;  // spglib's symprec, in the cell's length unit (Å)
  bool modes = true;        // false: the zone-centre modes are left empty (a tensor alone needs none)
};

struct CrystalCell {
  double a = 0, b = 0, c = 0;            // Å
  double alpha = 0, beta = 0, gamma = 0;  // degrees
  double volume = 0;                      // Å^3
};

// The space group as the file names it: by symbol, Hall symbol, number, or
// only through its operations (then found from them in the database).
struct StatedSpaceGroup {
  std::string symbol;  // as written ("P 42/m n m"), else the database's for the operations
  std::string hall;    // as written, else empty
  int number = 0;      // 0 when the file gives none and the operations match no setting
  int operations = 0;  // how many operations the file lists (0: from the symbol)
  std::string setting_hall;  // the Hall symbol of the setting taken, from the database; empty when it has none
};

struct FoundSpaceGroup {
  int number = 0;
  std::string symbol;   // short symbol of the standard setting, "P4_2/mnm"
  std::string full;     // full symbol of the standard setting, "P 4_2/m 2_1/n 2/m"
  std::string hall;     // Hall symbol of the standard setting
  std::string choice;   // origin or axes choice of the standard setting ("1", "H"), else empty
  int hall_number = 0;  // 1 to 530
};

// A group the atoms have at a larger tolerance than the one asked for.
struct HigherSymmetry {
  double tolerance = 0;  // Å, the first of the ladder 0.01, 0.05, 0.1 that finds it
  int number = 0;
  std::string symbol;  // short symbol of the standard setting
};

struct CrystalAtom {
  std::string label;        // _atom_site_label
  std::string type_symbol;  // _atom_site_type_symbol ("O2-"), else the label
  std::string element;      // "O"
  Vector3 position{};      // fractional, in the file's cell, as given
  double occupancy = 1;
  int multiplicity = 0;       // atoms of its orbit in the file's cell
  std::string wyckoff;        // "4f": multiplicity in the conventional cell of the standard setting, letter
  std::string site_symmetry;  // oriented site-symmetry symbol of the standard setting, "m.mm"
  std::optional<Vector3> moment;  // μB along the crystal axes (crystalaxis_x, _y, _z), magnetic CIF
};

// One physically irreducible representation and how often it occurs.
struct IrrepCount {
  std::string label;  // as the character table labels it ("Eg", "B1u", "E")
  int dimension = 1;
  int multiplicity = 0;
};

struct WyckoffModes {
  std::string wyckoff;              // "4f"
  std::string site_symmetry;        // "m.mm"
  std::vector<std::string> labels;  // the atoms of the file on it
  int atoms = 0;                    // atoms of the orbit in the primitive cell
  std::vector<IrrepCount> modes;    // their 3 * atoms displacements
};

// The representation of the 3N displacements of the primitive cell at k = 0.
struct ZoneCentreModes {
  int atoms = 0;  // N, in the primitive cell
  std::vector<IrrepCount> total, acoustic, optic;
  std::vector<std::string> infrared, raman, silent;  // labels among the optic modes, in table order
  std::vector<WyckoffModes> wyckoff;
};

struct MagneticReport {
  int uni_number = 0;
  std::string bns_number;  // "167.108"
  std::string og_number;
  int type = 0;            // 1 to 4
  std::string symbol;      // BNS symbol, "R-3'c'"; empty when it could not be given
  std::string og_symbol;   // OG symbol (types I to III: the BNS one); empty for type IV
  std::string symbol_source;  // where the symbol comes from: "derived", "file"
  std::string stated_bns_number, stated_bns_symbol;  // as the file gives them, else empty
  int operations = 0;      // the file's magnetic operations (centring included)
  // The magnetic point group in the crystal's frame (the standard setting of
  // the space group of the atoms), and its type when its axes are others.
  MagneticPointGroup point_group;
  std::string type_symbol;  // the type's standard symbol (MagneticGroupType)
  // The propagation vectors the magnetic lattice implies (besides k = 0): k
  // in the reciprocal basis of the conventional cell of the crystal's
  // standard setting (a_s*, b_s*, c_s*); empty when the magnetic cell is the
  // crystal's primitive one (k = 0).
  std::vector<Vector3> propagation;
  bool propagation_known = true;  // false: too many to list
};

// The primitive cell of the crystal: (a_p, b_p, c_p) = (a, b, c) from_file
// (columns), spglib's choice of it.
struct CrystalPrimitive {
  int atoms = 0;   // in it
  int cells = 1;   // primitive cells in the file's cell (1: the file's cell is primitive)
  bool supercell = false;  // the file's cell is larger than the standard setting's conventional cell
  RealMatrix3 from_file{};
  CrystalCell cell;
};

struct CrystalReport {
  std::string source;               // the file name as given
  std::string block;                // the block read
  std::vector<std::string> blocks;  // every block of the file
  bool first_without_structure = false;  // no block named, and the first held no structure
  std::string formula;              // from the cell's contents, "O2 Ti"
  int z = 0;                        // formula units in the file's cell
  CrystalCell cell;
  double tolerance = 0;

  StatedSpaceGroup stated;
  FoundSpaceGroup found;
  // Higher groups found at the larger tolerances of the ladder, each more
  // operations than the last (empty: none, or the ladder not tried).
  std::vector<HigherSymmetry> higher;
  bool differs = false;  // the stated number is not the one found

  PointGroup point_group;     // in the standard setting of the group found
  std::string point_group_symbol;  // of the class, "4/mmm"
  std::string schoenflies;         // "D4h"
  std::string setting;             // "2-fold axes along a, b, a+b" where the class has several settings

  // The standard setting's conventional cell in terms of the file's:
  // (a_s, b_s, c_s) = (a, b, c) to_standard (columns), and its lengths.
  RealMatrix3 to_standard{};
  // spglib's transformation to the standard setting: x_s = transformation x + origin_shift.
  RealMatrix3 transformation{};
  Vector3 origin_shift{};
  CrystalCell standard_cell;
  bool standard_setting = true;  // the file's cell is the standard setting's (to_standard the identity)
  // The orthonormal frame (Å): column j is the file's j-th cell vector in
  // the frame x, y, z, so r = frame * (fractional coordinates).
  RealMatrix3 frame{};

  std::vector<CrystalAtom> atoms;  // as the file lists them
  int cell_atoms = 0;              // in the file's cell, after the operations
  CrystalPrimitive primitive;
  ZoneCentreModes modes;
  std::optional<MagneticReport> magnetic;
  std::vector<std::string> notes;  // what a reader should know (partial occupancy, a differing group)
};

// The largest structure file read, and the most atoms in its cell: spglib's
// symmetry search grows about as the square of the atoms (5,000 atoms
// without symmetry take about 10 s, 20,000 about 4 minutes).
inline constexpr std::size_t kMaxStructureBytes = 32u << 20;
inline constexpr std::size_t kMaxCellAtoms = 5000;
// What a file may hold beyond that, each refused up front: data blocks
// (gemmi's reader slows with their square), values outside text fields
// (gemmi keeps each as a string of its own, about 35 bytes), distinct
// operations (a conventional cell's at most 192 times 64 lattice
// translations: a 4 x 4 x 4 supercell), the characters of one operation.
inline constexpr std::size_t kMaxDataBlocks = 10000;
inline constexpr std::size_t kMaxCifValues = 2000000;
inline constexpr std::size_t kMaxOperations = 192 * 64;
inline constexpr std::size_t kMaxOperationCharacters = 80;
// A cell length in Å: from the shortest bond (H-H, 0.74 Å) to well beyond
// the largest cells known (virus crystals, about 2,000 Å).
inline constexpr double kMinCellLength = 0.5;
inline constexpr double kMaxCellLength = 10000;
// The tolerances (Å) tried beyond the one asked for, the largest first (the
// others only when it finds a higher group), and the most atoms of a cell
// they are tried on (spglib takes about a third of a second for 1,000
// atoms without symmetry).
inline constexpr double kToleranceLadder[] = {0.01, 0.05, 0.1};
inline constexpr std::size_t kMaxLadderAtoms = 1000;

// Reads a structure file and analyses it (the modes only when options.modes). Throws Error naming the file, the
// line and what is wrong: no such file, too large, binary, not CIF, a block
// not there, no cell, a cell of zero or negative volume, a space group the
// database does not know, operations that are not a group, no atoms, atoms
// that overlap, a structure spglib finds no group for.
CrystalReport ReadCrystal(const std::string& path, const CrystalOptions& options);
// The same from text in memory; `source` names it in messages.
CrystalReport ReadCrystalText(std::string_view text, const std::string& source, const CrystalOptions& options);

// The form of a tensor type for the crystal: under its magnetic point group
// when it has one, else under its point group; in the crystal's frame.
TensorForm CrystalTensorForm(const CrystalReport& crystal, const TensorType& type);

}  // namespace ombrivax
