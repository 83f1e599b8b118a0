// species G F: a symmetry descent, its domain states, Aizu's classification,
// the tensors across the domain states and the order parameter.
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/atomicfile.hpp"
#include "core/filename.hpp"
#include "commands/command.hpp"
#include "json/descent_json.hpp"
#include "core/error.hpp"
#include "commands/descent_text.hpp"
#include "numerical/wallstrain.hpp"
#ifdef OMBRIVAX_PICTURES
#include "groups/finitegroup.hpp"
#include "pictures/stereogram_picture.hpp"
#include "transitions/magneticdescent.hpp"
#include "transitions/subgroupname.hpp"
#endif

namespace ombrivax::commands {

#ifdef OMBRIVAX_PICTURES
namespace {

// The symmetry of each domain state: its operations without and with time
// reversal, positions in G's operations (none with it in an ordinary descent).
struct StateSymmetry {
  OperationSet unprimed = 0, primed = 0;
};

std::vector<StateSymmetry> StateSymmetries(const DescentReport& r) {
  const GroupTable table = MakeGroupTable(r.parent.group.group);
  std::vector<StateSymmetry> states;
  if (r.magnetic) {
    const MagneticSet set = MagneticSetOf(table, r.parent.group);
    const std::vector<MagneticSubgroupClass> classes = MagneticSubgroupClasses(table, set);
    for (const DescentDomainState& s : r.states) {
      const MagneticSet m = GetNamedMagneticSubgroup(table, set, classes, {s.symmetry}).subgroup;
      states.push_back({m.unprimed, m.primed});
    }
  } else {
    const std::vector<SubgroupClass> classes = SubgroupClasses(table);
    for (const DescentDomainState& s : r.states)
      states.push_back({GetNamedSubgroup(table, classes, {s.symmetry}).subgroup, 0});
  }
  return states;
}

// One stereogram of G's elements per domain state, those of its symmetry
// g F g^-1 in light blue (magenta with time reversal), and its polarization
// and magnetization marked where F fixes their line
// (DIR/domain-state-N.FORMAT), and all of them on one sheet
// (DIR/domain-states.FORMAT); DIR is made when missing. All are drawn,
// then saved all or nothing.
void WriteDomainStereograms(const DescentReport& r, const std::string& dir, const std::string& format) {
  if (format != "svg" && format != "pdf" && format != "png")
    throw UsageError(ParameterMention("format") + " takes svg, pdf or png, not " + Quoted(format));
  const PictureFormat kind = FormatOfPath("." + format);
  std::error_code error;
  std::filesystem::create_directories(PathOfName(dir), error);
  if (error) Fail("cannot make the folder " + QuotedPath(dir) + ": " + error.message());
  const PointGroup& g = r.parent.group.group;
  const std::vector<StateSymmetry> symmetries = StateSymmetries(r);
  // The vectors of state 1, then those of each state by its representative.
  const struct {
    const char* name;
    const char* letter;
    bool magnetization;
  } kinds[] = {{"polarization", "P", false}, {"magnetization", "M", true}};
  std::vector<std::optional<Vector3>> first;
  for (const auto& k : kinds)
    first.push_back(symmetries.empty() || (k.magnetization && !r.magnetic)
                        ? std::nullopt
                        : InvariantAxis(g, symmetries[0].unprimed, symmetries[0].primed, k.magnetization));
  std::vector<StereogramReport> reports;
  std::vector<std::string> titles;
  std::vector<std::pair<std::string, std::string>> files;
  for (std::size_t i = 0; i < r.states.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    const DescentOperation& representative = r.states[i].coset.front();
    std::string name = r.states[i].symmetry + ", domain state " + number + " of " + std::to_string(r.states.size());
    // States of one symmetry (the 180-degree states of an antiferromagnet)
    // told apart by the operation that makes them from state 1.
    if (r.magnetic) name.append(", made from S1 by ").append(representative.name);
    StereogramReport s = MakeStereogram(r.parent);
    MarkMagneticSubgroup(s, r.parent.group, symmetries[i].unprimed, symmetries[i].primed, name);
    std::string title = number + ": " + r.states[i].symmetry;
    if (r.magnetic) title.append("\nfrom S1 by ").append(representative.name);
    for (std::size_t k = 0; k < first.size(); ++k) {
      if (!first[k]) continue;
      MarkVector(s, g, kinds[k].name, *first[k], representative.matrix, representative.time_reversal, kinds[k].magnetization);
      title.append("\n").append(kinds[k].letter).append(" ").append(s.vectors.back().text);
    }
    files.push_back({dir + "/domain-state-" + number + "." + format,
                     RenderPicture(StereogramDrawing(s, StereogramPanels::kElements), kind, {600, false})});
    reports.push_back(std::move(s));
    titles.push_back(title);
  }
  std::string heading = "species " + r.species + ": the elements of each domain state's symmetry in light blue";
  if (r.magnetic) heading += " (magenta primed)";
  if (first[0]) heading += ", P an orange ring";
  if (first[1]) heading += ", M a purple ring";
  if (first[0] || first[1]) heading += " (dashed below the plane)";
  files.push_back({dir + "/domain-states." + format, RenderPicture(StereogramSheet(reports, titles, heading), kind, {1200, false})});
  WriteFilesAtomically(files);
}

}  // namespace
#endif

int RunSpecies(const Args& args) {
  if (args.has("list")) return RunSpeciesList(args);
  if (args.positional.size() < 2) throw UsageError("give G and F, or " + ParameterMention("list"));
  const GroupArgument arg = ParseGroupWord(args.positional[0]);
  std::vector<TensorType> types;
  for (const std::string& name : args.all("tensor")) types.push_back(GetDescentTensorType(name));
  const std::vector<std::string> f_words(args.positional.begin() + 1, args.positional.end());
#ifdef OMBRIVAX_PICTURES
  if (args.has("stereograms") && args.has("list"))
    throw UsageError(ParameterMention("stereograms") + " draws the domain states of one descent G > F, not of the list");
  if (args.has("format") && !args.has("stereograms"))
    throw UsageError(ParameterMention("format") + " is the format of the pictures of " + ParameterMention("stereograms") + " DIR: give DIR");
#else
  if (args.has("stereograms")) Fail(ParameterMention("stereograms") + " needs a build with pictures (Cairo)");
#endif
  std::vector<StrainValue> strain;
  if (args.has("strain")) {
    if (!args.has("pairs"))
      throw UsageError(ParameterMention("strain") + " gives the values at which the walls of the domain pairs are written out: give " +
                       ParameterMention("pairs") + " too");
    strain = ParseStrainValues(args.get("strain", ""));
  }
  DescentReport report =
      MakeDescentReport(arg, f_words, std::move(types),
                        args.has("first") ? SubgroupChoice::kFirst : SubgroupChoice::kAsk, args.has("pairs"));
  if (!strain.empty() && report.pairs) ApplyStrainValues(*report.pairs, strain);
#ifdef OMBRIVAX_PICTURES
  if (args.has("stereograms")) WriteDomainStereograms(report, args.get("stereograms", ""), args.get("format", "svg"));
#endif
  if (args.has("json"))
    WriteLine(JsonText(ToJson(report)));
  else
    WriteDescentReport(report);
  return 0;
}

namespace {

const Parameter kSpeciesParameters[] = {
    {"tensor", ParameterKind::kRepeat, "TYPE",
     "the tensors to show, as often as needed (default: polarization, strain,\npermittivity, piezoelectric, elastic); TYPE as for tensor, or polarization\n(P, rank 1) or strain (u, symmetric rank 2)"},
    {"first", ParameterKind::kFlag, nullptr,
     "for a group name of several classes, the first listed (that setting)"},
    {"list", ParameterKind::kFlag, nullptr,
     "every species of Aizu over the 32 classes, one per class of F under the\nrotations and reflections that map G onto itself (212), with n, the numbers\nof ferroelectric and ferroelastic domain states and the classification"},
    {"pairs", ParameterKind::kFlag, nullptr,
     "the domain pairs {S1, Sj} in classes under G: twin law, twinning operations,\nsymmetry of the pair, the tensors that differ (polarization, strain and those\nasked for; secondary ferroics where neither differs), the walls along which the\nstates meet without stress (W walls as (hkl), S walls by their normal) and the\nneutral ones (magnetically too, in magnetic descents); with --list, the number\nof classes and walls of every species"},
    {"strain", ParameterKind::kValue, "VALUES",
     "with --pairs, values of S1's free strain components, as u11=0.01,u22=-0.01\n(dimensionless, 0 where not given): each pair's walls as unit normals and\n(hkl), and the angle by which Sj's lattice is turned against S1's across them"},
    {"stereograms", ParameterKind::kValue, "DIR",
     "(builds with pictures) writes into the folder DIR, made when missing, the\nstereogram of G's elements for each domain state with those of its symmetry\ng F g^-1 in light blue (magenta with time reversal) and, where F fixes its\nline, the state's polarization as an orange ring at its pole (its\nmagnetization purple), dashed below the plane (domain-state-N.svg), and all\nof them on one sheet (domain-states.svg)"},
    {"format", ParameterKind::kValue, "FORMAT",
     "with --stereograms, the pictures' format: svg (the default), pdf or png",
     "svg|pdf|png"},
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object (with --list, an array of objects with G, F, n,\nferroelectric and ferroelastic)"},
};

}  // namespace

extern const Command kSpeciesCommand = {
    "species",
    "species (G F... [--tensor TYPE]... [--first] | --list) [--pairs [--strain VALUES]] [--json]",
    "Analyses a symmetry descent G > F, a phase transition from a parent phase of point group G to a\n"
    "phase of point group F: the n = |G|/|F| domain states, each with its symmetry g F g^-1 and the\n"
    "operations g of G that map domain state 1 onto it; how many domain states differ in spontaneous\n"
    "polarization and in spontaneous strain, and Aizu's classification (fully, partially or\n"
    "non-ferroelectric and ferroelastic); and for property tensors the components free in F but not\n"
    "in G, with the tensor in every domain state written in the free components of domain state 1.\n"
    "G is one word: a group name (as for tensor), or generator keys separated by commas. F is\n"
    "  a group name                    that setting when G holds it, else the one class of subgroups\n"
    "                                  of G of its point-group class (4mm, 3m, 321, 2mm, C4v); when G\n"
    "                                  has several classes of that point-group class (m-3m > mm2), they\n"
    "                                  are listed with numbers and orientations to choose from\n"
    "  an oriented symbol              as subgroups prints it: '4[001] m[100] m[110]', '2[110]'\n"
    "  no.N (or '#N')                  the class numbered N in `ombrivax-cli subgroups G`\n"
    "  generator keys                  '[001]=>4+' '[100]=>2-(m)', operations of G\n"
    "A magnetic descent starts from a grey group G1' (m-3m1', the paramagnetic phase) and goes to a\n"
    "magnetic subgroup F (4/mm'm', -3m', mmm1'; primes in oriented symbols and keys: 4/m[001] m'[100]\n"
    "m'[110], [001]=>4+'): the domain states, time reversal among the operations that map them, and the\n"
    "ferromagnetic ones (those that differ in spontaneous magnetization) beside the ferroelectric and\n"
    "ferroelastic ones; its default tensors are magnetization, polarization, strain, magnetoelectric\n"
    "and piezomagnetic; its order parameter is a co-representation of G1' (mT1g: odd under time\n"
    "reversal), with couplings to M, P and u and the Landau condition. The correlation is not given.\n",
    kSpeciesParameters, 0, kAnyNumber, RunSpecies};

}  // namespace ombrivax::commands
