// The ferroic species of Aizu as JSON.
#pragma once

#include "json/json.hpp"
#include "transitions/species.hpp"

namespace ombrivax {

// [{"number", "G", "F", "species", "orientation", "subgroup_number",
// "orientations", "n", "ferroelectric", "ferroelastic",
// "ferroelectric_degree", "ferroelastic_degree", "active", "reducible"}]
Json ToJson(const SpeciesListReport& report);

}  // namespace ombrivax
