// Groups and operations as JSON.
#pragma once

#include "magnetic/groupargument.hpp"
#include "json/json.hpp"

namespace ombrivax {

// [[r11,r12,r13],[r21,r22,r23],[r31,r32,r33]]
Json ToJson(const Matrix3i& m);
// The same with each exact entry as text: [["1/2","-sqrt(3)/2","0"],...]
Json ToJson(const QuadraticMatrix3& m);

// {"symbol", "class", "axes", "order", "operations": [{"kind", "key",
// "matrix"}], "setting", "understood"}, and "space_group" when one was named;
// a magnetic group adds "magnetic": {"kind", "type", "family"} and
// "time_reversal" to each operation. A limit group: {"symbol", "ascii",
// "schoenflies", "understood", "limit", "order": null, "elements",
// "max_rank", "stand_in"}.
Json ToJson(const GroupArgument& group);

}  // namespace ombrivax
