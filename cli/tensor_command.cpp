// tensor and group: property tensors under the symmetry of a point group.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "cli.hpp"
#include "error.hpp"
#include "group_output.hpp"
#include "magnetictensor.hpp"
#include "pointgroup.hpp"
#include "tensor.hpp"
#include "tensor_text.hpp"

namespace ombrivax::cli {

namespace {

constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

std::string JsonIndices(const std::vector<int>& indices) {
  std::string out = "[";
  for (std::size_t i = 0; i < indices.size(); ++i) out.append(i ? "," : "").append(std::to_string(indices[i]));
  return out + "]";
}

std::string JsonComponent(const TensorComponent& c) {
  return "{\"name\":" + JsonString(c.name) + ",\"indices\":" + JsonIndices(c.indices) +
         ",\"factor\":" + JsonString(c.factor.to_string());
}

std::string JsonForm(const TensorForm& form, const GroupArgument& group) {
  const TensorType& t = form.type;
  std::string out = "{\"type\":{\"name\":" + JsonString(t.name) + ",\"symbol\":" + JsonString(t.symbol) +
                    ",\"jahn\":" + JsonString(t.jahn) + ",\"rank\":" + std::to_string(t.rank) +
                    ",\"parity\":" + JsonString(t.axial ? "axial" : "polar") +
                    ",\"time\":" + JsonString(t.time_odd ? "odd" : "even") +
                    ",\"description\":" + JsonString(DescribeTensorType(t)) +
                    ",\"matrix_notation\":" + (form.voigt() ? "true" : "false") +
                    ",\"notation\":" + JsonString(form.table_factors ? "tables" : "components") +
                    "},\"group\":" + JsonGroup(group) + ",\"count\":" + std::to_string(form.free.size()) + ",\"free\":[";
  for (std::size_t i = 0; i < form.free.size(); ++i)
    out += std::string(i ? "," : "") + JsonComponent(form.components[form.free[i]]) + "}";
  out += "],\"dependent\":[";
  bool first = true;
  for (std::size_t j = 0; j < form.components.size(); ++j) {
    if (std::find(form.free.begin(), form.free.end(), j) != form.free.end()) continue;
    out += std::string(first ? "" : ",") + JsonComponent(form.components[j]) + ",\"terms\":[";
    first = false;
    for (std::size_t k = 0; k < form.values[j].size(); ++k) {
      const TensorTerm& term = form.values[j][k];
      out += std::string(k ? "," : "") + "{\"free\":" + JsonString(form.components[form.free[term.free]].name) +
             ",\"coefficient\":" + JsonString(term.coefficient.to_string()) + "}";
    }
    out += "]}";
  }
  return out + "]}";
}

// The presets as a table: name, letter, Jahn symbol, rank, notation, source.
void WritePresetList() {
  std::vector<std::vector<std::string>> rows = {{"TYPE", "LETTER", "JAHN", "RANK", "MATRIX ENTRIES", "SOURCE"}};
  for (const auto& p : TensorPresetList) {
    const TensorType type = GetTensorType(p.name);
    const TensorForm form = SolveTensorForm(type, std::vector<CartesianOperation>{});
    std::string entries = !form.voigt() ? "components" : *p.weights ? "with factors 2, 4" : "components (no factors)";
    rows.push_back({p.name, p.symbol, p.jahn, std::to_string(type.rank), entries, p.source});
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
}

// "point group 32" for a LaTeX comment: the heading without the order.
std::string GroupShort(const GroupArgument& group) {
  const std::string heading = GroupHeading(group);
  return heading.substr(0, heading.rfind(", order "));
}

// The magnetic point groups in which the type has a nonzero form: one per
// type, or every oriented group of the settings.
void WriteAllowingGroups(const TensorType& type, bool settings, bool json) {
  const std::vector<MagneticPointGroup>& groups = settings ? MagneticGroupSettings() : MagneticGroupTypes();
  const std::vector<const MagneticPointGroup*> allowing = GroupsAllowing(type, groups);
  if (json) {
    std::string out = "[";
    for (const MagneticPointGroup* g : allowing) out.append(out.size() > 1 ? "," : "").append(JsonString(g->symbol));
    WriteLine(out + "]");
    return;
  }
  std::string head = type.name + " tensor " + type.symbol + " (" + DescribeTensorType(type) + "): a nonzero form in " +
                     std::to_string(allowing.size()) + " of the " + std::to_string(groups.size());
  head += settings ? " magnetic point groups of the settings, each orientation once:" : " types of magnetic point groups:";
  WriteLine(head);
  std::string line;
  for (const MagneticPointGroup* g : allowing) {
    if (line.size() + 1 + g->symbol.size() > 98) {
      WriteLine(line);
      line.clear();
    }
    line += "  " + g->symbol;
  }
  if (!line.empty()) WriteLine(line);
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
  if (group.name.limit) return SolveTensorForm(type, CartesianOperations(*group.name.limit));
  return SolveTensorForm(type, group.group);
}

bool ApplyNotationOption(const Args& args, TensorForm& form) {
  const std::string notation = args.get("--notation", "tables");
  if (notation != "tables" && notation != "components")
    throw UsageError("--notation takes tables or components, not '" + notation + "'");
  if (notation == "tables") ApplyTableFactors(form);
  return form.table_factors;
}

int RunTensor(const std::vector<std::string>& words) {
  const Args args =
      ParseArgs(words, {{"--json", false}, {"--latex", false}, {"--list", false}, {"--notation", true}, {"--axes", true}},
                0, kAnyNumber);
  if (args.has("--list")) {
    if (!args.positional.empty()) throw UsageError("--list takes no type or group");
    WritePresetList();
    return 0;
  }
  if (args.positional.size() < 2) throw UsageError("missing argument");
  if (args.has("--json") && args.has("--latex")) throw UsageError("give --json or --latex, not both");
  const TensorType type = GetTensorType(args.positional[0]);
  const GroupArgument group = ParseGroupArgument({args.positional.begin() + 1, args.positional.end()});
  TensorForm form = SolveForGroup(type, group);
  ApplyNotationOption(args, form);
  if (args.has("--axes")) {
    if (args.has("--latex")) throw UsageError("--axes gives the form as text or --json, not --latex");
    WriteTensorInAxes(form, group, args.get("--axes", ""), args.has("--json"));
    return 0;
  }
  if (args.has("--json")) {
    WriteLine(JsonForm(form, group));
    return 0;
  }
  if (args.has("--latex")) {
    WriteLatex(form, TypeHeading(type) + "; " + GroupShort(group));
    return 0;
  }
  std::string free;
  for (std::size_t f : form.free) free += (free.empty() ? "" : ", ") + form.components[f].name;
  WriteLine(TypeHeading(type));
  if (type.time_odd && group.group.kind == MagneticKind::kOrdinary)
    WriteLine("time-odd: no operation of this group carries time reversal, so the factor a changes nothing here "
              "(in a grey group, a crystal without magnetic order, a time-odd tensor vanishes)");
  // V2* is restricted by the operations without time reversal in any group,
  // so only an exchanged pair ([V2]*, {V2}*) needs the note.
  if (type.time_reversal != IdentityPermutation(type.rank) && group.group.kind == MagneticKind::kOrdinary) {
    std::string note = "time reversal: no operation of this group carries it, so the star in " + type.jahn +
                       " changes nothing here; ";
    const std::string& g = group.group.group.symbol;
    if (group.name.limit)
      note += "for a material without magnetic order, where time reversal is a symmetry, drop the star and write "
              "the pair as it then comes out ([V2]* as [V2], {V2}* as {V2})";
    else if (g.empty())
      note += "a crystal without magnetic order has the grey group (add the key 1'), where time reversal restricts "
              "it too";
    else
      note += "a crystal without magnetic order has the grey group " + g + "1', where time reversal restricts it too";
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

int RunGroup(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {{"--json", false}, {"--allows", true}, {"--settings", false}}, 0, kAnyNumber);
  if (args.has("--allows")) {
    if (!args.positional.empty()) throw UsageError("--allows lists groups and takes no GROUP");
    WriteAllowingGroups(GetTensorType(args.get("--allows", "")), args.has("--settings"), args.has("--json"));
    return 0;
  }
  if (args.has("--settings")) throw UsageError("--settings goes with --allows TYPE");
  if (args.positional.empty()) throw UsageError("missing argument");
  const GroupArgument group = ParseGroupArgument(args.positional);
  if (args.has("--json")) {
    WriteLine(JsonGroup(group));
    return 0;
  }
  WriteGroupHeading(group);
  WriteOperations(group);
  return 0;
}

}  // namespace ombrivax::cli
