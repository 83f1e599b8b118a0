#include "reference/reference.hpp"

#include "core/catalogue.hpp"

namespace ombrivax {

std::string FormatMatrixRow(const Row3i& row) {
  return std::to_string(row[0]) + " " + std::to_string(row[1]) + " " + std::to_string(row[2]);
}

std::string BuildReferenceData() {
  std::string out;
  for (const auto& d : AxisDirectionList)
    for (const auto& e : SymmetryElementList) {
      out += MakeQueryKey(d.label, e.label);
      out += "\r\n";
      if (const auto r = OperationMatrix(d, e))
        for (const auto& row : *r) {
          out += FormatMatrixRow(row);
          out += "\r\n";
        }
    }
  return out;
}

}  // namespace ombrivax
