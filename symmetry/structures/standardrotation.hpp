// A rotation found in the basis of a file's cell, taken to the basis of a
// standard setting.
#pragma once

#include "groups/operation.hpp"
#include "exact/real3.hpp"

namespace ombrivax {

// R in the standard setting that x_s = p x takes the cell to: p R p^-1, an
// integer matrix (Error otherwise: the operations found do not fit it).
Matrix3i StandardRotation(const RealMatrix3& p, const RealMatrix3& p_inverse, const Matrix3i& r);

}  // namespace ombrivax
