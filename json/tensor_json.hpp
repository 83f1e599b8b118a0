// Tensor forms and the groups that allow a type, as JSON.
#pragma once

#include "magnetic/allowsreport.hpp"
#include "magnetic/groupargument.hpp"
#include "json/json.hpp"
#include "tensors/presetsummary.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax {

// {"type": {"name", "symbol", "jahn", "rank", "parity", "time",
// "description", "matrix_notation", "notation"}, "group", "count", "free":
// [{"name", "indices", "factor"}], "dependent": [{"name", "indices",
// "factor", "terms": [{"free", "coefficient"}]}]}; exact numbers as text.
Json ToJson(const TensorForm& form, const GroupArgument& group);

// {"name", "symbol", "jahn", "title", "rank", "entries": "components",
// "weighted" or "unweighted", "source"}: one preset of tensor --list.
Json ToJson(const PresetSummary& summary);

// The symbols of the groups that allow the type: ["1", "-1'", ...].
Json ToJson(const AllowsReport& report);

}  // namespace ombrivax
