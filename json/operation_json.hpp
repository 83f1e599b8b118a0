// Operations of a point group as the reports write them in JSON.
#pragma once

#include <string>

#include "json/json.hpp"
#include "groups/pointgroup.hpp"

namespace ombrivax {

// One catalogue key of the operation, null when none has it.
Json KeyJson(const Matrix3i& m, bool hexagonal);

// {"name", "key", "matrix"}; with `time_reversal` given, {"name", "key",
// "time_reversal", "matrix"}.
Json OperationJson(const std::string& name, const Matrix3i& m, bool hexagonal);
Json OperationJson(const std::string& name, const Matrix3i& m, bool hexagonal, bool time_reversal);

}  // namespace ombrivax
