#include "transitions/landaureport.hpp"

#include "representations/charactertable.hpp"
#include "transitions/ferroic.hpp"
#include "exact/lineartext.hpp"
#include "transitions/orderparameter.hpp"

namespace ombrivax {

namespace {

// The order parameter of each domain state: D(g) applied to that of state 1.
std::vector<std::vector<Quadratic>> StateVectors(const RepresentationMatrices& d, const std::vector<Quadratic>& first,
                                                 const std::vector<DomainState>& states) {
  std::vector<std::vector<Quadratic>> list;
  for (const DomainState& s : states) list.push_back(Times(d.matrices[s.coset.front()], first));
  return list;
}

std::vector<std::string> Labels(const CharacterTable& table) {
  std::vector<std::string> labels;
  for (const PhysicalIrrep& p : table.physical) labels.push_back(p.label);
  return labels;
}

}  // namespace

LandauReport MakeLandauReport(const GroupTable& table, OperationSet f, const std::vector<DomainState>& states) {
  const CharacterTable characters = MakeCharacterTable(table.group);
  const std::vector<RepresentationMatrices> matrices = AllPhysicalIrrepMatrices(characters);
  const CharacterTable subgroup = SubgroupTable(characters, f);
  const OrderParameter order_parameter = FindOrderParameter(characters, matrices, f);
  const GroupTable& g = characters.group;
  const SecondaryQuantity p = PolarizationQuantity(g);
  const SecondaryQuantity u = StrainQuantity(g);
  LandauReport report;
  report.identity = characters.physical.front().label;
  for (const IsotropyOfF& iso : order_parameter.active) {
    const RepresentationMatrices& d = matrices[iso.physical];
    ActiveRepresentation a;
    a.label = characters.physical[iso.physical].label;
    a.dimension = d.matrices.front().size();
    a.basis = d.basis;
    for (const std::vector<Quadratic>& v : iso.fixed) a.fixed.push_back(WholeMultiple(v));
    if (a.fixed.size() == 1) a.states = StateVectors(d, a.fixed.front(), states);
    a.polarization = LowestCoupling(characters, d.matrices, p, kMaxCouplingDegree);
    a.strain = LowestCoupling(characters, d.matrices, u, kMaxCouplingDegree);
    a.cubic = FindInvariants(g, d.matrices, ScalarQuantity(g), 3);
    report.active.push_back(std::move(a));
  }
  for (const IsotropyOfF& iso : order_parameter.reducible)
    report.reducible.push_back(characters.physical[iso.physical].label);
  report.subgroup_labels = Labels(subgroup);
  const std::vector<std::vector<int>> correlation = Correlation(characters, subgroup);
  for (std::size_t i = 0; i < characters.physical.size(); ++i)
    report.correlation.push_back({characters.physical[i].label, correlation[i],
                                  DecompositionText(report.subgroup_labels, correlation[i])});
  report.polar = !SolveTensorForm(PolarizationType(), SubgroupOf(table, f)).free.empty();
  return report;
}

}  // namespace ombrivax
