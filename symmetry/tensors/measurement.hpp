// A measured tensor read from text: names and values ("d11 1.5, d14 0.2")
// or a bare list of numbers (the form's matrix, or every component in index
// order). The text comes from the user, a file or standard input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tensors/tensor.hpp"
#include "tensors/units.hpp"

namespace ombrivax {

// Words are separated by spaces, commas, semicolons, brackets, bars, = and :;
// # starts a comment to the end of the line. Entries are read by name when
// the first word is no number at all. The matrix as the tool prints it, its
// row and column numbers included, is read without them. Returns T_I for
// every index tuple, as MeasuredFromNumbers and MeasuredFromEntries do;
// throws Error naming `source` and the line for a word that is not a usable
// number. `named_entries`, when given, receives the names read, in order.
// A stress unit may follow a number ("c11 = 86.6 GPa", "86.6GPa"), the same
// for every number; `unit`, when given, receives it (nullptr when none is
// written). Names are read in any case (C11 is c11). A comma between digits
// on a line whose numbers are parted by spaces is a decimal comma, refused.
std::vector<double> ReadMeasurement(const TensorForm& form, std::string_view text, const std::string& source,
                                    std::vector<std::string>* named_entries = nullptr,
                                    const StressUnit** unit = nullptr);

}  // namespace ombrivax
