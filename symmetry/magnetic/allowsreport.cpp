#include "magnetic/allowsreport.hpp"

#include "magnetic/magnetictensor.hpp"

namespace ombrivax {

AllowsReport MakeAllowsReport(const TensorType& type, bool settings) {
  const std::vector<MagneticPointGroup>& groups = settings ? MagneticGroupSettings() : MagneticGroupTypes();
  AllowsReport report{type, settings, groups.size(), {}};
  for (const MagneticPointGroup* g : GroupsAllowing(type, groups)) report.allowing.push_back(g->symbol);
  return report;
}

}  // namespace ombrivax
