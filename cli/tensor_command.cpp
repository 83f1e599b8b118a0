// tensor: property tensors under the symmetry of a point group.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "cli.hpp"
#include "error.hpp"
#include "group_output.hpp"
#include "json.hpp"
#include "presetsummary.hpp"
#include "tensor.hpp"
#include "tensor_json.hpp"
#include "tensorreport.hpp"
#include "tensor_text.hpp"

namespace ombrivax::cli {

namespace {

constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

std::string EntriesText(PresetEntries entries) {
  switch (entries) {
    case PresetEntries::kComponents:
      return "components";
    case PresetEntries::kWeighted:
      return "with factors 2, 4";
    case PresetEntries::kUnweighted:
      break;
  }
  return "components (no factors)";
}

// The presets as a table: name, letter, Jahn symbol, rank, notation, source.
void WritePresetList() {
  std::vector<std::vector<std::string>> rows = {{"TYPE", "LETTER", "JAHN", "RANK", "MATRIX ENTRIES", "SOURCE"}};
  for (const PresetSummary& s : PresetSummaries()) {
    const TensorPreset& p = *s.preset;
    rows.push_back({p.name, p.symbol, p.jahn, std::to_string(s.rank), EntriesText(s.entries), p.source});
  }
  std::vector<std::size_t> width(rows[0].size(), 0);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      if (c + 1 < row.size()) line += std::string(width[c] + 2 - row[c].size(), ' ');
    }
    WriteLine(line);
  }
  WriteLine("");
  WriteLine("defined by (the equation fixes each sign and the order of the indices):");
  for (const TensorPreset& p : TensorPresetList) {
    std::string line = std::string("  ") + p.name;
    line.resize(2 + width[0] + 2, ' ');
    WriteLine(line + p.definition);
  }
}

// "point group 32" for a LaTeX comment: the heading without the order.
std::string GroupShort(const GroupArgument& group) {
  const std::string heading = GroupHeading(group);
  return heading.substr(0, heading.rfind(", order "));
}

}  // namespace

void WriteTensorTypeHelp() {
  std::size_t width[3] = {0, 0, 0};
  for (const auto& p : TensorPresetList) {
    width[0] = std::max(width[0], std::string_view(p.name).size());
    width[1] = std::max(width[1], std::string_view(p.symbol).size());
    width[2] = std::max(width[2], std::string_view(p.jahn).size());
  }
  for (const auto& p : TensorPresetList) {
    std::string line = std::string("  ") + p.name;
    line.resize(2 + width[0] + 2, ' ');
    line += p.symbol;
    line.resize(line.size() + width[1] + 2 - std::string_view(p.symbol).size(), ' ');
    line += p.jahn;
    line.resize(line.size() + width[2] + 2 - std::string_view(p.jahn).size(), ' ');
    WriteLine(line + p.title);
  }
}

TensorForm SolveForGroup(const TensorType& type, const GroupArgument& group) {
  return SolveTensorForm(type, group, TensorNotation::kComponents);
}

TensorNotation NotationOption(const Args& args) {
  const std::string notation = args.get("--notation", "tables");
  if (notation != "tables" && notation != "components")
    throw UsageError("--notation takes tables or components, not '" + Abbreviated(notation) + "'");
  return notation == "tables" ? TensorNotation::kTables : TensorNotation::kComponents;
}

bool ApplyNotationOption(const Args& args, TensorForm& form) {
  if (NotationOption(args) == TensorNotation::kTables) ApplyTableFactors(form);
  return form.table_factors;
}

int RunTensor(const std::vector<std::string>& words) {
  const Args args =
      ParseArgs(words, {{"--json", false}, {"--latex", false}, {"--list", false}, {"--notation", true}, {"--axes", true}},
                0, kAnyNumber);
  if (args.has("--list")) {
    if (!args.positional.empty()) throw UsageError("--list takes no type or group");
    for (const char* option : {"--latex", "--notation", "--axes"})
      if (args.has(option)) throw UsageError(std::string(option) + " goes with a type and a group, not with --list");
    if (args.has("--json")) {
      Json list = Json::array();
      for (const PresetSummary& s : PresetSummaries()) list.push_back(ToJson(s));
      WriteLine(JsonText(list));
    } else {
      WritePresetList();
    }
    return 0;
  }
  if (args.positional.empty()) throw UsageError("missing arguments TYPE and GROUP");
  if (args.positional.size() < 2) {
    GetTensorType(args.positional[0]);  // a mistyped type is said first
    throw UsageError("missing argument GROUP after the type " + Quoted(args.positional[0]));
  }
  if (args.has("--json") && args.has("--latex")) throw UsageError("give --json or --latex, not both");
  const TensorType type = GetTensorType(args.positional[0]);
  const GroupArgument group = ParseGroupArgument({args.positional.begin() + 1, args.positional.end()});
  const TensorReport report = MakeTensorReport(type, group, NotationOption(args));
  const TensorForm& form = report.form;
  if (args.has("--axes")) {
    if (args.has("--latex")) throw UsageError("--axes gives the form as text or --json, not --latex");
    WriteTensorInAxes(form, group, args.get("--axes", ""), args.has("--json"));
    return 0;
  }
  if (args.has("--json")) {
    WriteLine(JsonText(ToJson(form, group)));
    return 0;
  }
  if (args.has("--latex")) {
    WriteLatex(form, TypeHeading(type) + "; " + GroupShort(group));
    return 0;
  }
  std::string free;
  for (std::size_t f : form.free) free += (free.empty() ? "" : ", ") + form.components[f].name;
  WriteTypeHeading(type);
  if (report.time_odd_idle)
    WriteLine("time-odd: no operation of this group carries time reversal, so the factor a changes nothing here "
              "(in a grey group, a crystal without magnetic order, a time-odd tensor vanishes)");
  if (report.star_idle) {
    std::string note = "time reversal: no operation of this group carries it, so the star in " + type.jahn +
                       " changes nothing here; ";
    if (group.name.limit)
      note += "for a material without magnetic order, where time reversal is a symmetry, drop the star and write "
              "the pair as it then comes out ([V2]* as [V2], {V2}* as {V2})";
    else if (report.grey_group.empty())
      note += "a crystal without magnetic order has the grey group (add the key 1'), where time reversal restricts "
              "it too";
    else
      note += "a crystal without magnetic order has the grey group " + report.grey_group +
              ", where time reversal restricts it too";
    WriteLine(note);
  }
  WriteGroupHeading(group);
  WriteLine("independent components: " + std::to_string(form.free.size()) + (free.empty() ? "" : " (" + free + ")"));
  WriteLine("");
  WriteForm(form);
  WriteLine("");
  WriteOperations(group);
  return 0;
}

}  // namespace ombrivax::cli
