// species G F: a symmetry descent, its domain states, Aizu's classification,
// the tensors across the domain states and the order parameter.
#include <limits>
#include <string>
#include <vector>

#include "atomicfile.hpp"
#include "cli.hpp"
#include "descent_json.hpp"
#include "error.hpp"
#include "descent_text.hpp"
#include "order_parameter_text.hpp"
#include "tensor_states_text.hpp"
#ifdef OMBRIVAX_PICTURES
#include "finitegroup.hpp"
#include "stereogram_picture.hpp"
#include "subgroupname.hpp"
#endif

namespace ombrivax::cli {

namespace {

std::vector<std::string> OperationNames(const DescentDomainState& state) {
  std::vector<std::string> names;
  for (const DescentOperation& op : state.coset) names.push_back(op.name);
  return names;
}

void WriteDescentReport(const DescentReport& r) {
  WriteLine("species " + r.parent_class + " > " + r.subgroup_class + " (Aizu's " + r.species + ")");
  WriteLine("G: " + GroupLine(r.parent));
  WriteWrapped("F: " + r.orientation + ", of class " + r.subgroup_class + ", order " +
                   std::to_string(r.subgroup_order) + " (" + r.understood + ");",
               "class no." + std::to_string(r.subgroup_number) + " of the subgroups of G, " +
                   (r.conjugates == 1 ? std::string("a normal subgroup")
                                      : std::to_string(r.conjugates) + " conjugate subgroups"),
               3);
  if (!r.other_classes.empty()) {
    std::string others;
    for (const SubgroupClassName& c : r.other_classes)
      others += (others.empty() ? "no." : "; no.") + std::to_string(c.number) + " " + c.orientation;
    WriteWrapped("   note:", "G has other classes of subgroups of class " + r.subgroup_class +
                                ", which no.N or the oriented symbol name: " + others,
                 9);
  }

  WriteLine("");
  WriteWrapped("domain states: n = |G| / |F| = " + std::to_string(r.parent_order) + " / " +
                   std::to_string(r.subgroup_order) + " = " + std::to_string(r.states.size()) + ";",
               "each with its symmetry g F g^-1 and the operations g of G that map domain state 1 onto it (the "
               "left coset g F):",
               2);
  std::vector<std::string> symmetries;
  std::vector<std::vector<std::string>> operations;
  for (const DescentDomainState& s : r.states) {
    symmetries.push_back(s.symmetry);
    operations.push_back(OperationNames(s));
  }
  WriteDomainStates(symmetries, operations);

  WriteLine("");
  WriteLine("ferroic classification (Aizu):");
  WriteLine("  " + FerroicLine("ferroelectric", "polarization", r.numbers.ferroelectric, r.numbers.states,
                               r.degrees.ferroelectric));
  WriteLine("  " + FerroicLine("ferroelastic", "strain", r.numbers.ferroelastic, r.numbers.states,
                               r.degrees.ferroelastic));

  WriteLandauReport(r.landau);

  WriteLine("");
  WriteWrapped("spontaneous tensors:",
               "what F allows beyond what G allows, and the tensor in every domain state (the tensor of state "
               "1 turned by the operations that map state 1 onto the others); states with the same tensor share "
               "a column.",
               2);
  for (const SpontaneousTensor& s : r.tensors) WriteSpontaneousTensor(s);
  if (r.pairs) WriteDomainPairs(*r.pairs, false);
  WriteLine("");
  WriteWrapped("note:", r.note, 2);
}

#ifdef OMBRIVAX_PICTURES
// One stereogram of G's elements per domain state, those of its symmetry
// g F g^-1 in blue (DIR/domain-state-N.svg), and all of them on one sheet
// (DIR/domain-states.svg). Each is made whole before it is saved.
void WriteDomainStereograms(const DescentReport& r, const std::string& dir) {
  const GroupTable table = MakeGroupTable(r.parent.group.group);
  const std::vector<SubgroupClass> classes = SubgroupClasses(table);
  std::vector<StereogramReport> reports;
  std::vector<std::string> titles;
  std::vector<std::pair<std::string, std::string>> files;
  for (std::size_t i = 0; i < r.states.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    StereogramReport s = MakeStereogram(r.parent, GetNamedSubgroup(table, classes, {r.states[i].symmetry}).subgroup);
    s.subgroup_name = r.states[i].symmetry + ", domain state " + number + " of " + std::to_string(r.states.size());
    files.push_back({dir + "/domain-state-" + number + ".svg",
                     RenderPicture(StereogramDrawing(s, StereogramPanels::kElements), PictureFormat::kSvg, {600, false})});
    reports.push_back(std::move(s));
    titles.push_back(number + ": " + r.states[i].symmetry);
  }
  files.push_back({dir + "/domain-states.svg",
                   RenderPicture(StereogramSheet(reports, titles, "species " + r.species +
                                                                      ": the elements of each domain state's symmetry in blue"),
                                 PictureFormat::kSvg, {1200, false})});
  for (const auto& [path, bytes] : files) WriteFileAtomically(path, bytes);
}
#endif

}  // namespace

int RunSpecies(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {{"--json", false}, {"--list", false}, {"--pairs", false}, {"--tensor", true},
                                      {"--first", false}, {"--stereograms", true}}, 0,
                              std::numeric_limits<std::size_t>::max());
  if (args.has("--list")) return RunSpeciesList(args);
  if (args.positional.size() < 2) throw UsageError("give G and F, or --list");
  const GroupArgument arg = ParseGroupWord(args.positional[0]);
  std::vector<TensorType> types;
  for (const std::string& name : args.all("--tensor")) types.push_back(GetDescentTensorType(name));
  const std::vector<std::string> f_words(args.positional.begin() + 1, args.positional.end());
#ifdef OMBRIVAX_PICTURES
  if (args.has("--stereograms") && (arg.magnetic || args.has("--list")))
    throw UsageError("--stereograms draws the domain states of a descent of an ordinary group G");
#else
  if (args.has("--stereograms")) Fail("--stereograms needs a build with pictures (Cairo)");
#endif
  if (arg.magnetic) {
    const MagneticDescentReport report = MakeMagneticDescentReport(arg, f_words, std::move(types), args.has("--pairs"));
    if (args.has("--json"))
      WriteLine(JsonText(ToJson(report)));
    else
      WriteMagneticDescentReport(report);
    return 0;
  }
  const DescentReport report =
      MakeDescentReport(arg, f_words, std::move(types),
                        args.has("--first") ? SubgroupChoice::kFirst : SubgroupChoice::kAsk, args.has("--pairs"));
#ifdef OMBRIVAX_PICTURES
  if (args.has("--stereograms")) WriteDomainStereograms(report, args.get("--stereograms", ""));
#endif
  if (args.has("--json"))
    WriteLine(JsonText(ToJson(report)));
  else
    WriteDescentReport(report);
  return 0;
}

}  // namespace ombrivax::cli
