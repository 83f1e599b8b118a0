// Jones symbols: an operation written as the images of x, y and z.
#pragma once

#include <string>
#include <string_view>

#include "groups/operation.hpp"

namespace ombrivax {

// The Jones symbol in the style of International Tables: "-y,x-y,z".
std::string JonesSymbol(const Matrix3i& m);
// Reads a Jones symbol (spaces and upper-case letters allowed, as in
// "-Y, X-Y, Z"); throws Error naming the valid form when the text is not
// three comma-separated sums of x, y and z without a translation.
Matrix3i ParseJonesSymbol(std::string_view text);

}  // namespace ombrivax
