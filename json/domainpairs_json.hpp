// The domain pairs of a descent as JSON, for `species G F --pairs --json`.
#pragma once

#include "transitions/domainpairs.hpp"
#include "json/json.hpp"

namespace ombrivax {

// [{"representative": [1, j], "pairs", "transposable", "ferroelectric",
// "ferroelastic", ("ferromagnetic" for a magnetic descent), "distinct",
// "secondary", "twin_law", "twinning", "symmetry", "intersection",
// "polarization_angle" (degrees or null), "walls": {"any", "w": [[h, k, l]],
// "s": [normal, or for two S walls of no fixed orientation "two walls:
// contain [uvw] and ..."], "s_unresolved"}, "neutral"}]. "neutral" is "any" when every
// wall is neutral, "containing [uvw]" for walls of any orientation that hold
// the difference of the polarizations, else the list of the neutral walls:
// [h, k, l] for a W wall, its normal for an S wall. With values of the
// strain, "at_strain": {"difference" (D, 3 x 3), "any", "walls": [{"normal",
// "hkl" (or null), "hkil" in hexagonal axes}], "disorientation" (degrees),
// "disorientation_axis", "units", "source"}.
Json ToJson(const DomainPairsReport& report, bool magnetic);

}  // namespace ombrivax
