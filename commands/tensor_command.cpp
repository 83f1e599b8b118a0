// tensor: property tensors under the symmetry of a point group.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "core/error.hpp"
#include "commands/group_output.hpp"
#include "json/json.hpp"
#include "tensors/presetsummary.hpp"
#include "tensors/tensor.hpp"
#include "json/tensor_json.hpp"
#include "magnetic/tensorreport.hpp"
#include "commands/tensor_text.hpp"

namespace ombrivax::commands {

namespace {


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
  WriteLine("");
  WriteLine("other names (any case):");
  for (const TensorAlias& a : TensorAliasList) WriteLine("  " + AliasText(a));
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
  try {
    return ParseTensorNotation(args.get("notation", "tables"));
  } catch (const Error& e) {
    throw UsageError(WordParameters(e.what(), OptionWording));
  }
}

bool ApplyNotationOption(const Args& args, TensorForm& form) {
  if (NotationOption(args) == TensorNotation::kTables) ApplyTableFactors(form);
  return form.table_factors;
}

int RunTensor(const Args& args) {
  if (args.has("list")) {
    if (!args.positional.empty()) throw UsageError(ParameterMention("list") + " takes no type or group");
    for (const char* key : {"latex", "notation", "axes"})
      if (args.has(key)) throw UsageError(ParameterMention(key) + " goes with a type and a group, not with " + ParameterMention("list"));
    if (args.has("json")) {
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
  if (args.has("json") && args.has("latex")) throw UsageError("give " + ParameterMention("json") + " or " + ParameterMention("latex") + ", not both");
  const TensorType type = TypeBeforeGroup(args.positional);
  const GroupArgument group = ParseGroupArgument({args.positional.begin() + 1, args.positional.end()});
  const TensorReport report = MakeTensorReport(type, group, NotationOption(args));
  const TensorForm& form = report.form;
  if (args.has("axes")) {
    if (args.has("latex")) throw UsageError(ParameterMention("axes") + " gives the form as text or " + ParameterMention("json") + ", not " + ParameterMention("latex"));
    WriteTensorInAxes(form, group, args.get("axes", ""), args.has("json"));
    return 0;
  }
  if (args.has("json")) {
    WriteLine(JsonText(ToJson(form, group)));
    return 0;
  }
  if (args.has("latex")) {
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

namespace {

const Parameter kTensorParameters[] = {
    {"notation", ParameterKind::kValue, "N",
     "tables (the default) or components: every entry the tensor component itself",
     "tables|components"},
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: type (with jahn, time, notation), group (order, operations with\nkey and matrix), count, free components and every dependent one as terms {free,\ncoefficient}, each with its factor; coefficients are exact, as \"-1\", \"1/2\",\n\"sqrt(3)/3\" or \"1/2+sqrt(3)/2\""},
    {"latex", ParameterKind::kFlag, nullptr,
     "the form for a paper, for a document that loads amsmath: a pmatrix in an\nequation*, or an align* of the free components and the relations"},
    {"axes", ParameterKind::kValue, "AXES",
     "the exact form in the frame of new axes given by directions in the group's axes,\n\"z=1,1,1 x=1,-1,0\" (two of x, y, z, the third completing a right-handed set, or all\nthree; hexagonal ones in three or four indices), as text or with --json"},
    {"list", ParameterKind::kFlag, nullptr,
     "the presets in a table: letter, Jahn symbol, rank, matrix entries, source; with\n--json an array of objects: name, symbol, jahn, title, rank, entries, source"},
};

}  // namespace

extern const Command kTensorCommand = {
    "tensor",
    "tensor TYPE GROUP... [--notation tables|components] [--json | --latex | --axes AXES] | tensor --list [--json]",
    "Applies Neumann's principle: prints how many components of a property tensor the symmetry of a\n"
    "point group leaves independent, the form of the tensor in Cartesian axes, every other component\n"
    "as an exact combination of the free ones (zero when none), and the operations of the group.\n"
    "TYPE is a preset (below; --list shows them in a table with their sources), a Jahn symbol or a\n"
    "general form, of rank 0 to 8.\n"
    "A Jahn symbol, as International Tables Vol. D write them: V is one polar vector index, V2 (or V^2)\n"
    "two of them, [X2] the symmetric and {X2} the antisymmetric square of X, [X3] the symmetric cube\n"
    "and so on, products side by side, and the prefixes e (axial: it picks up det R) and a (time-odd:\n"
    "it changes sign under the operations of a magnetic group that carry time reversal):\n"
    "  [V2] symmetric rank 2   V[V2] piezoelectric d   [[V2]2] elastic   [[V2]3] third-order elastic\n"
    "  e{V2}V Hall   aeV magnetization   (quote brackets in a shell: '[[V2]2]')\n"
    "A star after a pair of indices says what time reversal does to it (Onsager's relations for\n"
    "transport in a magnetic crystal): [V2]* a pair it exchanges (T_ij to T_ji, so the conductivity\n"
    "[V2]* of a magnet has an antisymmetric Hall part, and is symmetric only in a grey group), {V2}*\n"
    "one it exchanges with a change of sign, V2* a tensor it takes to another one (Seebeck to Peltier):\n"
    "only the operations without time reversal restrict it.\n"
    "A general form (component letter T), items separated by commas: rank=N, polar (the default) or\n"
    "axial, and sym=IJ (indices I and J exchange) or sym=IJ:KL (the pair IJ exchanges with the pair\n"
    "KL) as often as needed: rank=3,axial   rank=4,sym=12,sym=34,sym=12:34 (the elastic tensor).\n"
    "GROUP names the point group in one of these forms (in one word, quoted, or in several):\n"
    "  Hermann-Mauguin symbols in the settings of International Tables (monoclinic with unique axis b;\n"
    "  trigonal and hexagonal groups in hexagonal axes; 32 = 321, 3m = 3m1, -3m = -3m1):\n"
    "    1 -1 2 m 2/m 222 mm2 mmm 4 -4 4/m 422 4mm -42m -4m2 4/mmm 3 -3 32 321 312 3m 3m1 31m\n"
    "    -3m -3m1 -31m 6 -6 6/m 622 6mm -6m2 -62m 6/mmm 23 m-3 432 -43m m-3m\n"
    "  other orientations: 112 11m 112/m (unique axis c), 211 m11 2/m11 (unique axis a), 2mm m2m\n"
    "    (the 2-fold axis along a, b)\n"
    "  old and full symbols: m3m m3 mm, 4/m 2/m 2/m, 6/m2/m2/m, -3 2/m 1, 4/m -3 2/m and the like;\n"
    "    a lost bar is restored and said (6m2, 62m, 42m, 4m2, 43m); minus signs, combining overlines,\n"
    "    subscripts and full-width characters pasted from papers read as their ASCII\n"
    "  Schoenflies symbols, in any case (C2v, c_2v): C1 Ci C2 Cs C2h D2 C2v D2h C4 S4 C4h D4 C4v D2d\n"
    "    D4h C3 C3i D3 C3v D3d C6 C3h C6h D6 C6v D3h D6h T Th O Td Oh (also S2 C1h V Vh Vd S6), each\n"
    "    in the setting of its class symbol: D2d = -42m (2-fold axes along a, b), D3h = -6m2 (mirrors\n"
    "    perpendicular to a, b, a+b), D3 = 321, C3v = 3m1, D3d = -3m1, C2v = mm2 (2-fold axis\n"
    "    along c), C2 Cs C2h with unique axis b\n"
    "  limit (Curie) groups, the axis along z: inf infm inf2 inf/m inf/mm infinf infinfm, also with\n"
    "    the sign of infinity or as Cinfv, Dinfh, K, Kh (infm: a poled ceramic; inf/mm: a fibre\n"
    "    texture; infinfm: isotropic material)\n"
    "  a space group by symbol or number, reduced to its point group in the matching setting:\n"
    "    P6_3mc, 'P 63 m c', Fm-3m, 'P 1 1 2_1/b' (unique axis c: 112/m), C6v^4, 186, sg23 (1 2 3 4 6 23\n"
    "    32 222 alone are point groups); rhombohedral groups in hexagonal axes; not in builds\n"
    "    without spglib\n"
    "  one or more generator keys, all in cubic or all in hexagonal axes (H elements), which the\n"
    "    command closes into a group: '[001]=>4+' '[100]=>2+'\n"
    "A magnetic point group is a symbol with a prime on each part whose operations carry time reversal\n"
    "(\"4'/m'm'm\", \"m'm2'\", \"-3'm'\", \"mm'm\" in another orientation), or a symbol followed by 1' for the\n"
    "grey group, every operation with and without time reversal (\"4/mmm1'\", \"11'\"); or keys with a trailing\n"
    "prime for time reversal (\"[001]=>4+'\") and 1' for time reversal itself. In a shell, put a symbol or key\n"
    "with a prime in double quotes.\n"
    "The heading says what was understood: \"space group 186 P6_3mc: point group 6mm, order 12\".\n"
    "Cartesian axes: x along a, z along c, y completing the right-handed set (along b* in\n"
    "hexagonal axes). Rank 3 types with one symmetric pair (d_iL, r_Lk) and types made of symmetric\n"
    "pairs (c_LM, C_LMN) use matrix notation: the pairs 11 22 33 23 31 12 count 1 to 6. Each named\n"
    "property follows its standard table (Nye; the IEEE standard on piezoelectricity): d_iL carries 2\n"
    "on L = 4, 5, 6 (d14 = 2 d_123); s_LM and Q_LM carry 2 when one of L, M is 4, 5 or 6 and 4 when\n"
    "both are; pi_LM carries 2 when M is; c, e, r, p and the second-harmonic d carry none. The header\n"
    "says which rule and table a form follows. Free components are the longitudinal ones first,\n"
    "then the earliest by name (r42 in 4mm, where tables of BaTiO3 quote the equal r51; every\n"
    "equality is printed); entries too long for the matrix are marked * and given below it.\n",
    kTensorParameters, 0, kAnyNumber, RunTensor,
    "Presets (letter, Jahn symbol):\n", WriteTensorTypeHelp};

}  // namespace ombrivax::commands
