// subgroups: every subgroup of a point group in classes of conjugate
// subgroups, with orientations and the lattice of maximal subgroups.
#include <limits>
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "commands/descent_text.hpp"
#include "json/subgroups_json.hpp"

namespace ombrivax::commands {

namespace {

std::string MaximalText(const std::vector<MaximalSubgroups>& maximal) {
  std::string text;
  for (const MaximalSubgroups& m : maximal) {
    if (!text.empty()) text += ", ";
    text += std::to_string(m.subgroup_class + 1);
    if (m.count > 1) text += " (" + std::to_string(m.count) + ")";
  }
  return text.empty() ? "-" : text;
}

void WriteSubgroupsReport(const SubgroupsReport& report) {
  WriteLine(GroupLine(report.group));
  WriteWrapped(std::to_string(report.subgroups) + " subgroups (the group and 1 included) in " +
                   std::to_string(report.classes.size()) + " classes of subgroups conjugate under the group.",
               "orientation: one subgroup of the class, each position of its symbol with the direction of its "
               "axis or mirror normal; conjugates: the subgroups in the class (1: a normal subgroup); maximal "
               "subgroups: the classes of the maximal subgroups of that subgroup, with how many when more than "
               "one.",
               0);
  WriteLine("");
  std::vector<std::vector<std::string>> rows{
      {"no.", "order", "index", "conjugates", "class", "orientation", "maximal subgroups"}};
  for (std::size_t i = 0; i < report.classes.size(); ++i) {
    const SubgroupClassEntry& c = report.classes[i];
    rows.push_back({std::to_string(i + 1), std::to_string(c.order), std::to_string(c.index),
                    std::to_string(c.conjugates.size()), c.point_class, c.orientation, MaximalText(c.maximal)});
  }
  WriteTable(rows, {true, true, true, true, false, false, false});
}

}  // namespace

int RunSubgroups(const Args& args) {
  const GroupArgument arg = ParseGroupArgument(args.positional);
  if (arg.magnetic) {
    const MagneticSubgroupsReport report = MakeMagneticSubgroupsReport(arg);
    if (args.has("json"))
      WriteLine(JsonText(ToJson(report)));
    else
      WriteMagneticSubgroupsReport(report);
    return 0;
  }
  const SubgroupsReport report = MakeSubgroupsReport(arg);
  if (args.has("json"))
    WriteLine(JsonText(ToJson(report)));
  else
    WriteSubgroupsReport(report);
  return 0;
}

namespace {

const Parameter kSubgroupsParameters[] = {
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: group, subgroups (the count), classes with number, order, index,\nclass, orientation, normal, conjugates (the orientation of each), generators (keys)\nand maximal ({class, count})"},
};

}  // namespace

extern const Command kSubgroupsCommand = {
    "subgroups",
    "subgroups GROUP... [--json]",
    "Lists every subgroup of a point group (GROUP as for tensor) in classes of subgroups conjugate under\n"
    "the group: for each class its number, order, index, how many subgroups it holds (1: a normal\n"
    "subgroup), its point-group class and the orientation of one of them in the group's axes, each\n"
    "position of the symbol with the direction of its axis or mirror normal (4/m[001] m[100] m[110]:\n"
    "4/m along [001], mirrors normal to [100] and [110]), and the lattice of maximal subgroups: the\n"
    "classes of the maximal subgroups of that subgroup, with how many when more than one. The numbers\n"
    "name F in species. For a magnetic group (4/mmm1', 4/mm'm'), its magnetic subgroups in classes,\n"
    "each with its magnetic type and an orientation with primes (4/m[001] m'[100] m'[110]).\n",
    kSubgroupsParameters, 1, kAnyNumber, RunSubgroups};

}  // namespace ombrivax::commands
