#include "operation_json.hpp"

#include "group_json.hpp"

namespace ombrivax {

std::string CatalogueKeyText(const Matrix3i& m, bool hexagonal) {
  const QueryKeyParts key = OperationKey(m, hexagonal);
  return key.direction ? MakeQueryKey(key.direction->label, key.element->label) : "(no key)";
}

Json OperationJson(const std::string& name, const Matrix3i& m, bool hexagonal) {
  return {{"name", name}, {"key", CatalogueKeyText(m, hexagonal)}, {"matrix", ToJson(m)}};
}

Json OperationJson(const std::string& name, const Matrix3i& m, bool hexagonal, bool time_reversal) {
  return {{"name", name},
          {"key", CatalogueKeyText(m, hexagonal)},
          {"time_reversal", time_reversal},
          {"matrix", ToJson(m)}};
}

}  // namespace ombrivax
