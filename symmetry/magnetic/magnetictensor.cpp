#include "magnetic/magnetictensor.hpp"

namespace ombrivax {

std::vector<CartesianOperation> CartesianOperations(const MagneticPointGroup& group) {
  std::vector<CartesianOperation> ops;
  for (const MagneticOperation& op : MagneticOperations(group))
    ops.push_back({CartesianMatrix(op.matrix, group.group.hexagonal), Determinant(op.matrix), op.time_reversal});
  return ops;
}

TensorForm SolveTensorForm(const TensorType& type, const MagneticPointGroup& group) {
  return SolveTensorForm(type, CartesianOperations(group));
}

std::vector<const MagneticPointGroup*> GroupsAllowing(const TensorType& type,
                                                      const std::vector<MagneticPointGroup>& groups) {
  std::vector<const MagneticPointGroup*> allowing;
  for (const MagneticPointGroup& g : groups)
    if (!SolveTensorForm(type, g).free.empty()) allowing.push_back(&g);
  return allowing;
}

}  // namespace ombrivax
