// The commands' table as Python sees it: every command's name and its
// parameters by key and kind, the keywords the module's functions take;
// keywords read as the command line's options.
#include "python/bindings.hpp"

#include <algorithm>

#include "commands/command.hpp"
#include "commands/numeric_text.hpp"
#include "tensors/symmetrize.hpp"

namespace ombrivax::python {

namespace {

const char* KindName(commands::ParameterKind kind) {
  switch (kind) {
    case commands::ParameterKind::kFlag: return "flag";
    case commands::ParameterKind::kValue: return "value";
    case commands::ParameterKind::kRepeat: return "repeat";
  }
  return "";
}

}  // namespace

commands::Args KeywordOptions(const std::vector<std::pair<std::string, std::optional<std::string>>>& keywords) {
  commands::Args args;
  for (const auto& [key, value] : keywords)
    if (value) {
      args.options[key] = *value;
      args.given.emplace_back(key, *value);
    }
  return args;
}

std::vector<Vector3> CrystalDirections(const std::vector<std::string>& words, const Lattice& lattice) {
  std::vector<Vector3> directions;
  for (const std::string& word : words) directions.push_back(commands::DirectionValue(word, lattice, "direction", false));
  return directions;
}

void BindCommands(py::module_& m) {
  m.def("_commands", [] {
    py::list table;
    for (const commands::Command* c : commands::Commands()) {
      py::list parameters;
      for (const commands::Parameter& p : c->parameters) {
        py::dict parameter;
        parameter["key"] = p.key;
        parameter["kind"] = KindName(p.kind);
        parameters.append(parameter);
      }
      py::dict command;
      command["name"] = c->name;
      command["parameters"] = parameters;
      table.append(command);
    }
    return table;
  }, "Every command of ombrivax-cli in the usage's order: {'name', 'parameters': [{'key', 'kind'}]}, kind\n"
     "'flag', 'value' or 'repeat'; a parameter's key is its keyword in the module's function.");
}

}  // namespace ombrivax::python
