#include "json/operation_json.hpp"

#include "json/group_json.hpp"

namespace ombrivax {

Json KeyJson(const Matrix3i& m, bool hexagonal) {
  const std::optional<std::string> key = CatalogueKey(m, hexagonal);
  return key ? Json(*key) : Json(nullptr);
}

Json OperationJson(const std::string& name, const Matrix3i& m, bool hexagonal) {
  return {{"name", name}, {"key", KeyJson(m, hexagonal)}, {"matrix", ToJson(m)}};
}

Json OperationJson(const std::string& name, const Matrix3i& m, bool hexagonal, bool time_reversal) {
  return {{"name", name},
          {"key", KeyJson(m, hexagonal)},
          {"time_reversal", time_reversal},
          {"matrix", ToJson(m)}};
}

}  // namespace ombrivax
