#include "transitions/subgroupsreport.hpp"

#include "core/error.hpp"
#include "transitions/magneticdescent.hpp"

namespace ombrivax {

SubgroupsReport MakeSubgroupsReport(const GroupArgument& group) {
  if (group.magnetic) Fail("a magnetic group has magnetic subgroups (MakeMagneticSubgroupsReport)");
  const GroupTable table = MakeGroupTable(FiniteGroup(group.name, "subgroups"));
  SubgroupsReport report{group, 0, {}};
  for (const SubgroupClass& c : SubgroupClasses(table)) {
    SubgroupClassEntry entry{c.group.operations.size(), 0, c.name.point_class, c.name.text, {}, c.group.generators,
                             c.maximal};
    entry.index = table.Order() / entry.order;
    for (OperationSet h : c.conjugates) entry.conjugates.push_back(OrientPointGroup(SubgroupOf(table, h)).text);
    report.subgroups += c.conjugates.size();
    report.classes.push_back(std::move(entry));
  }
  return report;
}

MagneticSubgroupsReport MakeMagneticSubgroupsReport(const GroupArgument& group) {
  const GroupTable table = MakeGroupTable(group.magnetic ? group.group.group : FiniteGroup(group.name, "subgroups"));
  const MagneticSet g = MagneticSetOf(table, group.group);
  MagneticSubgroupsReport report{group, 0, {}};
  for (const MagneticSubgroupClass& c : MagneticSubgroupClasses(table, g)) {
    MagneticSubgroupClassEntry entry{c.representative().Order(), g.Order() / c.representative().Order(), c.type,
                                     c.name, {}};
    for (const MagneticSet& m : c.conjugates) entry.conjugates.push_back(MagneticOrientedText(table, m));
    report.subgroups += c.conjugates.size();
    report.classes.push_back(std::move(entry));
  }
  return report;
}

}  // namespace ombrivax
