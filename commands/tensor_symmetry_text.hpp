// The symmetry a measured tensor's numbers have, searched in every
// orientation, as directional and symmetrize report it.
#pragma once

#include <optional>

#include "numerical/tensor_symmetry_search.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax::commands {

// The tolerance of the search (relative, of |T|) where a command has none.
inline constexpr double kOwnSymmetryTolerance = 1e-3;
// The search runs up to rank 4 (3^4 components; a rank of 6 or 8 would
// take seconds): none above.
inline constexpr int kOwnSymmetryMostRank = 4;

// The search on all 3^rank components t of the type; nullopt above
// kOwnSymmetryMostRank.
std::optional<TensorSymmetry> OwnSymmetry(const TensorType& type, const std::vector<double>& t);

// "the numbers' own symmetry, searched in every orientation ...": the group,
// its axes in the axes given and the tensor in them in `notation`'s form (a
// form of the type without symmetry); a line saying it was not searched above
// the rank.
void WriteOwnSymmetry(const std::optional<TensorSymmetry>& found, const TensorForm& notation);

// "  x along [1, -1, 0]", the rows of a rotation one a line.
void WriteRotationAxes(const RealMatrix3& rotation);

}  // namespace ombrivax::commands
