// Descents G > F as JSON: the reports of `species G F`, their order
// parameter and their tensors across the domain states.
#pragma once

#include "transitions/descentreport.hpp"
#include "json/json.hpp"

namespace ombrivax {

// {"type", "symbol", "description", "parent_free", "free", "spontaneous",
// "distinct", "states": [{"state", "same_as", "components": [{"name",
// "terms": [{"free", "coefficient"}]}]}]}: numbers of states 1-based, only
// the nonzero components.
Json ToJson(const SpontaneousTensor& tensor);

// {"order_parameter": {"active": [{"representation", "dimension", "basis",
// "fixed", "states", "couplings": [{"quantity", "degree", "invariants"}],
// "cubic_invariants", "continuous_allowed"}], "reducible"}, "correlation":
// [{"G", "F"}]}
Json ToJson(const LandauReport& report);

// {"G", "F", "species", "orientation", "understood", "subgroup_number",
// "conjugates", "n", "ferroelectric", "ferroelastic", "ferroelectric_degree",
// "ferroelastic_degree", "parent", "states": [{"state", "group",
// "operations": [{"name", "key", "matrix"}]}], "tensors", "order_parameter",
// "correlation", "note"}; with pairs, "domain_pairs" (domainpairs_json.hpp)
// before "note".
// A magnetic descent: "magnetic": true after "species", "ferromagnetic" and
// "ferromagnetic_degree" before the others, operations with
// "time_reversal", "order_parameter": {"active": [{"representation",
// "corepresentation", "time_odd", "dimension", "basis", "fixed", "states",
// "couplings": [{"quantity", "degree", "invariants"}] (magnetization,
// polarization, strain), "cubic_invariants", "continuous_allowed"}],
// "reducible"}, "not_given" and "note" in place of "order_parameter" and
// "correlation"; "domain_pairs" after them.
Json ToJson(const DescentReport& report);

}  // namespace ombrivax
