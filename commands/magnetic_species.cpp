// subgroups and species for a magnetic group, as text: the magnetic
// subgroups in classes, and a magnetic descent (a grey group G1' to a
// magnetic subgroup) with its domain states and ferromagnetic, ferroelectric
// and ferroelastic domain states.
#include <string>
#include <vector>

#include "descent_text.hpp"
#include "order_parameter_text.hpp"
#include "tensor_states_text.hpp"

namespace ombrivax::commands {

void WriteMagneticSubgroupsReport(const MagneticSubgroupsReport& report) {
  WriteText(GroupLine(report.group));
  WriteWrapped(std::to_string(report.subgroups) + " magnetic subgroups (the group and 1 included) in " +
                   std::to_string(report.classes.size()) + " classes of subgroups conjugate under the group.",
               "order: of the magnetic group, each operation with and without time reversal counted; type: "
               "the magnetic point group's type; orientation: one subgroup of the class, each position of "
               "its symbol with the direction of its axis or mirror normal and a prime where its operation "
               "comes with time reversal, 1' after a grey group.",
               0);
  WriteText("");
  std::vector<std::vector<std::string>> rows{{"no.", "order", "index", "conjugates", "type", "orientation"}};
  for (std::size_t i = 0; i < report.classes.size(); ++i) {
    const MagneticSubgroupClassEntry& c = report.classes[i];
    rows.push_back({std::to_string(i + 1), std::to_string(c.order), std::to_string(c.index),
                    std::to_string(c.conjugates.size()), c.type, c.orientation});
  }
  WriteTable(rows, {true, true, true, true, false, false});
}

void WriteMagneticDescentReport(const MagneticDescentReport& r) {
  WriteText("magnetic species " + r.parent_symbol + " > " + r.subgroup_type + " (Aizu's " + r.species + ")");
  WriteText("G: " + GroupLine(r.parent));
  WriteWrapped("F: " + r.orientation + ", of type " + r.subgroup_type + ", order " +
                   std::to_string(r.subgroup_order) + " (" + r.understood + ");",
               "class no." + std::to_string(r.subgroup_number) + " of the magnetic subgroups of G, " +
                   (r.conjugates == 1 ? std::string("a normal subgroup")
                                      : std::to_string(r.conjugates) + " conjugate subgroups"),
               3);
  WriteText("");
  WriteWrapped("domain states: n = |G| / |F| = " + std::to_string(r.parent_order) + " / " +
                   std::to_string(r.subgroup_order) + " = " + std::to_string(r.states.size()) + ";",
               "each with its symmetry g F g^-1 and the operations g of G that map domain state 1 onto it (the "
               "left coset g F; a prime marks an operation combined with time reversal, 1' time reversal "
               "itself):",
               2);
  std::vector<std::string> symmetries;
  std::vector<std::vector<std::string>> operations;
  for (const DescentDomainState& s : r.states) {
    symmetries.push_back(s.symmetry);
    operations.emplace_back();
    for (const DescentOperation& op : s.coset) operations.back().push_back(op.name);
  }
  WriteDomainStates(symmetries, operations);
  const FerroicNumbers& n = r.numbers;
  WriteText("");
  WriteText("ferroic classification (Aizu):");
  WriteText("  " + FerroicLine("ferromagnetic", "magnetization", n.ferromagnetic, n.states, r.degrees.ferromagnetic));
  WriteText("  " + FerroicLine("ferroelectric", "polarization", n.ferroelectric, n.states, r.degrees.ferroelectric));
  WriteText("  " + FerroicLine("ferroelastic", "strain", n.ferroelastic, n.states, r.degrees.ferroelastic));
  WriteMagneticLandauReport(r.landau, n.ferroelectric > 0, n.ferromagnetic > 0);
  WriteText("");
  WriteWrapped("not given:", r.not_given + ".", 2);
  WriteText("");
  WriteWrapped("spontaneous tensors:",
               "what F allows beyond what G allows, and the tensor in every domain state (the tensor of state "
               "1 turned by the operations that map state 1 onto the others, time reversal reversing the "
               "time-odd ones); states with the same tensor share a column.",
               2);
  for (const SpontaneousTensor& s : r.tensors) WriteSpontaneousTensor(s);
  if (r.pairs) WriteDomainPairs(*r.pairs, true);
  WriteText("");
  WriteWrapped("note:", r.note + ".", 2);
}

}  // namespace ombrivax::commands
