// The product of two representations of a point group, and the symmetric and
// antisymmetric squares of one.
#pragma once

#include <optional>
#include <string_view>

#include "representations/characterdecomposition.hpp"
#include "representations/charactertable.hpp"
#include "magnetic/groupargument.hpp"

namespace ombrivax {

struct ProductReport {
  GroupArgument group;
  CharacterTable table;
  NamedRepresentation a, b;
  CharacterDecomposition product;
  // A representation times itself: [a²] and {a²}, each decomposed on its own
  // (the antisymmetric square of 1E in 3 is 0, its symmetric square 2E).
  std::optional<CharacterDecomposition> symmetric_square, antisymmetric_square;
};

// The representations named by their labels (GetRepresentation) in an
// ordinary point group. Throws Error as OrdinaryGroupOf and GetRepresentation.
ProductReport MakeProductReport(const GroupArgument& group, std::string_view a, std::string_view b);

}  // namespace ombrivax
