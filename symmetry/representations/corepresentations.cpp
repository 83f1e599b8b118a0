#include "representations/corepresentations.hpp"

#include <algorithm>

#include "core/error.hpp"

namespace ombrivax {

const char* WignerTypeName(WignerType type) {
  switch (type) {
    case WignerType::kA: return "a";
    case WignerType::kB: return "b";
    case WignerType::kC: return "c";
  }
  return "";
}

CoRepresentationTable MakeCoRepresentationTable(const MagneticPointGroup& group) {
  if (group.kind == MagneticKind::kOrdinary)
    Fail("a group without time reversal has representations rather than co-representations");
  CoRepresentationTable result{MakeCharacterTable(UnprimedSubgroup(group)), {}};
  const CharacterTable& h = result.unitary;
  // The rotation parts of the operations with time reversal: in a grey
  // group every operation of G, else those outside H.
  std::vector<Matrix3i> antiunitary;
  for (std::size_t i = 0; i < group.group.operations.size(); ++i)
    if (group.kind == MagneticKind::kGrey || group.Primed(i)) antiunitary.push_back(group.group.operations[i]);
  const auto class_of = [&](const Matrix3i& m) {
    const std::size_t r = FindOperation(h.group, m);
    if (r == h.Order()) Fail("the operations with time reversal do not square into H");
    return h.class_of[r];
  };
  // (a0^-1 h a0) for a fixed a0: its inverse is its transpose in Cartesian
  // axes, and R^-1 = R^(order-1) in any axes.
  const Matrix3i& a0 = antiunitary.front();
  Matrix3i a0_inverse = IdentityMatrix();
  for (Matrix3i p = a0; p != IdentityMatrix(); p = p * a0) a0_inverse = p;

  std::vector<bool> done(h.irreps.size(), false);
  for (std::size_t i = 0; i < h.irreps.size(); ++i) {
    if (done[i]) continue;
    const Irrep& irrep = h.irreps[i];
    Cyclotomic sum;
    for (const Matrix3i& a : antiunitary) sum += irrep.characters[class_of(a * a)];
    const Cyclotomic test = sum / Cyclotomic(static_cast<std::int64_t>(h.Order()));
    CoRepresentation c;
    c.irreps = {i};
    c.label = irrep.label;
    c.characters = irrep.characters;
    c.dimension = irrep.dimension;
    done[i] = true;
    if (test == Cyclotomic(1)) {
      c.type = WignerType::kA;
    } else if (test == Cyclotomic(-1)) {
      c.type = WignerType::kB;
      c.dimension *= 2;
      for (auto& x : c.characters) x = x * Cyclotomic(2);
    } else if (test.is_zero()) {
      c.type = WignerType::kC;
      Character partner;
      for (const NamedClass& k : h.Classes())
        partner.push_back(irrep.characters[class_of(a0_inverse * h.group.group.operations[k.operations.front()] * a0)].conj());
      std::size_t j = 0;
      while (j < h.irreps.size() && h.irreps[j].characters != partner) ++j;
      if (j == h.irreps.size() || j == i) Fail("a co-representation of type c has no partner representation");
      c.irreps.push_back(j);
      done[j] = true;
      const PhysicalIrrep& physical = h.physical[irrep.physical];
      c.label = physical.IsComplexPair() && irrep.physical == h.irreps[j].physical ? physical.label
                                                                                     : irrep.label + "+" + h.irreps[j].label;
      for (std::size_t k = 0; k < c.characters.size(); ++k) c.characters[k] += h.irreps[j].characters[k];
      c.dimension *= 2;
    } else {
      Fail("Wigner's test gave " + test.to_string() + ", neither 1, -1 nor 0");
    }
    result.corepresentations.push_back(std::move(c));
  }
  return result;
}

}  // namespace ombrivax
