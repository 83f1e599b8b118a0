// Character tables, co-representations, products and tensor decompositions
// as JSON. Characters that are whole numbers are numbers, the others text
// ("ε", "-1/2", "sqrt(3)"); labels and functions are UTF-8.
#pragma once

#include "representations/charactersreport.hpp"
#include "representations/decompositionreport.hpp"
#include "json/json.hpp"
#include "representations/productreport.hpp"

namespace ombrivax {

// {"group", "schoenflies", "epsilon" (when a character uses it), "classes":
// [{"name", "size", "operations": [{"name", "key"}]}], "irreps": [{"label",
// "dimension", "characters", "real", "physical", "infrared", "raman",
// "hyper_raman", "silent"}], "physical": [{"label", "dimension",
// "characters", "parts", "basis": {"linear", "rotations", "quadratic"}, the
// rules, and "matrix_basis", "matrices" when asked for}], "rules"}
Json ToJson(const CharacterTableReport& report);

// {"group", "unitary": {"symbol", "class", "schoenflies", "order"},
// "epsilon" (when used), "classes", "corepresentations": [{"label", "type",
// "dimension", "characters", "from"}]}
Json ToJson(const CoRepresentationReport& report);

// {"group", "representations": [a, b], "terms": [{"irrep", "multiplicity"}],
// and for a square "symmetric_square", "antisymmetric_square"}
Json ToJson(const ProductReport& report);

// {"type": {"name", "symbol", "jahn", "rank", "parity", "time_odd",
// "description"}, "group", "over": {"symbol", "schoenflies"}, "notation",
// "components", "invariants", "invariant_irrep", "free", "terms": [{"irrep",
// "multiplicity", "dimension", "combinations" (when worked out)}]}
Json ToJson(const DecompositionReport& report);

}  // namespace ombrivax
