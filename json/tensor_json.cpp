#include "json/tensor_json.hpp"

#include <algorithm>

#include "json/group_json.hpp"

namespace ombrivax {

namespace {

Json ComponentJson(const TensorComponent& c) {
  return {{"name", c.name}, {"indices", c.indices}, {"factor", c.factor.to_string()}};
}

Json TypeJson(const TensorForm& form) {
  const TensorType& t = form.type;
  Json json = {{"name", t.name},
          {"symbol", t.symbol},
          {"jahn", t.jahn},
          {"rank", t.rank},
          {"parity", t.axial ? "axial" : "polar"},
          {"time", t.time_odd ? "odd" : "even"},
          {"description", DescribeTensorType(t)},
          {"matrix_notation", form.voigt()},
          {"notation", form.table_factors ? "tables" : "components"}};
  if (t.preset) json["definition"] = t.preset->definition;
  return json;
}

}  // namespace

Json ToJson(const TensorForm& form, const GroupArgument& group) {
  Json free = Json::array();
  for (std::size_t f : form.free) free.push_back(ComponentJson(form.components[f]));
  Json dependent = Json::array();
  for (std::size_t j = 0; j < form.components.size(); ++j) {
    if (std::find(form.free.begin(), form.free.end(), j) != form.free.end()) continue;
    Json terms = Json::array();
    for (const TensorTerm& term : form.values[j])
      terms.push_back({{"free", form.components[form.free[term.free]].name},
                       {"coefficient", term.coefficient.to_string()}});
    Json component = ComponentJson(form.components[j]);
    component["terms"] = std::move(terms);
    dependent.push_back(std::move(component));
  }
  return {{"type", TypeJson(form)},
          {"group", ToJson(group)},
          {"count", form.free.size()},
          {"free", std::move(free)},
          {"dependent", std::move(dependent)}};
}

Json ToJson(const PresetSummary& summary) {
  const TensorPreset& p = *summary.preset;
  const char* entries = summary.entries == PresetEntries::kComponents ? "components"
                        : summary.entries == PresetEntries::kWeighted ? "weighted"
                                                                      : "unweighted";
  return {{"name", p.name},   {"symbol", p.symbol},        {"jahn", p.jahn},     {"title", p.title},
          {"rank", summary.rank}, {"entries", entries}, {"source", p.source},
          {"definition", p.definition}};
}

Json ToJson(const AllowsReport& report) {
  Json symbols = Json::array();
  for (const std::string& s : report.allowing) symbols.push_back(s);
  return symbols;
}

}  // namespace ombrivax
