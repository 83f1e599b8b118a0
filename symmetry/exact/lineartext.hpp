// Linear combinations with exact coefficients written as text: basis
// functions ("2z²-x²-y²") and combinations of tensor components.
#pragma once

#include <string>
#include <vector>

#include "exact/exact.hpp"

namespace ombrivax {

// The vector divided by the size of its first nonzero entry and multiplied by
// the smallest whole number that leaves no fractions in it: (1/2, -1/4)
// becomes (2, -1), (-sqrt 3, 1) becomes (-3, sqrt 3). A zero vector stays as
// it is.
std::vector<Quadratic> WholeMultiple(const std::vector<Quadratic>& v);

// "2z²-x²-y²", "2 c33 - c11 - c22": the terms with positive coefficients
// first, each group in the order of the names; coefficients 1 and -1 are
// left out, those with a rational and an irrational part put in brackets.
// `spaced` puts spaces around the signs and after the coefficients (for
// tensor components); else the coefficient stands right before the name, with
// "·" after a fraction or a root (for functions: 2z², sqrt(3)·x). "0" for no
// terms.
std::string LinearCombinationText(const std::vector<Quadratic>& coefficients, const std::vector<std::string>& names,
                                  bool spaced = false);

}  // namespace ombrivax
