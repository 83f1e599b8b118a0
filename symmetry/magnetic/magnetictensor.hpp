// Property tensors of magnetic point groups: the operations with their time
// reversal handed to the solver, and which groups allow a tensor at all.
#pragma once

#include <vector>

#include "magnetic/magneticgroup.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax {

// The operations in Cartesian axes, each with its time reversal.
std::vector<CartesianOperation> CartesianOperations(const MagneticPointGroup& group);

// The tensors of the type invariant under every operation of the magnetic
// group, each with its time reversal.
TensorForm SolveTensorForm(const TensorType& type, const MagneticPointGroup& group);

// The groups of the list in which the type has a nonzero form, in the
// list's order.
std::vector<const MagneticPointGroup*> GroupsAllowing(const TensorType& type,
                                                      const std::vector<MagneticPointGroup>& groups);

}  // namespace ombrivax
