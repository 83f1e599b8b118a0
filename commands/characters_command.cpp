// characters: the character table of a point group, or the co-representations
// of a magnetic one.
#include <limits>
#include <string>
#include <vector>

#include "representations/charactersreport.hpp"
#include "commands/command.hpp"
#include "core/error.hpp"
#include "commands/group_output.hpp"
#include "json/json.hpp"
#include "json/representation_json.hpp"
#include "commands/representation_text.hpp"
#include "commands/terminal.hpp"

namespace ombrivax::commands {

namespace {


// The footnote under a table with complex-conjugate pairs, naming the rows
// as printed: "1E, 2E: a complex-conjugate pair ..." or, with several,
// "1E1, 2E1 and 1E2, 2E2: complex-conjugate pairs ...".
std::vector<std::string> ComplexPairsNote(const CharacterTable& t) {
  std::vector<std::string> pairs, sums;
  for (const PhysicalIrrep& p : t.physical) {
    if (!p.IsComplexPair()) continue;
    pairs.push_back(t.irreps[p.irreps[0]].label + ", " + t.irreps[p.irreps[1]].label);
    sums.push_back(p.label);
  }
  if (pairs.empty()) return {};
  std::string names;
  for (std::size_t k = 0; k < pairs.size(); ++k)
    names += (k == 0 ? "" : k + 1 == pairs.size() ? " and " : "; ") + pairs[k];
  std::string first = names + (pairs.size() == 1 ? ": a complex-conjugate pair" : ": complex-conjugate pairs");
  if (UsesEpsilon(t)) first += ", ε = " + EpsilonText(t.epsilon);
  std::string sum = pairs.size() == 1 ? "their sum " + sums[0] : "the sum of each (";
  if (pairs.size() > 1) {
    for (std::size_t k = 0; k < sums.size(); ++k) sum += (k == 0 ? "" : ", ") + sums[k];
    sum += ")";
  }
  return {first + ";",
          "        " + sum + " is irreducible over the real numbers",
          "        (real matrices of dimension 2), and its row carries the functions and rules"};
}

std::string ActiveText(const SelectionRules& rules) {
  std::vector<std::string> words;
  if (rules.Silent()) words.push_back("silent");
  if (rules.infrared) words.push_back("IR");
  if (rules.raman) words.push_back("Raman");
  if (rules.hyper_raman) words.push_back("hyper-Raman");
  std::string text;
  for (const auto& w : words) text += (text.empty() ? "" : ", ") + w;
  return text;
}

std::string MatrixText(const QuadraticMatrix& m) {
  std::string text;
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (i) text += " / ";
    for (std::size_t j = 0; j < m[i].size(); ++j) {
      if (j) text += ' ';
      text += m[i][j].to_string();
    }
  }
  return text;
}

// The rows of the table: a complex-conjugate pair's two rows above the row
// of their sum; the functions, the quadratic ones and the activity beside
// each physically irreducible representation.
std::vector<std::vector<std::string>> TableRows(const CharacterTableReport& report) {
  const CharacterTable& t = report.table;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> header{""};
  for (const NamedClass& c : t.Classes()) header.push_back(TerminalCell(c.name));
  header.insert(header.end(), {"linear, rotations", "quadratic", "active"});
  rows.push_back(header);
  for (std::size_t p = 0; p < t.physical.size(); ++p) {
    const PhysicalIrrep& physical = t.physical[p];
    if (physical.IsComplexPair())
      for (std::size_t i : physical.irreps) {
        std::vector<std::string> row{t.irreps[i].label};
        for (const Cyclotomic& x : t.irreps[i].characters) row.push_back(TerminalCell(CharacterText(x, t.epsilon)));
        rows.push_back(row);
      }
    std::vector<std::string> row{physical.label};
    for (const Cyclotomic& x : physical.characters) row.push_back(CharacterText(x, t.epsilon));
    const BasisFunctions& basis = report.basis[p];
    std::string functions = PartnerSetsText(basis.linear);
    const std::string rotations = PartnerSetsText(basis.rotations);
    if (!rotations.empty()) functions += (functions.empty() ? "" : ", ") + rotations;
    row.push_back(TerminalCell(functions));
    row.push_back(TerminalCell(PartnerSetsText(basis.quadratic)));
    row.push_back(ActiveText(report.physical_rules[p]));
    rows.push_back(row);
  }
  return rows;
}

void WriteCharacters(const CharacterTableReport& report) {
  const CharacterTable& t = report.table;
  WriteGroupLines(report.group);
  WriteText("");
  WriteClasses(t);
  const auto rows = TableRows(report);
  std::vector<bool> left(rows[0].size(), false);
  left[0] = left[left.size() - 1] = left[left.size() - 2] = left[left.size() - 3] = true;
  for (const auto& line : Aligned(rows, left)) WriteText(line);
  WriteText("");
  for (const std::string& line : ComplexPairsNote(t)) WriteText(line);
  WriteText("active: IR transforms as x, y or z; Raman as a symmetric rank 2 tensor (the polarisability);");
  WriteText("        hyper-Raman as V[V2] (beta_ijk = beta_ikj); silent: neither IR nor Raman");
  if (!report.mulliken_rules.empty()) WriteText("labels by Mulliken's rules:");
  for (const std::string& rule : report.mulliken_rules) WriteText("  " + rule);

  for (std::size_t p = 0; p < report.matrices.size(); ++p) {
    if (t.physical[p].dimension < 2) continue;
    const RepresentationMatrices& m = report.matrices[p];
    WriteText("");
    WriteText("matrices of " + t.physical[p].label + " on " + m.basis + ", rows separated by /:");
    std::vector<std::vector<std::string>> lines;
    for (std::size_t r = 0; r < t.Order(); ++r)
      lines.push_back({OperationName(t, r), KeyText(t.group.group.operations[r], t.group.group.hexagonal),
                       MatrixText(m.matrices[r])});
    for (const auto& line : Aligned(lines, {true, true, true})) WriteText(line);
  }
}

// A magnetic group: the co-representations, from the table of H.
void WriteCoRepresentations(const CoRepresentationReport& report) {
  const CharacterTable& h = report.table.unitary;
  WriteGroupHeading(report.group);
  const std::string schoenflies = SchoenfliesSymbol(h.group.group);
  const std::string name = h.group.group.symbol.empty() ? "of class " + std::string(PointGroupClass(h.group.group))
                                                         : h.group.group.symbol;
  WriteText("co-representations from the representations of H, point group " + name +
           (schoenflies.empty() ? "" : " (Schoenflies " + schoenflies + ")") + ", order " + std::to_string(h.Order()));
  WriteText("");
  WriteClasses(h);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> header{""};
  for (const NamedClass& k : h.Classes()) header.push_back(TerminalCell(k.name));
  header.insert(header.end(), {"type", "dimension"});
  rows.push_back(header);
  for (const CoRepresentation& rep : report.table.corepresentations) {
    std::vector<std::string> row{rep.label};
    for (const Cyclotomic& x : rep.characters) row.push_back(TerminalCell(CharacterText(x, h.epsilon)));
    row.push_back(WignerTypeName(rep.type));
    row.push_back(std::to_string(rep.dimension));
    rows.push_back(row);
  }
  std::vector<bool> left(header.size(), false);
  left[0] = true;
  for (const auto& line : Aligned(rows, left)) WriteText(line);
  WriteText("");
  WriteText("the characters are those of the co-representation's restriction to H; by Wigner's test, the sum");
  WriteText("of chi(a²) over the operations a with time reversal, divided by |H|: 1 type a (as the representation");
  WriteText("of H), -1 type b (it taken twice), 0 type c (joined with its partner h -> D(a⁻¹ha)*); time reversal");
  WriteText("squares to the identity (no spin)");
  if (UsesEpsilon(h)) WriteText("ε = " + EpsilonText(h.epsilon));
}

}  // namespace

