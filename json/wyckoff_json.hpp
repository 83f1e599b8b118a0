// The Wyckoff positions of a space group as JSON.
#pragma once

#include "groups/wyckoff.hpp"
#include "json/json.hpp"

namespace ombrivax {

// {"hall_number", "number", "symbol", "full_symbol", "choice", "hall_symbol",
// "axes", "centring": ["0,0,0", ...], "positions": [{"multiplicity",
// "letter", "site_symmetry", "site_order", "parameters": ["x", "z"],
// "coordinates": ["x,x,0", ...]}]}, the general position first.
Json ToJson(const WyckoffReport& report);

}  // namespace ombrivax
