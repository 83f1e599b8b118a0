#include "catalogue.hpp"

#include "error.hpp"

namespace ombrivax {

const AxisDirection* find_axis_direction(std::string_view label) {
  for (const auto& d : AxisDirectionList)
    if (label == d.label) return &d;
  return nullptr;
}

const SymmetryElement* find_symmetry_element(std::string_view label) {
  for (const auto& e : SymmetryElementList)
    if (label == e.label) return &e;
  return nullptr;
}

std::string MakeQueryKey(std::string_view direction, std::string_view element) {
  std::string key;
  key.reserve(direction.size() + element.size() + 4);
  key += '[';
  key += direction;
  key += "]=>";
  key += element;
  return key;
}

QueryKeyParts get_query_key(std::string_view key) {
  static const std::string kForm =
      ": a key is [DIRECTION]=>ELEMENT, a direction of the catalogue (000, 100, 010, ... 210, 120) and an element "
      "of it (1+, 1-, 2+, 2-(m), 3+, ... H3+(5)), as in [110]=>3+(2)";
  const auto close = key.find("]=>");
  if (key.empty() || key.front() != '[' || close == std::string_view::npos)
    Fail(Quoted(key) + " is not a query key" + kForm);
  const std::string_view direction = key.substr(1, close - 1);
  const std::string_view element = key.substr(close + 3);
  QueryKeyParts parts{find_axis_direction(direction), find_symmetry_element(element)};
  if (!parts.direction) Fail(Quoted(direction) + " is not an axis direction of the catalogue" + kForm);
  if (!parts.element) Fail(Quoted(element) + " is not a symmetry element of the catalogue" + kForm);
  return parts;
}

}  // namespace ombrivax
