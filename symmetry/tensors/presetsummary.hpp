// The presets of tensor types at a glance: each with its rank and how the
// entries of its table's matrix notation relate to the components.
#pragma once

#include <vector>

#include "tensors/tensortype.hpp"

namespace ombrivax {

enum class PresetEntries {
  kComponents,    // no matrix notation: the names list every index
  kWeighted,      // matrix notation with factors 2 and 4 (d_i4 = 2 d_i23, s_44 = 4 s_2323)
  kUnweighted,    // matrix notation whose entries are the components (c_44 = c_2323)
};

struct PresetSummary {
  const TensorPreset* preset;
  int rank = 0;
  PresetEntries entries = PresetEntries::kComponents;
};

// One per entry of TensorPresetList, in its order.
std::vector<PresetSummary> PresetSummaries();

}  // namespace ombrivax
