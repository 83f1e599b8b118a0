// Zone-centre modes: the representation of the 3N displacements of the
// primitive cell at k = 0 is the permutation representation of the atoms
// under the space group's operations (modulo the lattice) times the polar
// vector representation, chi(g) = (atoms fixed by g) * trace(R), decomposed
// with the point group's character table (e.g. Rousseau, Bauman and Porto,
// J. Raman Spectrosc. 10 (1981) 253, and any text on factor-group analysis).
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/error.hpp"
#include "representations/selectionrules.hpp"
#include "structures/structure.hpp"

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
  // The lattice translations within the cell (the operations without
  // rotation): an operation {R|t} and its copies {R|t + tau} together fix
  // an atom as often as R x + t - x is one of them, so one operation per
  // rotation is counted against a table of them, not every copy.
  std::vector<Vector3> pure;
  std::vector<const SpaceOperation*> representative(order, nullptr);
  for (const SpaceOperation& op : operations) {
    ++copies[op.point];
    if (!representative[op.point]) representative[op.point] = &op;
    if (op.rotation == IdentityMatrix()) {
      Vector3 t{};
      for (std::size_t i = 0; i < 3; ++i) t[i] = op.translation[i] - std::floor(op.translation[i]);
      pure.push_back(t);
    }
  }
  // A hash of the translations on a grid at least 2 radius thick across.
  int k[3];
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t j = (i + 1) % 3, l = (i + 2) % 3;
    // The spacing of the planes normal to the i-th reciprocal vector: V / |b_j x b_l|.
    const Vector3 normal = Cross(Column(cell.lattice, j), Column(cell.lattice, l));
    const double volume = std::abs(Dot(Column(cell.lattice, i), normal));
    k[i] = std::clamp(static_cast<int>(volume / Length(normal) / (2 * radius)), 1, 4096);
  }
  const auto key = [&](int a, int b, int c) {
    return (static_cast<long>((a % k[0] + k[0]) % k[0]) * k[1] + (b % k[1] + k[1]) % k[1]) * k[2] + (c % k[2] + k[2]) % k[2];
  };
  const auto cell_of = [&](double x, int axis) { return std::min(static_cast<int>(x * k[axis]), k[axis] - 1); };
  std::unordered_map<long, std::vector<std::size_t>> table_of;
  for (std::size_t t = 0; t < pure.size(); ++t)
    table_of[key(cell_of(pure[t][0], 0), cell_of(pure[t][1], 1), cell_of(pure[t][2], 2))].push_back(t);
  for (std::size_t r = 0; r < order; ++r) {
    const SpaceOperation* op = representative[r];
    if (!op) continue;
    for (std::size_t a = 0; a < cell.atoms.size(); ++a) {
      const Vector3& x = cell.atoms[a].position;
      Vector3 d{};
      for (std::size_t i = 0; i < 3; ++i) {
        d[i] = op->translation[i] - x[i];
        for (std::size_t j = 0; j < 3; ++j) d[i] += op->rotation[i][j] * x[j];
        d[i] -= std::floor(d[i]);
      }
      const int c[3] = {cell_of(d[0], 0), cell_of(d[1], 1), cell_of(d[2], 2)};
      bool found = false;
      for (int i = -1; i <= 1 && !found; ++i)
        for (int j = -1; j <= 1 && !found; ++j)
          for (int l = -1; l <= 1 && !found; ++l) {
            const auto it = table_of.find(key(c[0] + i, c[1] + j, c[2] + l));
            if (it == table_of.end()) continue;
            for (std::size_t t : it->second)
              if (Distance(cell.lattice, d, pure[t]) < radius) found = true;
          }
      if (found) ++fixed[static_cast<std::size_t>(orbit[a])][r];
    }
  }
  for (std::size_t r = 0; r < order; ++r)
    if (copies[r] == 0 || copies[r] != copies[0])
      Fail("the operations found do not cover the point group evenly; try another " + ParameterMention("tolerance"));
  ZoneCentreModes modes;
  std::vector<long> all(order, 0);
  for (int o = 0; o < orbits; ++o) {
    std::vector<long>& f = fixed[static_cast<std::size_t>(o)];
    for (std::size_t r = 0; r < order; ++r) {
      if (f[r] % copies[r] != 0) Fail("the atoms are not permuted by the operations found; try another " + ParameterMention("tolerance"));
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
    if (optic[p] < 0) Fail("the acoustic modes are not among the modes found; try another " + ParameterMention("tolerance"));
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
