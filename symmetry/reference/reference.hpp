// The reference data file: every key of the catalogue with the matrix of its
// definition.
#pragma once

#include <string>

#include "groups/operation.hpp"

namespace ombrivax {

// "0 -1 0": the three integers separated by single spaces.
std::string FormatMatrixRow(const Row3i& row);

// The reference data file: the 988 keys in catalogue order, each key that
// has a matrix followed by its three rows; ASCII, every line ending in CR LF.
std::string BuildReferenceData();

}  // namespace ombrivax
