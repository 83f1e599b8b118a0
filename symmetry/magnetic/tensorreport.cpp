#include "magnetic/tensorreport.hpp"

#include "core/error.hpp"
#include "magnetic/magnetictensor.hpp"

namespace ombrivax {

TensorNotation ParseTensorNotation(std::string_view name) {
  if (name == "tables") return TensorNotation::kTables;
  if (name == "components") return TensorNotation::kComponents;
  Fail(ParameterMention("notation") + " takes tables or components, not '" + Abbreviated(name) + "'");
}

TensorForm SolveTensorForm(const TensorType& type, const GroupArgument& group, TensorNotation notation) {
  TensorForm form = group.name.limit ? SolveTensorForm(type, CartesianOperations(*group.name.limit))
                                     : SolveTensorForm(type, group.group);
  if (notation == TensorNotation::kTables) ApplyTableFactors(form);
  return form;
}

TensorReport MakeTensorReport(const TensorType& type, const GroupArgument& group, TensorNotation notation) {
  TensorReport report;
  report.form = SolveTensorForm(type, group, notation);
  // A limit group has no magnetic group: kind kOrdinary, as for an ordinary one.
  const bool no_time_reversal = group.group.kind == MagneticKind::kOrdinary;
  report.time_odd_idle = type.time_odd && no_time_reversal;
  // V2* is restricted by the operations without time reversal in any group,
  // so only an exchanged pair is idle.
  report.star_idle = type.time_reversal != IdentityPermutation(type.rank) && no_time_reversal;
  const std::string& symbol = group.group.group.symbol;
  if (report.star_idle && !group.name.limit && !symbol.empty()) report.grey_group = symbol + "1'";
  return report;
}

}  // namespace ombrivax
