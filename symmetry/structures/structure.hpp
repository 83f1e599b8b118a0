// The inside of ReadCrystal: the atoms of the whole cell, handed to spglib,
// and the operations spglib finds, shared by the parts that use them.
#pragma once

#include <string>
#include <vector>

#include "representations/charactertable.hpp"
#include "structures/cifinput.hpp"
#include "structures/crystal.hpp"

namespace ombrivax {

// One atom of the cell: a position that one or more sites of the file share
// (a mixed site), with the species spglib tells apart.
struct CellAtom {
  Vector3 position{};                 // fractional, in [0, 1)
  int species = 0;                     // index into CellContents::species
  std::vector<std::size_t> sites;      // the file's atoms on it
  std::vector<double> shares;          // their occupancies here (a split site's images added)
  Vector3 moment{};                   // Cartesian, μB
};

struct CellContents {
  RealMatrix3 lattice{};  // columns a, b, c in Cartesian axes (Å), a along x, b in the xy plane
  std::vector<CellAtom> atoms;
  std::vector<std::string> species;  // "O", "Au0.5+Cu0.5"
  std::vector<int> multiplicity;     // per site of the file: its atoms in the cell
  std::vector<double> content;       // per site of the file: its atoms in the cell weighted by occupancy
  bool moments = false;
  // Per site of the file: the earlier site it repeats (kNoSite: none), and how far apart they are (Å).
  std::vector<std::size_t> duplicate_of;
  std::vector<double> duplicate_distance;
};

inline constexpr std::size_t kNoSite = static_cast<std::size_t>(-1);

RealMatrix3 CellLattice(const CrystalCell& cell);
// Labels for a note: "\"O1\"", "\"O1\" and \"O2\"", at most eight named ("... and 12 others").
std::string NameList(const std::vector<std::string>& labels);
double Distance(const RealMatrix3& lattice, const Vector3& a, const Vector3& b);  // periodic, Å

// The file's atoms under its operations: images of one atom closer than
// half an ångström (or the tolerance, for atoms at most half present) are
// one atom at their mean, which puts it on its special position; atoms of
// two sites at one place share it when their occupancies add up to at most
// one, and overlap (Error) otherwise.
CellContents ExpandCell(const CifInput& in, double tolerance, const std::string& source, std::vector<std::string>& notes);

// A space-group operation found by spglib, in the basis of the file's cell.
struct SpaceOperation {
  Matrix3i rotation;
  Vector3 translation{};
  std::size_t point = 0;  // position of its rotation part among the point group's operations
};

// The modes from the permutation of the atoms by the operations: per
// operation, the atoms it maps onto themselves (within `radius` Å); the
// character of the 3N displacements is that count times the trace of R.
// `orbit` numbers the atoms of one Wyckoff orbit alike (0 .. orbits - 1).
ZoneCentreModes ModesOf(const CharacterTable& table, const std::vector<SpaceOperation>& operations,
                        const CellContents& cell, const std::vector<int>& orbit, double radius);

}  // namespace ombrivax
