#include "json/subgroups_json.hpp"

#include "json/group_json.hpp"
#include "json/operation_json.hpp"

namespace ombrivax {

Json ToJson(const SubgroupsReport& report) {
  const bool hexagonal = report.group.name.group.hexagonal;
  Json classes = Json::array();
  for (std::size_t i = 0; i < report.classes.size(); ++i) {
    const SubgroupClassEntry& c = report.classes[i];
    Json generators = Json::array();
    for (const Matrix3i& m : c.generators) generators.push_back(KeyJson(m, hexagonal));
    Json maximal = Json::array();
    for (const MaximalSubgroups& m : c.maximal) maximal.push_back({{"class", m.subgroup_class + 1}, {"count", m.count}});
    classes.push_back({{"number", i + 1},
                       {"order", c.order},
                       {"index", c.index},
                       {"class", c.point_class},
                       {"orientation", c.orientation},
                       {"normal", c.conjugates.size() == 1},
                       {"conjugates", c.conjugates},
                       {"generators", generators},
                       {"maximal", maximal}});
  }
  return {{"group", ToJson(report.group)}, {"subgroups", report.subgroups}, {"classes", classes}};
}

Json ToJson(const MagneticSubgroupsReport& report) {
  Json classes = Json::array();
  for (std::size_t i = 0; i < report.classes.size(); ++i) {
    const MagneticSubgroupClassEntry& c = report.classes[i];
    classes.push_back({{"number", i + 1},
                       {"order", c.order},
                       {"index", c.index},
                       {"type", c.type},
                       {"orientation", c.orientation},
                       {"normal", c.conjugates.size() == 1},
                       {"conjugates", c.conjugates}});
  }
  return {{"group", ToJson(report.group)}, {"subgroups", report.subgroups}, {"classes", classes}};
}

}  // namespace ombrivax
