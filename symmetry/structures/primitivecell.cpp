// The primitive cell of the crystal from spglib's dataset in the file's
// cell: its lattice (spglib's, in the same Cartesian axes), the matrix that
// takes the file's cell to it, and one atom of each class that spglib maps
// together. A supercell or a magnetic cell larger than the nuclear one
// holds several of these cells; the modes are counted in one.
#include <algorithm>
#include <cmath>

#include "core/error.hpp"
#include "structures/structure.hpp"

namespace ombrivax {

namespace {

double Wrap(double x) {
  const double w = x - std::floor(x);
  return w >= 1 ? 0 : w;
}

}  // namespace

PrimitiveContents PrimitiveOf(const CellContents& cell, const RealMatrix3& primitive_lattice, const std::vector<int>& mapping) {
  PrimitiveContents out;
  out.cell.species = cell.species;
  out.cell.lattice = primitive_lattice;
  // (a_p, b_p, c_p) = (a, b, c) M, M = L^-1 L_p; M^-1 is whole, |det M| = 1 / cells.
  out.from_file = Product(Inverse(cell.lattice), out.cell.lattice);
  const RealMatrix3 to_primitive = Inverse(out.from_file);
  for (const Vector3& row : to_primitive)
    for (double x : row)
      if (std::abs(x - std::round(x)) > 1e-6) Fail("spglib's primitive cell is not a sublattice of the file's cell");
  std::size_t count = 0;
  for (std::size_t a = 0; a < cell.atoms.size(); ++a)
    count = std::max(count, static_cast<std::size_t>(mapping[a]) + 1);
  out.cells = static_cast<int>(std::lround(1 / std::abs(Determinant3(out.from_file))));
  if (count * static_cast<std::size_t>(out.cells) != cell.atoms.size())
    Fail("spglib's primitive cell does not hold the file's atoms " + std::to_string(out.cells) + " times over");
  out.cell.atoms.resize(count);
  out.file_atom.assign(count, cell.atoms.size());
  out.of_file_atom.resize(cell.atoms.size());
  for (std::size_t a = 0; a < cell.atoms.size(); ++a) {
    const auto p = static_cast<std::size_t>(mapping[a]);
    out.of_file_atom[a] = p;
    if (out.file_atom[p] < cell.atoms.size()) continue;
    out.file_atom[p] = a;
    CellAtom atom = cell.atoms[a];
    Vector3 x{};
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j) x[i] += to_primitive[i][j] * atom.position[j];
    for (std::size_t i = 0; i < 3; ++i) atom.position[i] = Wrap(x[i]);
    out.cell.atoms[p] = atom;
  }
  return out;
}

}  // namespace ombrivax
