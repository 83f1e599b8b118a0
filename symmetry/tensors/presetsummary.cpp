#include "tensors/presetsummary.hpp"

#include "tensors/tensor.hpp"

namespace ombrivax {

std::vector<PresetSummary> PresetSummaries() {
  std::vector<PresetSummary> summaries;
  for (const TensorPreset& p : TensorPresetList) {
    const TensorType type = GetTensorType(p.name);
    // Whether the names use matrix notation does not depend on the group.
    const TensorForm form = SolveTensorForm(type, std::vector<CartesianOperation>{});
    const PresetEntries entries = !form.voigt() ? PresetEntries::kComponents
                                  : *p.weights  ? PresetEntries::kWeighted
                                                : PresetEntries::kUnweighted;
    summaries.push_back({&p, type.rank, entries});
  }
  return summaries;
}

}  // namespace ombrivax
