// species --list: the ferroic species of Aizu over the 32 classes.
#include <string>
#include <vector>

#include "commands/descent_text.hpp"
#include "core/error.hpp"
#include "json/species_json.hpp"

namespace ombrivax::commands {

namespace {

// Each class of pairs by its walls: A any orientation, W and S one wall
// each, - none.
std::string WallCodes(const DomainPairsReport& pairs) {
  std::string codes;
  for (const DomainPairClass& c : pairs.classes) {
    std::string code;
    if (c.walls.any) code += 'A';
    code.append(c.walls.w.size(), 'W');
    code.append(c.walls.s.size(), 'S');
    if (c.walls.s_unresolved || c.walls.s_pair) code += "SS";
    if (code.empty()) code += '-';
    if (!codes.empty()) codes += ' ';
    codes += code;
  }
  return codes;
}

void WriteSpeciesList(const SpeciesListReport& report, bool pairs) {
  std::vector<std::vector<std::string>> rows{
      {"no.", "species", "F in the axes of G", "n", "ne", "na", "ferroelectric", "ferroelastic", "active", "also"}};
  if (pairs) rows.front().insert(rows.front().end(), {"pairs", "walls"});
  for (std::size_t i = 0; i < report.species.size(); ++i) {
    const SpeciesEntry& e = report.species[i];
    const Species& s = e.species;
    std::string also;
    for (std::size_t k = 1; k < s.joined.size(); ++k) also += (k > 1 ? ", " : "") + s.joined[k].orientation;
    rows.push_back({std::to_string(i + 1), e.name, s.orientation, std::to_string(s.numbers.states),
                    std::to_string(s.numbers.ferroelectric), std::to_string(s.numbers.ferroelastic),
                    DegreeWord(e.ferroelectric), DegreeWord(e.ferroelastic),
                    s.active.empty() ? "reducible" : Joined(s.active), also});
    if (e.pairs)
      rows.back().insert(rows.back().end(), {std::to_string(e.pairs->classes.size()), WallCodes(*e.pairs)});
  }
  WriteWrapped("The ferroic species of Aizu:",
               "every descent G > F over the 32 point-group classes (G in its standard setting), one per class "
               "of subgroups F under the rotations and reflections of space that map G onto itself. n: domain "
               "states; ne, na: how many differ in spontaneous polarization, in spontaneous strain (ne = 0: F "
               "allows no polarization); active: the representation of G that drives the descent (its order "
               "parameter), or reducible when no single one does; also: the other classes of subgroups conjugate under G that the "
               "species joins, which G's axes frame turned or relabelled gives. F is given as `ombrivax-cli subgroups G` names "
               "it, which `ombrivax-cli species G F` takes." +
                   std::string(pairs ? " pairs: classes of domain pairs under G; walls: per class, A for walls of any "
                                       "orientation (the same strain), W and S for each W and S wall (Sapriel 1975), "
                                       "- for none."
                                     : ""),
               0);
  WriteLine("");
  std::vector<bool> right{true, false, false, true, true, true, false, false, false, false};
  if (pairs) right.insert(right.end(), {true, false});
  WriteTable(rows, right);
  WriteLine("");
  WriteWrapped(std::to_string(report.species.size()) + " species (" + std::to_string(report.subgroup_classes) +
                   " classes of subgroups conjugate under G):",
               std::to_string(report.fully_ferroelectric) + " fully and " +
                   std::to_string(report.partially_ferroelectric) + " partially ferroelectric, " +
                   std::to_string(report.fully_ferroelastic) + " fully and " +
                   std::to_string(report.partially_ferroelastic) + " partially ferroelastic",
               2);
}

}  // namespace

int RunSpeciesList(const Args& args) {
  if (!args.positional.empty())
    throw UsageError("unexpected argument '" + Abbreviated(args.positional.front()) + "' with " + ParameterMention("list"));
  for (const char* key : {"tensor", "first"})
    if (args.has(key)) throw UsageError(ParameterMention(key) + " goes with a descent G F, not with " + ParameterMention("list"));
  const SpeciesListReport report = MakeSpeciesListReport(args.has("pairs"));
  if (args.has("json"))
    WriteLine(JsonText(ToJson(report)));
  else
    WriteSpeciesList(report, args.has("pairs"));
  return 0;
}

}  // namespace ombrivax::commands
