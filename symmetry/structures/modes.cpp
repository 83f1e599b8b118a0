// Zone-centre modes: the representation of the 3N displacements of the
// primitive cell at k = 0 is the permutation representation of the atoms
// under the space group's operations (modulo the lattice) times the polar
// vector representation, chi(g) = (atoms fixed by g) * trace(R), decomposed
// with the point group's character table (e.g. Rousseau, Bauman and Porto,
// J. Raman Spectrosc. 10 (1981) 253, and any text on factor-group analysis).
#include <algorithm>

#include "error.hpp"
#include "selectionrules.hpp"
#include "structure.hpp"

namespace ombrivax {

namespace {

std::vector<IrrepCount> Counts(const CharacterTable& table, const std::vector<int>& multiplicities) {
  std::vector<IrrepCount> counts;
  for (std::size_t p = 0; p < table.physical.size(); ++p)
    if (multiplicities[p] > 0) counts.push_back({table.physical[p].label, table.physical[p].dimension, multiplicities[p]});
  return counts;
}

// The decomposition of the displacements whose permutation character (per
// operation of the point group) is `fixed`.
std::vector<int> Decompose(const CharacterTable& table, const std::vector<long>& fixed) {
  const Character chi = ClassFunction(table, [&](std::size_t r) {
    return Cyclotomic(fixed[r] * Trace(table.group.group.operations[r]));
  });
  return PhysicalMultiplicities(table, chi);
}

}  // namespace

ZoneCentreModes ModesOf(const CharacterTable& table, const std::vector<SpaceOperation>& operations,
                        const CellContents& cell, const std::vector<int>& orbit, double radius) {
  const std::size_t order = table.Order();
  const int orbits = orbit.empty() ? 0 : *std::max_element(orbit.begin(), orbit.end()) + 1;
  // Per orbit and point operation: atoms fixed, summed over the operations
  // with that rotation part (one per lattice translation within the cell).
  std::vector<std::vector<long>> fixed(static_cast<std::size_t>(orbits), std::vector<long>(order, 0));
  std::vector<long> copies(order, 0);
  for (const SpaceOperation& op : operations) {
    ++copies[op.point];
    for (std::size_t a = 0; a < cell.atoms.size(); ++a) {
      const Vector3d& x = cell.atoms[a].position;
      Vector3d image{};
      for (std::size_t i = 0; i < 3; ++i) {
        image[i] = op.translation[i];
        for (std::size_t j = 0; j < 3; ++j) image[i] += op.rotation[i][j] * x[j];
      }
      if (Distance(cell.lattice, x, image) < radius) ++fixed[static_cast<std::size_t>(orbit[a])][op.point];
    }
  }
  for (std::size_t r = 0; r < order; ++r)
    if (copies[r] == 0 || copies[r] != copies[0])
      Fail("the operations found do not cover the point group evenly; try another --tolerance");
  ZoneCentreModes modes;
  std::vector<long> all(order, 0);
  for (int o = 0; o < orbits; ++o) {
    std::vector<long>& f = fixed[static_cast<std::size_t>(o)];
    for (std::size_t r = 0; r < order; ++r) {
      if (f[r] % copies[r] != 0) Fail("the atoms are not permuted by the operations found; try another --tolerance");
      f[r] /= copies[r];
      all[r] += f[r];
    }
    WyckoffModes w;
    w.atoms = static_cast<int>(f[table.group.identity]);
    w.modes = Counts(table, Decompose(table, f));
    modes.wyckoff.push_back(w);
  }
  modes.atoms = static_cast<int>(all[table.group.identity]);
  const std::vector<int> total = Decompose(table, all);
  const std::vector<int> acoustic = PhysicalMultiplicities(table, PolarVectorCharacter(table));
  std::vector<int> optic(total.size());
  for (std::size_t p = 0; p < total.size(); ++p) {
    optic[p] = total[p] - acoustic[p];
    if (optic[p] < 0) Fail("the acoustic modes are not among the modes found; try another --tolerance");
  }
  modes.total = Counts(table, total);
  modes.acoustic = Counts(table, acoustic);
  modes.optic = Counts(table, optic);
  for (std::size_t p = 0; p < optic.size(); ++p) {
    if (optic[p] == 0) continue;
    const PhysicalIrrep& irrep = table.physical[p];
    const SelectionRules rules = RulesOf(table, table.irreps[irrep.irreps.front()].characters);
    if (rules.infrared) modes.infrared.push_back(irrep.label);
    if (rules.raman) modes.raman.push_back(irrep.label);
    if (rules.Silent()) modes.silent.push_back(irrep.label);
  }
  return modes;
}

}  // namespace ombrivax
