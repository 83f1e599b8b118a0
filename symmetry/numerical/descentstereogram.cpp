#include "numerical/descentstereogram.hpp"

#include "transitions/magneticdescent.hpp"

#include "transitions/domainstates.hpp"
#include "core/error.hpp"
#include "core/interrupt.hpp"
#include "transitions/subgroupname.hpp"
#include "groups/subgroups.hpp"

namespace ombrivax {

const DomainPairClass& GetDomainPairClass(const DomainPairsReport& pairs, std::size_t j) {
  std::string shown;
  for (std::size_t i = 0; i < pairs.classes.size(); ++i) {
    if (pairs.classes[i].state == j) return pairs.classes[i];
    shown += (i == 0 ? "" : i + 1 == pairs.classes.size() ? " or " : ", ") + std::to_string(pairs.classes[i].state);
  }
  if (pairs.classes.empty()) Fail("a descent with one domain state has no pairs of states");
  // pairs = n (n - 1) / 2 of the n states
  std::size_t n = 1;
  while (n * (n - 1) / 2 < pairs.pairs) ++n;
  if (j < 2 || j > n)
    Fail("the descent has " + std::to_string(n) + " domain states, S1 to S" + std::to_string(n) + ": {S1, S" +
         std::to_string(j) + "} is no pair of them; the pairs that show a class have j = " + shown);
  Fail("no class of domain pairs is shown by {S1, S" + std::to_string(j) + "}; the pairs that show one have j = " + shown);
}

namespace {

std::string NeutralNote(const DomainWalls& walls) {
  if (walls.neutral_any) return "; every wall is neutral";
  if (!walls.neutral_containing.empty()) return "; the neutral ones contain " + walls.neutral_containing;
  return "";
}

}  // namespace

void AddDomainWalls(StereogramReport& report, const DomainPairClass& pair, const Lattice& lattice) {
  const DomainWalls& walls = pair.walls;
  report.pair = "{S1, S" + std::to_string(pair.state) + "}";
  report.twin_law = pair.twin_law;
  for (const WallPlane& w : walls.w) {
    CrystalDirection d;
    d.indices = {double(w.hkl[0]), double(w.hkl[1]), double(w.hkl[2])};
    d.text = PlaneLabel(w.hkl);
    Vector3 n = CartesianPlaneNormal(d, lattice);
    if (n[2] < -1e-12) n = {-n[0], -n[1], -n[2]};  // the pole in the upper hemisphere, where the circle is drawn
    report.walls.push_back({Project(n), d.text, w.neutral});
  }
  if (walls.any)
    report.wall_notes.push_back("walls of every orientation: the two states have the same spontaneous strain" +
                                NeutralNote(walls));
  for (const StrainWall& s : walls.s)
    report.wall_notes.push_back("an S wall, turning with the strain's values (not drawn): normal " + s.normal +
                                (s.neutral ? ", neutral" : ""));
  if (walls.s_pair) report.wall_notes.push_back("two S walls (not drawn): " + walls.s_pair->formula);
  if (walls.s_unresolved) report.wall_notes.push_back("S walls that turn with the strain's values (not drawn)");
  if (!walls.any && walls.w.empty() && walls.s.empty() && !walls.s_pair && !walls.s_unresolved)
    report.wall_notes.push_back("no wall: no plane is compatible with the spontaneous strains of both states");
}

StereogramReport MakeDescentStereogram(const GroupArgument& g, const std::vector<std::string>& f_words,
                                       std::size_t pair) {
  if (g.name.limit)
    Fail("a stereogram needs a crystallographic point group, not the limit group " + std::string(g.name.limit->ascii));
  if (g.group.kind == MagneticKind::kBlackWhite)
    Fail(ParameterMention("subgroup") + " takes a subgroup of an ordinary point group or of a grey one G1'; " +
         Quoted(g.group.symbol) + " is black and white");
  const GroupTable table = MakeGroupTable(g.group.group);
  if (g.group.kind == MagneticKind::kGrey) {
    // A magnetic descent: F's elements with time reversal primed.
    if (pair > 0)
      Fail(ParameterMention("pair") + " draws the walls of a descent of an ordinary group; those of a magnetic descent are "
           "in species G F --pairs");
    const MagneticSet set = MagneticSetOf(table, g.group);
    const MagneticSet f = GetNamedMagneticSubgroup(table, set, MagneticSubgroupClasses(table, set), f_words).subgroup;
    StereogramReport report = MakeStereogram(g);
    std::string name;
    for (const std::string& w : f_words) name += (name.empty() ? "" : " ") + w;
    MarkMagneticSubgroup(report, g.group, f.unprimed, f.primed, name);
    return report;
  }
  const OperationSet f = GetNamedSubgroup(table, SubgroupClasses(table), f_words).subgroup;
  StereogramReport report = MakeStereogram(g, f);
  for (const std::string& w : f_words) report.subgroup_name += (report.subgroup_name.empty() ? "" : " ") + w;
  if (pair > 0) {
    // The walls depend on the polarization and the strain alone, which every
    // pair report tells apart.
    const DomainPairsReport pairs = MakeDomainPairs(table, DomainStates(table, f), {});
    Lattice lattice;
    lattice.family = FamilyOf(g.group.group);
    AddDomainWalls(report, GetDomainPairClass(pairs, pair), lattice);
  }
  return report;
}

StereogramReport AssembleStereogram(const GroupArgument& g, const StereogramRequest& request) {
  StereogramReport report =
      request.subgroup.empty() ? MakeStereogram(g) : MakeDescentStereogram(g, request.subgroup, request.pair);
  Lattice lattice = GroupLattice(g.group.group);
  lattice.lengths = request.lengths;
  lattice.angles = request.angles;
  CheckLattice(lattice);
  if (request.poles.size() + request.forms.size() > kMostPoleWords)
    Fail("the stereogram is given " + std::to_string(request.poles.size() + request.forms.size()) +
         " poles and forms; it takes " + std::to_string(kMostPoleWords) + " at most");
  for (std::size_t i = 0; i < request.poles.size() + request.forms.size(); ++i) {
    const bool form = i >= request.poles.size();
    const std::string& word = form ? request.forms[i - request.poles.size()] : request.poles[i];
    PollInterrupt();
    AddPoles(report, g, lattice, ParsePole(word, form, lattice));
    if (report.poles.size() > kMostPoles)
      Fail("the poles and forms of the stereogram come to more than " + std::to_string(kMostPoles) +
           " poles, which it draws at most");
  }
  return report;
}

}  // namespace ombrivax
