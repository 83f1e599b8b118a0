// species G F as text: the descent, ordinary or magnetic, its domain states,
// Aizu's classification, the order parameter and the tensors across the
// domain states; a magnetic descent adds its ferromagnetic domain states and
// time reversal.
#include <string>
#include <vector>

#include "commands/descent_text.hpp"
#include "commands/order_parameter_text.hpp"
#include "commands/tensor_states_text.hpp"

namespace ombrivax::commands {

void WriteDescentReport(const DescentReport& r) {
  const bool magnetic = r.magnetic.has_value();
  WriteText(std::string(magnetic ? "magnetic species " : "species ") + r.parent_class + " > " + r.subgroup_class +
            " (Aizu's " + r.species + ")");
  WriteText("G: " + GroupLine(r.parent));
  WriteWrapped("F: " + r.orientation + (magnetic ? ", of type " : ", of class ") + r.subgroup_class + ", order " +
                   std::to_string(r.subgroup_order) + " (" + r.understood + ");",
               "class no." + std::to_string(r.subgroup_number) +
                   (magnetic ? " of the magnetic subgroups of G, " : " of the subgroups of G, ") +
                   (r.conjugates == 1 ? std::string("a normal subgroup")
                                      : std::to_string(r.conjugates) + " conjugate subgroups"),
               3);
  if (!r.other_classes.empty()) {
    std::string others;
    for (const SubgroupClassName& c : r.other_classes)
      others += (others.empty() ? "no." : "; no.") + std::to_string(c.number) + " " + c.orientation;
    WriteWrapped("   note:", "G has other classes of subgroups of class " + r.subgroup_class +
                                ", which no.N or the oriented symbol name: " + others,
                 9);
  }

  WriteText("");
  WriteWrapped("domain states: n = |G| / |F| = " + std::to_string(r.parent_order) + " / " +
                   std::to_string(r.subgroup_order) + " = " + std::to_string(r.states.size()) + ";",
               std::string("each with its symmetry g F g^-1 and the operations g of G that map domain state 1 "
                           "onto it (the left coset g F") +
                   (magnetic ? "; a prime marks an operation combined with time reversal, 1' time reversal itself):"
                             : "):"),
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
  if (magnetic)
    WriteText("  " + FerroicLine("ferromagnetic", "magnetization", n.ferromagnetic, n.states, r.degrees.ferromagnetic));
  WriteText("  " + FerroicLine("ferroelectric", "polarization", n.ferroelectric, n.states, r.degrees.ferroelectric));
  WriteText("  " + FerroicLine("ferroelastic", "strain", n.ferroelastic, n.states, r.degrees.ferroelastic));

  if (magnetic) {
    WriteMagneticLandauReport(r.magnetic->landau, n.ferroelectric > 0, n.ferromagnetic > 0);
    WriteText("");
    WriteWrapped("not given:", r.magnetic->not_given + ".", 2);
  } else {
    WriteLandauReport(r.landau);
  }

  WriteText("");
  WriteWrapped("spontaneous tensors:",
               std::string("what F allows beyond what G allows, and the tensor in every domain state (the tensor of "
                           "state 1 turned by the operations that map state 1 onto the others") +
                   (magnetic ? ", time reversal reversing the time-odd ones" : "") +
                   "); states with the same tensor share a column.",
               2);
  for (const SpontaneousTensor& s : r.tensors) WriteSpontaneousTensor(s);
  if (r.pairs) WriteDomainPairs(*r.pairs, magnetic);
  WriteText("");
  // The magnetic note is a sentence of its own; the ordinary one has always been written without its stop.
  WriteWrapped("note:", r.note + (magnetic ? "." : ""), 2);
}

}  // namespace ombrivax::commands
