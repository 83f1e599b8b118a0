// decompose: the tensors of a type as a representation of a point group.
#include <limits>
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "representations/decompositionreport.hpp"
#include "commands/group_output.hpp"
#include "json/json.hpp"
#include "json/representation_json.hpp"
#include "commands/representation_text.hpp"
#include "commands/tensor_text.hpp"
#include "commands/terminal.hpp"

namespace ombrivax::commands {

namespace {

// "invariants: 2, the multiplicity of A1g" and how they were counted.
std::string InvariantsLine(const DecompositionReport& report) {
  const TensorType& type = report.type;
  std::string count = "invariants: " + std::to_string(report.invariants);
  switch (report.counting) {
    case InvariantCounting::kUnreversed:
      return count + ", those of the operations without time reversal (the star of " + type.jahn + ")";
    case InvariantCounting::kStarredParts:
      return count + ", counted over the parts where each starred pair is symmetric or antisymmetric, on which "
                     "time reversal is a sign";
    case InvariantCounting::kNone:
      return count + ": time reversal alone turns a time-odd tensor around";
    case InvariantCounting::kTimeOdd:
      return count + ", the multiplicity of " + report.table.physical[*report.invariant_irrep].label +
             ", -1 on the operations with time reversal (a time-odd type)";
    case InvariantCounting::kIdentity:
      break;
  }
  return count + ", the multiplicity of " + report.table.physical.front().label;
}

// The combinations of components that transform as each representation,
// after what the names mean.
void WriteCombinations(const DecompositionReport& report) {
  // What the names mean (not which components the tensor command keeps free).
  std::vector<std::string> notation;
  for (const auto& line : NotationLines(report.form))
    if (!line.starts_with("free components")) notation.push_back(line);
  if (!notation.empty() && notation.back().ends_with(";")) notation.back().back() = '.';
  for (const auto& line : notation) WriteText(line);
  if (!notation.empty()) WriteText("");
  WriteText("combinations of the components that transform as each representation; the partners in brackets");
  WriteText("transform as the matrices that characters --matrices prints (each name stands for its entry");
  WriteText("once, however many orders of its indices the component has):");
  std::vector<std::vector<std::string>> rows;
  for (const IrrepPart& part : report.decomposition.parts) {
    std::string label = report.table.physical[part.physical].label;
    for (const AdaptedCopy& copy : part.copies) {
      const auto texts = PartnerTexts(*report.space, copy);
      std::string text;
      for (const auto& t : texts) text += (text.empty() ? "" : ", ") + t;
      rows.push_back({label, texts.size() > 1 ? "(" + text + ")" : text});
      label.clear();
    }
  }
  for (const auto& line : Aligned(rows, {true, true})) WriteText(line);
}

}  // namespace

int RunDecompose(const Args& args) {
  const TensorType type = TypeBeforeGroup(args.positional);
  const GroupArgument group = ParseGroupArgument({args.positional.begin() + 1, args.positional.end()});
  const DecompositionReport report = MakeDecompositionReport(type, group, NotationOption(args));
  if (args.has("json")) {
    WriteLine(JsonText(ToJson(report)));
    return 0;
  }
  const CharacterTable& table = report.table;
  WriteText(TypeHeading(type));
  if (group.magnetic) {
    WriteGroupHeading(group);
    const std::string schoenflies = SchoenfliesSymbol(table.group.group);
    WriteText("over G, point group " + table.group.group.symbol +
             (schoenflies.empty() ? "" : " (Schoenflies " + schoenflies + ")") + ":");
  } else {
    WriteGroupLines(group);
  }
  const std::size_t components = report.form.components.size();
  WriteText(std::to_string(components) + " components = " +
           DecompositionText(PhysicalLabels(table), report.multiplicities));
  WriteText(InvariantsLine(report));
  const std::size_t free = report.form.free.size();
  WriteText("the tensor command finds " + std::to_string(free) + " independent component" + (free == 1 ? "" : "s"));
  WriteText("");
  if (!report.space) {
    WriteText("(the combinations of components that transform as each representation are left out above " +
             std::to_string(kMostAdaptedComponents) + " components)");
    return 0;
  }
  WriteCombinations(report);
  return 0;
}

namespace {

const Parameter kDecomposeParameters[] = {
    {"notation", ParameterKind::kValue, "N",
     "the names of the components as tensor gives them: tables (the default: the matrix\nnotation of the type's standard table, d14 = 2 d_123) or components (d14 = d_123)",
     "tables|components"},
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: type, group, over (G), notation, components, invariants,\ninvariant_irrep, free, terms (irrep, multiplicity, dimension, combinations: per copy\nthe partners as text)"},
};

}  // namespace

extern const Command kDecomposeCommand = {
    "decompose",
    "decompose TYPE GROUP... [--json] [--notation tables|components]",
    "Decomposes the tensors of a type (TYPE as for tensor) into the irreducible representations of a point\n"
    "group (GROUP as for tensor): 21 components of the elastic tensor of m-3m = 3 A1g + 3 Eg + T1g + 3 T2g.\n"
    "The multiplicity of the identity representation is the number of independent components that tensor\n"
    "finds. A magnetic group is decomposed over its family's G; the invariants of a time-odd type are then\n"
    "counted by the representation of G that is -1 on the operations with time reversal (none in a grey\n"
    "group). For each representation, the combinations of components that transform as it, partners in\n"
    "brackets transforming as the matrices of characters --matrices (up to 256 components).\n",
    kDecomposeParameters, 2, kAnyNumber, RunDecompose};

}  // namespace ombrivax::commands
