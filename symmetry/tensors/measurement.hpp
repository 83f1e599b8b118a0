// A measured tensor read from text: names and values ("d11 1.5, d14 0.2")
// or a bare list of numbers (the form's matrix, or every component in index
// order). The text comes from the user, a file or standard input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tensors/tensor.hpp"

namespace ombrivax {

// Words are separated by spaces, commas, semicolons, brackets, bars, = and :;
// # starts a comment to the end of the line. Entries are read by name when
// the first word is no number at all. The matrix as the tool prints it, its
// row and column numbers included, is read without them. Returns T_I for
// every index tuple, as MeasuredFromNumbers and MeasuredFromEntries do;
// throws Error naming `source` and the line for a word that is not a usable
// number. `named_entries`, when given, receives the names read, in order.
std::vector<double> ReadMeasurement(const TensorForm& form, std::string_view text, const std::string& source,
                                    std::vector<std::string>* named_entries = nullptr);

}  // namespace ombrivax
