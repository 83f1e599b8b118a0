// The subgroups of a point group as JSON.
#pragma once

#include "json/json.hpp"
#include "transitions/subgroupsreport.hpp"

namespace ombrivax {

// {"group", "subgroups", "classes": [{"number", "order", "index", "class",
// "orientation", "normal", "conjugates", "generators", "maximal": [{"class",
// "count"}]}]}: class numbers 1-based, generators as catalogue keys.
Json ToJson(const SubgroupsReport& report);

// {"group", "subgroups", "classes": [{"number", "order", "index", "type",
// "orientation", "normal", "conjugates"}]}
Json ToJson(const MagneticSubgroupsReport& report);

}  // namespace ombrivax
