// subgroups: every subgroup of a point group in classes of conjugate
// subgroups, with orientations and the lattice of maximal subgroups.
#include <limits>
#include <string>
#include <vector>

#include "cli.hpp"
#include "descent_text.hpp"
#include "subgroups_json.hpp"

namespace ombrivax::cli {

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

int RunSubgroups(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {{"--json", false}}, 1, std::numeric_limits<std::size_t>::max());
  const GroupArgument arg = ParseGroupArgument(args.positional);
  if (arg.magnetic) {
    const MagneticSubgroupsReport report = MakeMagneticSubgroupsReport(arg);
    if (args.has("--json"))
      WriteLine(JsonText(ToJson(report)));
    else
      WriteMagneticSubgroupsReport(report);
    return 0;
  }
  const SubgroupsReport report = MakeSubgroupsReport(arg);
  if (args.has("--json"))
    WriteLine(JsonText(ToJson(report)));
  else
    WriteSubgroupsReport(report);
  return 0;
}

}  // namespace ombrivax::cli
