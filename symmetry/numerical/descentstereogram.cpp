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
  std::string note;
  if (walls.neutral_any) note = "; every wall is neutral";
  else if (!walls.neutral_containing.empty()) note = "; the neutral ones contain " + walls.neutral_containing;
  if (!walls.magnetic) return note;
  if (walls.magnetization_same || walls.magnetic_neutral_any) return note + "; every wall is magnetically neutral";
  if (!walls.magnetic_neutral_containing.empty())
    return note + "; the magnetically neutral ones contain " + walls.magnetic_neutral_containing;
  return note;
}

}  // namespace

void AddDomainWalls(StereogramReport& report, const DomainPairClass& pair, const Lattice& lattice) {
  const DomainWalls& walls = pair.walls;
  report.pair = "{S1, S" + std::to_string(pair.state) + "}";
  report.magnetic_walls = walls.magnetic;
  report.twin_law = pair.twin_law;
  for (const WallPlane& w : walls.w) {
    CrystalDirection d;
    d.indices = {double(w.hkl[0]), double(w.hkl[1]), double(w.hkl[2])};
    d.text = PlaneLabel(w.hkl, walls.hexagonal);
    Vector3 n = CartesianPlaneNormal(d, lattice);
    if (n[2] < -1e-12) n = {-n[0], -n[1], -n[2]};  // the pole in the upper hemisphere, where the circle is drawn
    // Of a magnetic descent, a wall is neutral when it carries neither a
    // bound charge nor a magnetic one.
    report.walls.push_back({Project(n), d.text, w.neutral && w.magnetically_neutral});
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

namespace {

// The walls of the pair {S1, Sj} the class shows, and the elements of Sj's
// symmetry beside S1's.
void AddWallsOfPair(StereogramReport& report, const GroupArgument& g, const DomainPairClass& shown,
                    const StateSymmetry& first, const StateSymmetry& second) {
  Lattice lattice;
  lattice.family = FamilyOf(g.group.group);
  AddDomainWalls(report, shown, lattice);
  std::string state = "S";
  state += std::to_string(shown.state);
  MarkSecondState(report, g.group, first, second, state, shown.intersection);
}

}  // namespace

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
    const MagneticSet set = MagneticSetOf(table, g.group);
    const MagneticSet f = GetNamedMagneticSubgroup(table, set, MagneticSubgroupClasses(table, set), f_words).subgroup;
    StereogramReport report = MakeStereogram(g);
    std::string name;
    for (const std::string& w : f_words) name += (name.empty() ? "" : " ") + w;
    MarkMagneticSubgroup(report, g.group, f.unprimed, f.primed, name);
    if (pair > 0) {
      const std::vector<MagneticDomainState> states = MagneticDomainStates(table, set, f);
      const DomainPairsReport pairs = MakeMagneticDomainPairs(table, set, states, {});
      const DomainPairClass& shown = GetDomainPairClass(pairs, pair);
      AddWallsOfPair(report, g, shown, {f.unprimed, f.primed},
                     {states[shown.state - 1].group.unprimed, states[shown.state - 1].group.primed});
    }
    return report;
  }
  const OperationSet f = GetNamedSubgroup(table, SubgroupClasses(table), f_words).subgroup;
  StereogramReport report = MakeStereogram(g, f);
  for (const std::string& w : f_words) report.subgroup_name += (report.subgroup_name.empty() ? "" : " ") + w;
  if (pair > 0) {
    // The walls depend on the polarization and the strain alone, which every
    // pair report tells apart.
    const std::vector<DomainState> states = DomainStates(table, f);
    const DomainPairsReport pairs = MakeDomainPairs(table, states, {});
    const DomainPairClass& shown = GetDomainPairClass(pairs, pair);
    AddWallsOfPair(report, g, shown, {f, 0}, {states[shown.state - 1].group, 0});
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
