// Which magnetic point groups allow a tensor type at all.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tensors/tensortype.hpp"

namespace ombrivax {

struct AllowsReport {
  TensorType type;
  bool settings = false;   // every oriented group of the settings, rather than one per type
  std::size_t groups = 0;  // how many groups were looked at: 122 types, or every setting
  std::vector<std::string> allowing;  // the symbols of those with a nonzero form, in the catalogue's order
};

// The magnetic point groups in which the type has a nonzero form: one group
// per type (MagneticGroupTypes), or every group of the settings
// (MagneticGroupSettings).
AllowsReport MakeAllowsReport(const TensorType& type, bool settings);

}  // namespace ombrivax
