// subgroups: every subgroup of a point group in classes of conjugate
// subgroups, with orientations and the lattice of maximal subgroups.
#include <limits>
#include <string>
#include <vector>

#include "cli.hpp"
#include "descent_text.hpp"
#include "subgroups.hpp"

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

std::string SubgroupsJson(const GroupArgument& arg, const GroupTable& table, const std::vector<SubgroupClass>& classes) {
  std::size_t total = 0;
  for (const SubgroupClass& c : classes) total += c.conjugates.size();
  std::string out = "{\"group\":" + JsonGroup(arg) + ",\"subgroups\":" + std::to_string(total) + ",\"classes\":[";
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const SubgroupClass& c = classes[i];
    std::vector<std::string> conjugates;
    for (OperationSet h : c.conjugates) conjugates.push_back(OrientPointGroup(SubgroupOf(table, h)).text);
    std::vector<std::string> generators;
    for (const Matrix3i& m : c.group.generators) generators.push_back(KeyText(m, table.group.hexagonal));
    out += std::string(i ? "," : "") + "{\"number\":" + std::to_string(i + 1) + ",\"order\":" +
           std::to_string(c.Order()) + ",\"index\":" + std::to_string(table.Order() / c.Order()) +
           ",\"class\":" + JsonString(c.name.point_class) + ",\"orientation\":" + JsonString(c.name.text) +
           ",\"normal\":" + (c.conjugates.size() == 1 ? "true" : "false") +
           ",\"conjugates\":" + JsonStrings(conjugates) + ",\"generators\":" + JsonStrings(generators) +
           ",\"maximal\":[";
    for (std::size_t k = 0; k < c.maximal.size(); ++k)
      out += std::string(k ? "," : "") + "{\"class\":" + std::to_string(c.maximal[k].subgroup_class + 1) +
             ",\"count\":" + std::to_string(c.maximal[k].count) + "}";
    out += "]}";
  }
  return out + "]}";
}

}  // namespace

int RunSubgroups(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {{"--json", false}}, 1, std::numeric_limits<std::size_t>::max());
  const GroupArgument arg = ParseGroupArgument(args.positional);
  if (arg.magnetic) return RunMagneticSubgroups(args, arg);
  const GroupTable table = MakeGroupTable(OrdinaryGroup(arg, "subgroups"));
  const std::vector<SubgroupClass> classes = SubgroupClasses(table);
  if (args.has("--json")) {
    WriteLine(SubgroupsJson(arg, table, classes));
    return 0;
  }
  std::size_t total = 0;
  for (const SubgroupClass& c : classes) total += c.conjugates.size();
  WriteLine(GroupLine(arg));
  WriteWrapped(std::to_string(total) + " subgroups (the group and 1 included) in " + std::to_string(classes.size()) +
                   " classes of subgroups conjugate under the group.",
               "orientation: one subgroup of the class, each position of its symbol with the direction of its "
               "axis or mirror normal; conjugates: the subgroups in the class (1: a normal subgroup); maximal "
               "subgroups: the classes of the maximal subgroups of that subgroup, with how many when more than "
               "one.",
               0);
  WriteLine("");
  std::vector<std::vector<std::string>> rows{
      {"no.", "order", "index", "conjugates", "class", "orientation", "maximal subgroups"}};
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const SubgroupClass& c = classes[i];
    rows.push_back({std::to_string(i + 1), std::to_string(c.Order()), std::to_string(table.Order() / c.Order()),
                    std::to_string(c.conjugates.size()), c.name.point_class, c.name.text, MaximalText(c.maximal)});
  }
  WriteTable(rows, {true, true, true, true, false, false, false});
  return 0;
}

}  // namespace ombrivax::cli
