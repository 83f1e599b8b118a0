#include "core/catalogue.hpp"

#include <unordered_map>

#include "core/error.hpp"

namespace ombrivax {

namespace {

constexpr std::size_t kElementCount = std::size(SymmetryElementList);

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::string CatalogueKey(std::size_t index) {
  return MakeQueryKey(AxisDirectionList[index / kElementCount].label, SymmetryElementList[index % kElementCount].label);
}

}  // namespace

const AxisDirection* FindAxisDirection(std::string_view label) {
  for (const auto& d : AxisDirectionList)
    if (label == d.label) return &d;
  return nullptr;
}

const SymmetryElement* FindSymmetryElement(std::string_view label) {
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

QueryKeyParts GetQueryKey(std::string_view key) {
  static const std::string kForm =
      ": a key is [DIRECTION]=>ELEMENT, a direction of the catalogue (000, 100, 010, ... 210, 120) and an element "
      "of it (1+, 1-, 2+, 2-(m), 3+, ... H3+(5)), as in [110]=>3+(2)";
  const auto close = key.find("]=>");
  if (key.empty() || key.front() != '[' || close == std::string_view::npos)
    Fail(Quoted(key) + " is not a query key" + kForm);
  const std::string_view direction = key.substr(1, close - 1);
  const std::string_view element = key.substr(close + 3);
  QueryKeyParts parts{FindAxisDirection(direction), FindSymmetryElement(element)};
  if (!parts.direction) Fail(Quoted(direction) + " is not an axis direction of the catalogue" + kForm);
  if (!parts.element) Fail(Quoted(element) + " is not a symmetry element of the catalogue" + kForm);
  return parts;
}

std::optional<std::size_t> CombinationIndex(std::string_view line) {
  static const auto index = [] {
    std::unordered_map<std::string, std::size_t> map;
    for (std::size_t i = 0; i < CombinationCount(); ++i) map.emplace(UpperAscii(CatalogueKey(i)), i);
    return map;
  }();
  if (line.size() > 15) return std::nullopt;  // longer than any key
  const auto it = index.find(UpperAscii(line));
  if (it == index.end()) return std::nullopt;
  return it->second;
}

}  // namespace ombrivax