int RunCharacters(const Args& args) {
  const GroupArgument group = ParseGroupArgument(args.positional);
  if (HasCoRepresentations(group)) {
    if (args.has("matrices")) Fail(ParameterMention("matrices") + " takes an ordinary point group: co-representations come without matrices here");
    const CoRepresentationReport report = MakeCoRepresentationReport(group);
    if (args.has("json"))
      WriteLine(JsonText(ToJson(report)));
    else
      WriteCoRepresentations(report);
    return 0;
  }
  const CharacterTableReport report = MakeCharacterTableReport(group, args.has("matrices"));
  if (args.has("json"))
    WriteLine(JsonText(ToJson(report)));
  else
    WriteCharacters(report);
  return 0;
}

namespace {

const Parameter kCharactersParameters[] = {
    {"matrices", ParameterKind::kFlag, nullptr,
     "also the real orthogonal matrices of every representation of dimension 2 or 3, one per\noperation, in the Cartesian axes (x along a, z along c)"},
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: group, epsilon, classes (name, size, operations), irreps (label,\ndimension, characters: numbers, or strings where complex, \"-i\" or \"\\u03b5*\" for\nepsilon*; real, physical, infrared, raman, hyper_raman, silent), physical (the same for\nthe physically irreducible representations, with parts, basis and, with --matrices,\nmatrices), rules; for a magnetic group: group, unitary, classes, corepresentations\n(label, type, dimension, characters on H's classes, from)"},
};

}  // namespace

extern const Command kCharactersCommand = {
    "characters",
    "characters GROUP... [--json] [--matrices]",
    "Prints the character table of a point group (GROUP as for tensor): its classes of conjugate\n"
    "operations, named as the printed tables name them (E, 2C4, C2, 2C2', i, 2S4, sigma_h, 2sigma_v ...),\n"
    "each with its operations and their catalogue keys; the exact characters of the irreducible\n"
    "representations under Mulliken's labels (complex-conjugate pairs as 1E and 2E in terms of epsilon\n"
    "and i, with their sum E, irreducible over the real numbers); the functions that transform as each\n"
    "(x, y, z; Rx, Ry, Rz; quadratic); and the selection rules: infrared (as x, y, z), Raman (as a\n"
    "symmetric rank 2 tensor), hyper-Raman (as V[V2]), silent (neither infrared nor Raman). The rules\n"
    "behind the labels follow the table. For a magnetic group with time reversal, its co-representations\n"
    "instead: Wigner's types a, b, c, from the table of H.\n",
    kCharactersParameters, 1, kAnyNumber, RunCharacters};

}  // namespace ombrivax::commands
