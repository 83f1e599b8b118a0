#include "representations/decompositionreport.hpp"

#include <algorithm>

#include "exact/lineartext.hpp"

namespace ombrivax {

namespace {

InvariantCounting Counting(const TensorType& type, const std::optional<std::size_t>& invariant_irrep) {
  if (invariant_irrep) return *invariant_irrep != 0 ? InvariantCounting::kTimeOdd : InvariantCounting::kIdentity;
  if (type.time_reversal_relates) return InvariantCounting::kUnreversed;
  if (type.time_reversal != IdentityPermutation(type.rank)) return InvariantCounting::kStarredParts;
  return InvariantCounting::kNone;
}

}  // namespace

DecompositionReport MakeDecompositionReport(const TensorType& type, const GroupArgument& group,
                                            TensorNotation notation) {
  const PointGroup& g = FiniteGroup(group.name, "the decomposition into representations");
  DecompositionReport r;
  r.type = type;
  r.group = group;
  r.table = MakeCharacterTable(group.magnetic ? group.group.group : g);
  r.form = SolveTensorForm(type, group, notation);
  if (r.form.components.size() <= kMostAdaptedComponents) r.space = MakeTensorSpace(r.form);
  r.decomposition = r.space ? DecomposeTensor(r.table, *r.space) : DecomposeTensor(r.table, type);
  r.multiplicities.assign(r.table.physical.size(), 0);
  for (const IrrepPart& part : r.decomposition.parts) r.multiplicities[part.physical] = part.multiplicity;
  r.invariant_irrep = InvariantIrrep(r.table, group.group, type);
  r.invariants = MagneticInvariantCount(r.table, group.group, type);
  r.counting = Counting(type, r.invariant_irrep);
  return r;
}

std::vector<std::string> PartnerTexts(const TensorSpace& space, const AdaptedCopy& copy) {
  std::vector<Quadratic> all;
  for (const auto& p : copy.partners) all.insert(all.end(), p.begin(), p.end());
  all = WholeMultiple(all);
  std::vector<std::string> texts;
  const std::size_t n = space.names.size();
  for (std::size_t k = 0; k < copy.partners.size(); ++k) {
    std::vector<Quadratic> partner(all.begin() + static_cast<std::ptrdiff_t>(k * n),
                                   all.begin() + static_cast<std::ptrdiff_t>((k + 1) * n));
    const bool root =
        std::all_of(partner.begin(), partner.end(), [](const Quadratic& x) { return x.is_rational() == x.is_zero(); });
    if (!root) {
      texts.push_back(LinearCombinationText(partner, space.names, true));
      continue;
    }
    std::size_t terms = 0;
    for (Quadratic& x : partner) {
      terms += !x.is_zero();
      x = x / Quadratic::Sqrt3();
    }
    const std::string inner = LinearCombinationText(partner, space.names, true);
    texts.push_back(terms > 1 ? "sqrt(3) (" + inner + ")" : "sqrt(3) " + inner);
  }
  return texts;
}

}  // namespace ombrivax
