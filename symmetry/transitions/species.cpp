#include "transitions/species.hpp"

#include <map>
#include <set>

namespace ombrivax {

std::vector<Species> ListSpecies() {
  std::vector<Species> list;
  std::set<std::string> classes_seen;
  for (const auto& symbol : PointGroupList) {
    const PointGroup group = GeneratePointGroup(symbol);
    if (!classes_seen.insert(PointGroupClass(group)).second) continue;
    const CharacterTable characters = MakeCharacterTable(group);
    const std::vector<RepresentationMatrices> matrices = AllPhysicalIrrepMatrices(characters);
    const GroupTable& table = characters.group;
    const std::vector<SubgroupClass> classes = SubgroupClasses(table);
    const std::vector<Automorphism> frame = FrameAutomorphisms(table);
    std::vector<bool> joined(classes.size(), false);
    for (std::size_t i = 1; i < classes.size(); ++i) {
      if (joined[i]) continue;
      Species s{symbol.symbol, classes[i].name.point_class, classes[i].name.text, i + 1, {}, {}, {}, {}};
      for (const Automorphism& a : frame) {
        const std::size_t j = FindSubgroupClass(classes, Apply(a, classes[i].representative()));
        if (!joined[j]) s.joined.push_back({j + 1, classes[j].name.text});
        joined[j] = true;
      }
      s.numbers = CountFerroicStates(table, classes[i].representative());
      const OrderParameter op = FindOrderParameter(characters, matrices, classes[i].representative());
      for (const IsotropyOfF& iso : op.active) s.active.push_back(characters.physical[iso.physical].label);
      for (const IsotropyOfF& iso : op.reducible) s.reducible.push_back(characters.physical[iso.physical].label);
      list.push_back(std::move(s));
    }
  }
  return list;
}

namespace {

struct Parent {
  GroupTable table;
  std::vector<SubgroupClass> classes;
};

// The domain pairs of a species, G's table and subgroup classes kept from
// one species to the next.
DomainPairsReport PairsOf(const Species& s, std::map<std::string, Parent>& parents) {
  auto it = parents.find(s.parent);
  if (it == parents.end()) {
    GroupTable table = MakeGroupTable(GeneratePointGroup(*FindPointGroup(s.parent)));
    std::vector<SubgroupClass> classes = SubgroupClasses(table);
    it = parents.emplace(s.parent, Parent{std::move(table), std::move(classes)}).first;
  }
  const Parent& p = it->second;
  const OperationSet f = p.classes[s.subgroup_number - 1].representative();
  return MakeDomainPairs(p.table, DomainStates(p.table, f), {});
}

}  // namespace

SpeciesListReport MakeSpeciesListReport(bool pairs) {
  SpeciesListReport report;
  std::map<std::string, Parent> parents;
  for (Species& s : ListSpecies()) {
    const FerroicDegrees degrees = Degrees(s.numbers);
    report.subgroup_classes += s.joined.size();
    report.fully_ferroelectric += degrees.ferroelectric == FerroicDegree::kFull;
    report.partially_ferroelectric += degrees.ferroelectric == FerroicDegree::kPartial;
    report.fully_ferroelastic += degrees.ferroelastic == FerroicDegree::kFull;
    report.partially_ferroelastic += degrees.ferroelastic == FerroicDegree::kPartial;
    std::string name = std::string(s.parent) + "F" + s.subgroup_class;
    std::optional<DomainPairsReport> p;
    if (pairs) p = PairsOf(s, parents);
    report.species.push_back({std::move(s), std::move(name), degrees.ferroelectric, degrees.ferroelastic, std::move(p)});
  }
  return report;
}

}  // namespace ombrivax
