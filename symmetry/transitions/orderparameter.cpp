#include "transitions/orderparameter.hpp"

#include <algorithm>

namespace ombrivax {

namespace {

// Whether M v = v for every row v of the basis.
bool FixesAll(const QuadraticMatrix& m, const Basis& basis) {
  for (const auto& v : basis)
    for (std::size_t i = 0; i < m.size(); ++i) {
      Quadratic image;
      for (std::size_t j = 0; j < v.size(); ++j) image += m[i][j] * v[j];
      if (image != v[i]) return false;
    }
  return true;
}

}  // namespace

Basis FixedVectors(const std::vector<const QuadraticMatrix*>& matrices, std::size_t n) {
  QuadraticMatrix equations;
  for (const QuadraticMatrix* m : matrices)
    for (std::size_t i = 0; i < n; ++i) {
      std::vector<Quadratic> row = (*m)[i];
      row[i] -= Quadratic(1);
      if (std::any_of(row.begin(), row.end(), [](const Quadratic& q) { return !q.is_zero(); }))
        equations.push_back(std::move(row));
    }
  const std::vector<std::size_t> pivots = RowReduce(equations);
  Basis basis;
  for (std::size_t free = 0; free < n; ++free) {
    if (std::find(pivots.begin(), pivots.end(), free) != pivots.end()) continue;
    std::vector<Quadratic> v(n);
    v[free] = Quadratic(1);
    for (std::size_t r = 0; r < pivots.size(); ++r) v[pivots[r]] = -equations[r][free];
    basis.push_back(std::move(v));
  }
  RowReduce(basis);
  return basis;
}

std::vector<RepresentationMatrices> AllPhysicalIrrepMatrices(const CharacterTable& table) {
  std::vector<RepresentationMatrices> all;
  for (std::size_t p = 0; p < table.physical.size(); ++p) all.push_back(PhysicalIrrepMatrices(table, p));
  return all;
}

IsotropyOfF IsotropyInRepresentation(const RepresentationMatrices& d, std::size_t physical, OperationSet f) {
  IsotropyOfF iso;
  iso.physical = physical;
  std::vector<const QuadraticMatrix*> of_f;
  for (std::size_t r : SetMembers(f)) of_f.push_back(&d.matrices[r]);
  iso.fixed = FixedVectors(of_f, d.matrices.front().size());
  for (std::size_t g = 0; g < d.matrices.size(); ++g)
    if (FixesAll(d.matrices[g], iso.fixed)) iso.stabilizer |= Bit(g);
  return iso;
}

OrderParameter FindOrderParameter(const CharacterTable& table, const std::vector<RepresentationMatrices>& matrices,
                                  OperationSet f) {
  OrderParameter op;
  std::vector<IsotropyOfF> breaking;  // those whose fixed vectors break some symmetry
  for (std::size_t p = 1; p < table.physical.size(); ++p) {
    IsotropyOfF iso = IsotropyInRepresentation(matrices[p], p, f);
    if (iso.fixed.empty() || iso.stabilizer == table.group.All()) continue;
    if (iso.stabilizer == f) op.active.push_back(iso);
    breaking.push_back(std::move(iso));
  }
  if (!op.active.empty() || f == table.group.All()) return op;
  std::sort(breaking.begin(), breaking.end(), [](const IsotropyOfF& a, const IsotropyOfF& b) {
    return SetSize(a.stabilizer) != SetSize(b.stabilizer) ? SetSize(a.stabilizer) < SetSize(b.stabilizer)
                                                          : a.physical < b.physical;
  });
  OperationSet meet = table.group.All();
  for (IsotropyOfF& iso : breaking) {
    if ((meet & iso.stabilizer) == meet) continue;  // breaks nothing more
    meet &= iso.stabilizer;
    op.reducible.push_back(std::move(iso));
    if (meet == f) break;
  }
  return op;
}

std::vector<std::vector<int>> Correlation(const CharacterTable& table, const CharacterTable& subgroup) {
  std::vector<std::vector<int>> rows;
  for (const PhysicalIrrep& p : table.physical)
    rows.push_back(PhysicalMultiplicities(subgroup, Restrict(table, p.characters, subgroup)));
  return rows;
}

}  // namespace ombrivax
