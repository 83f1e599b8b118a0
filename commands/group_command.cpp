// group: a point group's operations, and the magnetic point groups that allow
// a tensor type.
#include <limits>
#include <string>
#include <vector>

#include "magnetic/allowsreport.hpp"
#include "commands/command.hpp"
#include "json/group_json.hpp"
#include "commands/group_output.hpp"
#include "json/json.hpp"
#include "json/tensor_json.hpp"
#include "json/wyckoff_json.hpp"
#include "groups/siteadp.hpp"
#include "groups/wyckoff.hpp"

namespace ombrivax::commands {

namespace {


// The symbols wrapped before 100 columns, two spaces before each.
void WriteAllowingGroups(const AllowsReport& report) {
  const TensorType& type = report.type;
  std::string head = type.name + " tensor " + type.symbol + " (" + DescribeTensorType(type) + "): a nonzero form in " +
                     std::to_string(report.allowing.size()) + " of the " + std::to_string(report.groups);
  head += report.settings ? " magnetic point groups of the settings, each orientation once:"
                          : " types of magnetic point groups:";
  WriteLine(head);
  std::string line;
  for (const std::string& symbol : report.allowing) {
    if (line.size() + 1 + symbol.size() > 98) {
      WriteLine(line);
      line.clear();
    }
    line += "  " + symbol;
  }
  if (!line.empty()) WriteLine(line);
}

// "16k  1      x,y,z -x,-y,-z ...", the triplets wrapped before 100 columns.
void WriteWyckoff(const WyckoffReport& report, bool adp) {
  const SpaceGroupSetting& s = report.setting;
  std::string head = "space group " + std::to_string(s.number) + " " + s.symbol;
  if (!s.choice.empty()) head += ":" + s.choice;
  head += " (" + s.full_symbol + ", Hall symbol " + s.hall_symbol + ", Hall number " + std::to_string(s.hall_number) + ")";
  WriteLine(head);
  WriteLine(std::string(WyckoffAxes()));
  std::string centring;
  for (const std::string& t : report.centring) centring += (centring.empty() ? "(" : " (") + t + ")";
  WriteLine("centring: " + centring + " +");
  if (adp) WriteLine(std::string("displacement parameters: ") + AdpConvention());
  WriteLine("position  site      coordinates");
  for (const WyckoffPosition& p : report.positions) {
    std::string line = std::to_string(p.multiplicity) + p.letter;
    line.resize(std::max<std::size_t>(line.size() + 1, 10), ' ');
    line += p.site_symmetry;
    line.resize(std::max<std::size_t>(line.size() + 1, 20), ' ');
    bool first = true;
    for (const std::string& t : p.coordinates) {
      if (!first && line.size() + 3 + t.size() > 99) {
        WriteLine(line);
        line = std::string(20, ' ');
        first = true;
      }
      line += (first ? "(" : " (") + t + ")";
      first = false;
    }
    WriteLine(line);
    if (!adp) continue;
    const AdpForm form = SiteAdpForm(p.site_rotations);
    std::string text = std::string(20, ' ') + "U: ";
    if (form.relations.empty()) text += "all six free";
    for (std::size_t k = 0; k < form.relations.size(); ++k) text += (k ? ", " : "") + form.relations[k];
    WriteLine(text);
  }
}

}  // namespace

int RunGroup(const Args& args) {
  if (args.has("wyckoff")) {
    if (args.has("allows")) throw UsageError(ParameterMention("wyckoff") + " takes a space group, not " + ParameterMention("allows"));
    if (args.positional.empty()) throw UsageError("missing argument: the space group");
    std::string text;
    for (const std::string& word : args.positional) text += (text.empty() ? "" : " ") + word;
    const bool adp = args.has("adp");
    const WyckoffReport report = MakeWyckoffReport(GetHallNumber(text));
    if (report.positions.empty()) Fail("Wyckoff positions need the space-group database (spglib), which is not in this build");
    if (args.has("json"))
      WriteLine(JsonText(ToJson(report, adp)));
    else
      WriteWyckoff(report, adp);
    return 0;
  }
  if (args.has("allows")) {
    if (!args.positional.empty()) throw UsageError(ParameterMention("allows") + " lists groups and takes no GROUP");
    const AllowsReport report = MakeAllowsReport(GetTensorType(args.get("allows", "")), args.has("settings"));
    if (args.has("json"))
      WriteLine(JsonText(ToJson(report)));
    else
      WriteAllowingGroups(report);
    return 0;
  }
  if (args.has("adp")) throw UsageError(ParameterMention("adp") + " goes with " + ParameterMention("wyckoff"));
  if (args.has("settings")) throw UsageError(ParameterMention("settings") + " goes with " + ParameterMention("allows") + " TYPE");
  if (args.positional.empty()) throw UsageError("missing argument");
  const GroupArgument group = ParseGroupArgument(args.positional);
  if (args.has("json")) {
    WriteLine(JsonText(ToJson(group)));
    return 0;
  }
  WriteGroupHeading(group);
  WriteOperations(group);
  return 0;
}

namespace {

const Parameter kGroupParameters[] = {
    {"allows", ParameterKind::kValue, "TYPE",
     "instead of GROUP, the types of magnetic point groups, ordinary ones included, in\nwhich the tensor type (as for tensor) has a nonzero form: one standard symbol per\ntype, of the 122"},
    {"settings", ParameterKind::kFlag, nullptr,
     "with --allows: every oriented group of the settings instead (158: mm'm and mmm'\nbeside m'mm)"},
    {"wyckoff", ParameterKind::kFlag, nullptr,
     "the Wyckoff positions of the space group GROUP names (a symbol or number, Fd-3m:2 or\nR-3c:R for the database's choice of origin or axes, a Hall symbol, or hall N): each\nwith multiplicity, letter, oriented site symmetry and its triplets for the conventional\ncell, derived from the operations, and the centring translations; with --json one object:\nhall_number, number, symbol, full_symbol, choice, hall_symbol, axes, centring, positions\n{multiplicity, letter, site_symmetry, site_order, parameters, coordinates}"},
    {"adp", ParameterKind::kFlag, nullptr,
     "with --wyckoff: the anisotropic displacement parameters each site allows, U_ij referred\nto a*, b*, c* as the CIF stores them (beta_ij obey the same): the relations, the free\ncomponents the diagonal and earliest ones; in JSON each position's adp {convention,\nfree, relations, form}"},
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: symbol, class, axes, order, operations with key and matrix; a magnetic\ngroup adds magnetic {kind, type, family {G, H}} and time_reversal to each operation;\nthen setting (where the class has several, else \"\"), understood (else \"\"), and\nspace_group when one was named. symbol is \"\" for keys that make a group in none of the\nnamed settings. A limit group: symbol, ascii, schoenflies, understood, limit, order\n(null), elements, max_rank, stand_in (generators with kind, text, exact Cartesian matrix).\nWith --allows, a JSON array of the symbols, one string each"},
};

}  // namespace

extern const Command kGroupCommand = {
    "group",
    "group GROUP... [--json] | group SPACEGROUP --wyckoff [--adp] [--json] | group --allows TYPE [--settings] [--json]",
    "Prints the point group that GROUP names (any form that tensor --help lists): what was understood,\n"
    "its setting and order, and each operation with its kind and one catalogue key. A magnetic\n"
    "group says its kind (grey, black-and-white) and family (G, and H: the operations without time\n"
    "reversal) and marks time reversal with a prime on the kind and the key. For a limit group, which\n"
    "has no finite list, what it holds and the generators of its finite stand-in. With --wyckoff, the\n"
    "Wyckoff positions of a space group in its setting's conventional cell.\n",
    kGroupParameters, 0, kAnyNumber, RunGroup};

}  // namespace ombrivax::commands
