// The tensors of a type invariant under a group as a user names it (ordinary,
// magnetic or limit), and what time reversal does in that group.
#pragma once

#include <string>
#include <string_view>

#include "magnetic/groupargument.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax {

// The names of a preset's form: those of its standard table (ApplyTableFactors)
// or the components themselves.
enum class TensorNotation { kTables, kComponents };

// "tables" or "components"; any other name fails, mentioning the parameter
// "notation".
TensorNotation ParseTensorNotation(std::string_view name);

// The form under every operation of the group: a magnetic group's each with
// its time reversal, a limit group's finite stand-in.
TensorForm SolveTensorForm(const TensorType& type, const GroupArgument& group,
                           TensorNotation notation = TensorNotation::kTables);

struct TensorReport {
  TensorForm form;
  // No operation of the group carries time reversal, so a time-odd type's
  // sign changes nothing in it.
  bool time_odd_idle = false;
  // The same for the star of a pair that time reversal exchanges ([V2]*,
  // {V2}*): the form is that of the pair without the star.
  bool star_idle = false;
  // Where the star is idle: the grey group a crystal of this group without
  // magnetic order has ("4mm1'", where time reversal restricts the pair
  // too); "" for a limit group and a group without a symbol.
  std::string grey_group;
};

TensorReport MakeTensorReport(const TensorType& type, const GroupArgument& group,
                              TensorNotation notation = TensorNotation::kTables);

}  // namespace ombrivax
