#include "transitions/magneticlandau.hpp"

#include <algorithm>

#include "representations/charactertable.hpp"
#include "representations/corepresentations.hpp"
#include "exact/lineartext.hpp"
#include "transitions/orderparameter.hpp"

namespace ombrivax {

namespace {

std::vector<MagneticElement> ElementsOf(const MagneticSet& s) {
  std::vector<MagneticElement> elements;
  for (std::size_t r : SetMembers(s.unprimed)) elements.push_back({r, false});
  for (std::size_t r : SetMembers(s.primed)) elements.push_back({r, true});
  return elements;
}

struct Isotropy {
  std::size_t physical = 0;
  bool time_odd = true;
  Basis fixed;
  MagneticSet stabilizer;
};

Isotropy IsotropyOf(const RepresentationMatrices& d, std::size_t physical, bool time_odd, const MagneticSet& g,
                    const MagneticSet& f) {
  Isotropy iso{physical, time_odd, {}, {}};
  std::vector<QuadraticMatrix> of_f;
  for (const MagneticElement& e : ElementsOf(f)) of_f.push_back(MagneticMatrix(d, e, time_odd));
  std::vector<const QuadraticMatrix*> pointers;
  for (const QuadraticMatrix& m : of_f) pointers.push_back(&m);
  iso.fixed = FixedVectors(pointers, d.matrices.front().size());
  for (const MagneticElement& e : ElementsOf(g)) {
    const QuadraticMatrix m = MagneticMatrix(d, e, time_odd);
    const bool fixes = std::all_of(iso.fixed.begin(), iso.fixed.end(),
                                   [&](const std::vector<Quadratic>& v) { return Times(m, v) == v; });
    if (fixes) (e.time_reversal ? iso.stabilizer.primed : iso.stabilizer.unprimed) |= Bit(e.operation);
  }
  return iso;
}

// Invariants of G1': those of G whose degree in eta leaves them even under
// time reversal, eta changing sign with it when time-odd, X when x_odd.
Invariants LowestMagneticCoupling(const CharacterTable& table, const RepresentationMatrices& d, bool time_odd,
                                  const SecondaryQuantity& x, bool x_odd) {
  for (int degree = 1; degree <= kMaxCouplingDegree; ++degree) {
    if ((time_odd && degree % 2 == 1) != x_odd) continue;
    if (CountInvariants(table, d.matrices, x, degree) > 0) return FindInvariants(table.group, d.matrices, x, degree);
  }
  return {};
}

std::string CoRepresentationName(const CoRepresentationTable& corepresentations, const PhysicalIrrep& p) {
  std::vector<std::size_t> parts = p.irreps;
  std::sort(parts.begin(), parts.end());
  for (const CoRepresentation& c : corepresentations.corepresentations) {
    std::vector<std::size_t> irreps = c.irreps;
    std::sort(irreps.begin(), irreps.end());
    if (irreps == parts) return c.label + " (type " + WignerTypeName(c.type) + ")";
  }
  return p.label;
}

}  // namespace

QuadraticMatrix MagneticMatrix(const RepresentationMatrices& d, const MagneticElement& e, bool time_odd) {
  QuadraticMatrix m = d.matrices[e.operation];
  if (time_odd && e.time_reversal)
    for (auto& row : m)
      for (Quadratic& x : row) x = -x;
  return m;
}

MagneticLandauReport MakeMagneticLandauReport(const GroupTable& table, const MagneticSet& g, const MagneticSet& f,
                                              const std::vector<MagneticDomainState>& states) {
  const CharacterTable characters = MakeCharacterTable(table.group);
  const std::vector<RepresentationMatrices> matrices = AllPhysicalIrrepMatrices(characters);
  const CoRepresentationTable corepresentations = MakeCoRepresentationTable(MagneticGroupOf(table, g));
  const GroupTable& group = characters.group;
  const SecondaryQuantity m = MagnetizationQuantity(group), p = PolarizationQuantity(group), u = StrainQuantity(group);
  MagneticLandauReport report;
  std::vector<Isotropy> breaking;
  for (std::size_t k = 0; k < characters.physical.size(); ++k)
    for (bool odd : {true, false}) {
      if (k == 0 && !odd) continue;  // the identity, time-even: fixes all of G1'
      Isotropy iso = IsotropyOf(matrices[k], k, odd, g, f);
      if (iso.fixed.empty() || iso.stabilizer == g) continue;
      if (iso.stabilizer == f) {
        const RepresentationMatrices& d = matrices[k];
        MagneticActiveRepresentation a;
        a.label = (odd ? "m" : "") + characters.physical[k].label;
        a.corepresentation = CoRepresentationName(corepresentations, characters.physical[k]);
        a.time_odd = odd;
        a.dimension = d.matrices.front().size();
        a.basis = d.basis;
        for (const std::vector<Quadratic>& v : iso.fixed) a.fixed.push_back(WholeMultiple(v));
        if (a.fixed.size() == 1) {
          a.states.emplace();
          for (const MagneticDomainState& s : states)
            a.states->push_back(Times(MagneticMatrix(d, s.coset.front(), odd), a.fixed.front()));
        }
        a.magnetization = LowestMagneticCoupling(characters, d, odd, m, true);
        a.polarization = LowestMagneticCoupling(characters, d, odd, p, false);
        a.strain = LowestMagneticCoupling(characters, d, odd, u, false);
        if (!odd) a.cubic = FindInvariants(group, d.matrices, ScalarQuantity(group), 3);
        report.active.push_back(std::move(a));
      }
      breaking.push_back(std::move(iso));
    }
  if (!report.active.empty()) return report;
  // As FindOrderParameter: the smallest stabilizers first until they meet in F.
  std::sort(breaking.begin(), breaking.end(), [](const Isotropy& a, const Isotropy& b) {
    return a.stabilizer.Order() != b.stabilizer.Order() ? a.stabilizer.Order() < b.stabilizer.Order()
                                                        : a.physical < b.physical;
  });
  MagneticSet meet = g;
  for (const Isotropy& iso : breaking) {
    const MagneticSet next{meet.unprimed & iso.stabilizer.unprimed, meet.primed & iso.stabilizer.primed};
    if (next == meet) continue;
    meet = next;
    report.reducible.push_back((iso.time_odd ? "m" : "") + characters.physical[iso.physical].label);
    if (meet == f) break;
  }
  return report;
}

}  // namespace ombrivax
