#include "transitions/descentreport.hpp"

#include <utility>

#include "groups/describe.hpp"
#include "transitions/domainstates.hpp"
#include "core/error.hpp"
#include "transitions/magneticdescent.hpp"
#include "magnetic/magneticsymbol.hpp"
#include "transitions/subgroupname.hpp"
#include "groups/subgroups.hpp"

namespace ombrivax {

namespace {

const char* const kTranslationsNote =
    "a point-group analysis finds the primary order parameter only of transitions that keep the "
    "translations (ferroic, zone-centre transitions); where a transition also multiplies the cell "
    "(SrTiO3's cubic to tetragonal, for one), the descent of the point group comes with a secondary "
    "order parameter, the spontaneous strain, and the primary one belongs to a representation of the "
    "space group at the boundary of the Brillouin zone";

const char* const kNotGivenNote =
    "the correlation of the co-representations of G1' with those of F is worked out for ordinary groups only "
    "and is not given for a magnetic descent";

const char* const kMagneticTranslationsNote =
    "a point-group analysis sees magnetic order that keeps the translations (ferromagnets, and "
    "antiferromagnets whose magnetic cell is the crystal's); where time reversal comes with a "
    "translation (a magnetic cell larger than the crystal's), 1' stays in the magnetic point group "
    "and the domain states that differ by that translation alone are not counted here";

std::string AizuSymbol(const std::string& g, const std::string& f) { return g + "F" + f; }

const PointGroup& OrdinaryParent(const GroupArgument& g, const std::vector<std::string>& f_words) {
  const PointGroup& group = FiniteGroup(g.name, "species");
  for (const std::string& w : f_words)
    if (HasPrime(w)) {
      const std::string grey = GreyMagneticGroup(group).symbol;
      Fail("F has time reversal (a prime or 1'), which only a magnetic descent has: give the grey group " +
           (grey.empty() ? std::string("G1'") : grey) + " as G");
    }
  return group;
}

std::vector<DescentDomainState> NamedStates(const GroupTable& table, const std::vector<DomainState>& states) {
  std::vector<DescentDomainState> named;
  for (const DomainState& s : states) {
    DescentDomainState d{OrientPointGroup(SubgroupOf(table, s.group)).text, {}};
    for (std::size_t r : s.coset) {
      const Matrix3i& m = table.group.operations[r];
      d.coset.push_back({DescribeOperation(m, table.group.hexagonal).name, m, false});
    }
    named.push_back(std::move(d));
  }
  return named;
}

std::vector<DescentDomainState> NamedStates(const GroupTable& table, const std::vector<MagneticDomainState>& states) {
  std::vector<DescentDomainState> named;
  for (const MagneticDomainState& s : states) {
    DescentDomainState d{MagneticOrientedText(table, s.group), {}};
    for (const MagneticElement& e : s.coset) {
      const MagneticOperation op{table.group.operations[e.operation], e.time_reversal};
      d.coset.push_back({MagneticOperationName(op, table.group.hexagonal), op.matrix, op.time_reversal});
    }
    named.push_back(std::move(d));
  }
  return named;
}

// F named by a symbol of several classes of subgroups: each with its number
// and orientation, the one the symbol's setting names first.
[[noreturn]] void FailSeveralClasses(const GroupTable& table, const std::vector<SubgroupClass>& classes,
                                     const NamedSubgroup& named, const std::vector<std::string>& f_words) {
  std::string words;
  for (const std::string& w : f_words) words += (words.empty() ? "" : " ") + w;
  const std::size_t first = FindSubgroupClass(classes, named.subgroup);
  std::vector<std::size_t> all{first};
  all.insert(all.end(), named.other_classes.begin(), named.other_classes.end());
  std::string list;
  for (std::size_t i : all)
    list += (list.empty() ? "no." : "; no.") + std::to_string(i + 1) + " " + classes[i].name.text +
            (i == first ? " (" + named.understood + ")" : "");
  const std::string g = table.group.symbol.empty() ? std::string("G") : table.group.symbol;
  Fail(g + " has " + std::to_string(all.size()) + " classes of subgroups of class " + classes[first].name.point_class +
       ", which " + Quoted(words) + " may mean: " + list +
       "; name one by its number (no.N) or its oriented symbol, or give " + ParameterMention("first") + " for no." + std::to_string(first + 1));
}

// The parts of the report that name F in an ordinary G and count its states.
void DescendOrdinary(DescentReport& report, const std::vector<std::string>& f_words, std::vector<TensorType> types,
                     SubgroupChoice choice, bool pairs) {
  const PointGroup& group = OrdinaryParent(report.parent, f_words);
  const GroupTable table = MakeGroupTable(group);
  const std::vector<SubgroupClass> classes = SubgroupClasses(table);
  const NamedSubgroup named = GetNamedSubgroup(table, classes, f_words);
  if (named.subgroup == table.All()) Fail("F is the whole of G: a descent G > F needs a proper subgroup F");
  if (choice == SubgroupChoice::kAsk && !named.other_classes.empty())
    FailSeveralClasses(table, classes, named, f_words);
  if (types.empty()) types = DefaultDescentTensorTypes();

  report.parent_class = PointGroupClass(group);
  report.parent_symbol = group.symbol.empty() ? report.parent_class : group.symbol;
  const PointGroup subgroup = SubgroupOf(table, named.subgroup);
  const OrientedSymbol f_name = OrientPointGroup(subgroup);
  report.subgroup_class = f_name.point_class;
  report.orientation = f_name.text;
  report.understood = named.understood;
  report.parent_order = table.Order();
  report.subgroup_order = subgroup.operations.size();
  const std::size_t number = FindSubgroupClass(classes, named.subgroup);
  report.subgroup_number = number + 1;
  report.conjugates = classes[number].conjugates.size();
  for (std::size_t i : named.other_classes) report.other_classes.push_back({i + 1, classes[i].name.text});
  const std::vector<DomainState> states = DomainStates(table, named.subgroup);
  report.states = NamedStates(table, states);
  report.numbers = CountFerroicStates(table, named.subgroup);
  report.landau = MakeLandauReport(table, named.subgroup, states);
  for (const TensorType& t : types) report.tensors.push_back(SolveSpontaneousTensor(t, table, states));
  if (pairs) report.pairs = MakeDomainPairs(table, states, types);
  report.note = kTranslationsNote;
}

// The same in a grey group G1', F one of its magnetic subgroups.
void DescendMagnetic(DescentReport& report, const std::vector<std::string>& f_words, std::vector<TensorType> types,
                     bool pairs) {
  const GroupArgument& g = report.parent;
  if (g.group.kind != MagneticKind::kGrey) {
    const std::string grey = g.name.limit ? std::string() : GreyMagneticGroup(g.group.group).symbol;
    Fail("a magnetic descent starts from a grey group G1' (the paramagnetic phase: every operation with and "
         "without time reversal); " + (g.group.symbol.empty() ? std::string("G") : g.group.symbol) +
         (g.group.kind == MagneticKind::kOrdinary ? " has " : " is ") + MagneticKindName(g.group.kind) + (grey.empty() ? std::string() : ": give " + grey + " as G"));
  }
  const GroupTable table = MakeGroupTable(g.group.group);
  const MagneticSet set = MagneticSetOf(table, g.group);
  const std::vector<MagneticSubgroupClass> classes = MagneticSubgroupClasses(table, set);
  const NamedMagneticSubgroup named = GetNamedMagneticSubgroup(table, set, classes, f_words);
  if (named.subgroup == set) Fail("F is the whole of G: a descent G > F needs a proper subgroup F");
  if (types.empty()) types = DefaultMagneticDescentTensorTypes();

  report.parent_symbol = TypeSymbol(g.group);
  if (report.parent_symbol.empty()) report.parent_symbol = g.group.symbol;
  report.parent_class = report.parent_symbol;
  report.subgroup_class = TypeSymbol(MagneticGroupOf(table, named.subgroup));
  report.orientation = MagneticOrientedText(table, named.subgroup);
  report.understood = named.understood;
  report.parent_order = set.Order();
  report.subgroup_order = named.subgroup.Order();
  const std::size_t number = FindMagneticSubgroupClass(classes, named.subgroup);
  report.subgroup_number = number + 1;
  report.conjugates = classes[number].conjugates.size();
  const std::vector<MagneticDomainState> states = MagneticDomainStates(table, set, named.subgroup);
  report.states = NamedStates(table, states);
  report.numbers = CountMagneticFerroicStates(table, set, named.subgroup);
  report.magnetic = MagneticDescentParts{MakeMagneticLandauReport(table, set, named.subgroup, states), kNotGivenNote};
  for (const TensorType& t : types)
    report.tensors.push_back(SolveMagneticSpontaneousTensor(t, table, set, states));
  if (pairs) report.pairs = MakeMagneticDomainPairs(table, set, states, types);
  report.note = kMagneticTranslationsNote;
}

}  // namespace

DescentReport MakeDescentReport(const GroupArgument& g, const std::vector<std::string>& f_words,
                                std::vector<TensorType> types, SubgroupChoice choice, bool pairs) {
  DescentReport report;
  report.parent = g;
  if (g.magnetic)
    DescendMagnetic(report, f_words, std::move(types), pairs);
  else
    DescendOrdinary(report, f_words, std::move(types), choice, pairs);
  report.species = AizuSymbol(report.parent_class, report.subgroup_class);
  report.degrees = Degrees(report.numbers);
  return report;
}

}  // namespace ombrivax
