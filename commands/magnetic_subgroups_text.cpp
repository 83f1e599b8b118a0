// subgroups for a magnetic group, as text: the magnetic subgroups in
// classes.
#include <string>
#include <vector>

#include "commands/descent_text.hpp"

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

}  // namespace ombrivax::commands
