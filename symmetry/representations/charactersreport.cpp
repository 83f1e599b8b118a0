#include "representations/charactersreport.hpp"

#include "core/error.hpp"
#include "magnetic/groupheading.hpp"
#include "representations/mulliken.hpp"

namespace ombrivax {

const PointGroup& OrdinaryGroupOf(const GroupArgument& group, std::string_view purpose) {
  // A magnetic group's heading has no sign of infinity.
  if (group.magnetic)
    Fail(GroupHeading(group, true) + " is a magnetic point group: " + std::string(purpose) +
         " is taken of ordinary groups here (a magnetic group's representations are co-representations); name its "
         "family's G, " + group.group.group.symbol);
  return FiniteGroup(group.name, purpose);
}

bool HasCoRepresentations(const GroupArgument& group) {
  return group.magnetic && group.group.kind != MagneticKind::kOrdinary;
}

bool UsesEpsilon(const CharacterTable& table) {
  for (const Irrep& irrep : table.irreps)
    for (const Cyclotomic& x : irrep.characters)
      if (CharacterText(x, table.epsilon).find("ε") != std::string::npos) return true;
  return false;
}

CharacterTableReport MakeCharacterTableReport(const GroupArgument& group, bool matrices) {
  CharacterTableReport r;
  r.group = group;
  r.table = MakeCharacterTable(OrdinaryGroupOf(group, "the character table"));
  const CharacterTable& t = r.table;
  for (const Irrep& i : t.irreps) r.irrep_rules.push_back(RulesOf(t, i.characters));
  for (const PhysicalIrrep& p : t.physical) r.physical_rules.push_back(RulesOf(t, t.irreps[p.irreps.front()].characters));
  r.basis = PhysicalBasisFunctions(t);
  if (matrices)
    for (std::size_t p = 0; p < t.physical.size(); ++p) r.matrices.push_back(PhysicalIrrepMatrices(t, p));
  r.mulliken_rules = MullikenRules(t.naming);
  return r;
}

CoRepresentationReport MakeCoRepresentationReport(const GroupArgument& group) {
  return {group, MakeCoRepresentationTable(group.group)};
}

}  // namespace ombrivax
