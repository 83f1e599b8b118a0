// The JSON of a crystal read from a structure file (crystal --json).
#pragma once

#include "structures/crystal.hpp"
#include "json/json.hpp"

namespace ombrivax {

// {"file", "block", "blocks", "formula", "z", "cell", "tolerance",
// "space_group" {"number", "symbol", "full", "hall", "choice"},
// "stated_space_group" {"symbol", "hall", "number", "operations"}, "differs",
// "point_group" {"symbol", "schoenflies", "setting", "setting_symbol"},
// "standard_cell", "to_standard", "frame", "atoms" [{"label", "type_symbol",
// "element", "position", "occupancy", "multiplicity", "wyckoff",
// "site_symmetry", "moment"}], "modes" {"atoms", "total", "acoustic",
// "optic" (each an object from label to multiplicity), "infrared", "raman",
// "silent", "wyckoff"}, "magnetic_space_group" and "magnetic_point_group"
// (null without moments), "notes"}.
Json ToJson(const CrystalReport& crystal);

}  // namespace ombrivax
