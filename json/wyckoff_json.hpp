// The Wyckoff positions of a space group as JSON.
#pragma once

#include "groups/siteadp.hpp"
#include "groups/wyckoff.hpp"
#include "json/json.hpp"

namespace ombrivax {

// {"hall_number", "number", "symbol", "full_symbol", "choice", "hall_symbol",
// "axes", "centring": ["0,0,0", ...], "positions": [{"multiplicity",
// "letter", "site_symmetry", "site_order", "parameters": ["x", "z"],
// "coordinates": ["x,x,0", ...]}]}, the general position first.
// With adp, each position adds "adp": {"convention", "free": ["U11", ...],
// "relations": ["U22 = U11", ...], "form": six rows U11 ... U23, each the
// exact coefficient (text) of each free component}.
Json ToJson(const WyckoffReport& report, bool adp = false);

}  // namespace ombrivax
