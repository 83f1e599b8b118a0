// The character table of a point group as a user names it, with what the
// printed tables list beside it; for a magnetic group, its co-representations.
#pragma once

#include <string_view>
#include <vector>

#include "representations/basisfunctions.hpp"
#include "representations/charactertable.hpp"
#include "representations/corepresentations.hpp"
#include "magnetic/groupargument.hpp"
#include "representations/irrepmatrices.hpp"
#include "representations/selectionrules.hpp"

namespace ombrivax {

// The ordinary point group the argument names, for `purpose` ("the character
// table"). Throws Error for a magnetic group (its representations are
// co-representations: the message names its family's G) and for a limit
// group (no finite table).
const PointGroup& OrdinaryGroupOf(const GroupArgument& group, std::string_view purpose);

// A magnetic group with time reversal among its operations: its table is
// one of co-representations.
bool HasCoRepresentations(const GroupArgument& group);

// Whether a character of the table is written with ε (the tables of 4, -4
// and 4/m need only i).
bool UsesEpsilon(const CharacterTable& table);

struct CharacterTableReport {
  GroupArgument group;
  CharacterTable table;
  std::vector<SelectionRules> irrep_rules;       // per irrep
  std::vector<SelectionRules> physical_rules;    // per physical irrep: those of its first irreducible part
  std::vector<BasisFunctions> basis;             // per physical irrep
  std::vector<RepresentationMatrices> matrices;  // per physical irrep when asked for, else empty
  std::vector<std::string> mulliken_rules;       // how the labels follow Mulliken's rules
};

// Throws Error as OrdinaryGroupOf.
CharacterTableReport MakeCharacterTableReport(const GroupArgument& group, bool matrices);

struct CoRepresentationReport {
  GroupArgument group;
  CoRepresentationTable table;
};

// Throws Error for a group without time reversal.
CoRepresentationReport MakeCoRepresentationReport(const GroupArgument& group);

}  // namespace ombrivax
