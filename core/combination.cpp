#include "core/combination.hpp"

#include "core/atomicfile.hpp"
#include "core/catalogue.hpp"

namespace ombrivax {

void BuildCombinationList(const std::vector<std::string>& directions, const std::vector<std::string>& elements,
                          LineList& view) {
  view.Clear();
  for (const auto& d : directions)
    for (const auto& e : elements) view.Append(MakeQueryKey(d, e));
}

std::string BuildCombinationList() {
  std::vector<std::string> directions, elements;
  for (const auto& d : AxisDirectionList) directions.emplace_back(d.label);
  for (const auto& e : SymmetryElementList) elements.emplace_back(e.label);
  LineList view;
  BuildCombinationList(directions, elements, view);
  return view.Text();
}

void SaveCombinationList(std::string_view bytes, const std::string& path) { WriteFileAtomically(path, bytes); }

}  // namespace ombrivax
