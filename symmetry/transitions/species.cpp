#include "species.hpp"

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

SpeciesListReport MakeSpeciesListReport() {
  SpeciesListReport report;
  for (Species& s : ListSpecies()) {
    const FerroicDegrees degrees = Degrees(s.numbers);
    report.subgroup_classes += s.joined.size();
    report.fully_ferroelectric += degrees.ferroelectric == FerroicDegree::kFull;
    report.partially_ferroelectric += degrees.ferroelectric == FerroicDegree::kPartial;
    report.fully_ferroelastic += degrees.ferroelastic == FerroicDegree::kFull;
    report.partially_ferroelastic += degrees.ferroelastic == FerroicDegree::kPartial;
    std::string name = std::string(s.parent) + "F" + s.subgroup_class;
    report.species.push_back({std::move(s), std::move(name), degrees.ferroelectric, degrees.ferroelastic});
  }
  return report;
}

}  // namespace ombrivax
