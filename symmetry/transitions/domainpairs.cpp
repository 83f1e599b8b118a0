#include "transitions/domainpairs.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <utility>

#include "groups/describe.hpp"
#include "transitions/ferroic.hpp"
#include "magnetic/magneticsymbol.hpp"
#include "groups/orientation.hpp"
#include "transitions/spontaneous.hpp"
#include "groups/subgroups.hpp"

namespace ombrivax {

namespace {

// What the ordinary and the magnetic descents share: the elements of G
// (an operation of the table, with time reversal or not) acting on the states.
struct Descent {
  const GroupTable& table;
  std::vector<MagneticDomainState> states;
  bool magnetic = false;
  std::function<SpontaneousTensor(const TensorType&)> solve;
  std::vector<std::size_t> state_of;  // per element (operation * 2 + time reversal)

  static std::size_t Key(const MagneticElement& e) { return e.operation * 2 + (e.time_reversal ? 1 : 0); }

  void Index() {
    state_of.assign(table.Order() * 2, states.size());
    for (std::size_t i = 0; i < states.size(); ++i)
      for (const MagneticElement& e : states[i].coset) state_of[Key(e)] = i;
  }
  // e applied to state i: the state of e g, g the representative of i.
  std::size_t Act(const MagneticElement& e, std::size_t i) const {
    const MagneticElement& g = states[i].coset.front();
    return state_of[Key({table.product[e.operation][g.operation], e.time_reversal != g.time_reversal})];
  }
  std::vector<MagneticElement> Elements() const {
    std::vector<MagneticElement> all;
    for (const MagneticDomainState& s : states) all.insert(all.end(), s.coset.begin(), s.coset.end());
    return all;
  }
  std::string Name(const MagneticElement& e) const {
    const Matrix3i& m = table.group.operations[e.operation];
    return magnetic ? MagneticOperationName({m, e.time_reversal}, table.group.hexagonal)
                    : DescribeOperation(m, table.group.hexagonal).name;
  }
};

int ElementOrder(const Descent& d, const MagneticElement& e) {
  const int order = DescribeOperation(d.table.group.operations[e.operation], d.table.group.hexagonal).order;
  return e.time_reversal && order % 2 == 1 ? 2 * order : order;
}

// How well an operation represents the twin law, lower first: by order, and
// of order 2 a twofold rotation or mirror before the inversion.
int TwinLawRank(const Descent& d, const MagneticElement& e) {
  const Matrix3i& m = d.table.group.operations[e.operation];
  const bool inversion = m == Matrix3i{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
  return 2 * ElementOrder(d, e) + (inversion ? 1 : 0);
}

LinearForm ValueOf(const SpontaneousTensor& t, std::size_t state, std::size_t flat) {
  LinearForm f(t.state.free.size());
  const TensorPlace& place = t.state.places[flat];
  if (place.sign == 0) return f;
  const Rational factor = t.state.components[place.component].factor;
  for (const TensorTerm& term : t.values[state][place.component])
    f[term.free] += (place.sign < 0 ? -term.coefficient : term.coefficient) / Quadratic(factor);
  return f;
}

LinearForm Minus(LinearForm a, const LinearForm& b) {
  for (std::size_t k = 0; k < a.size(); ++k) a[k] -= b[k];
  return a;
}

std::vector<std::string> FreeNames(const SpontaneousTensor& t) {
  std::vector<std::string> names;
  for (std::size_t j : t.state.free) names.push_back(t.state.components[j].name);
  return names;
}

LinearMatrix StrainDifference(const SpontaneousTensor& u, std::size_t j) {
  LinearMatrix d;
  for (std::size_t a = 0; a < 3; ++a)
    for (std::size_t b = 0; b < 3; ++b) d[a][b] = Minus(ValueOf(u, j, a * 3 + b), ValueOf(u, 0, a * 3 + b));
  return d;
}

LinearVector VectorDifference(const SpontaneousTensor& p, std::size_t j) {
  LinearVector d;
  for (std::size_t a = 0; a < 3; ++a) d[a] = Minus(ValueOf(p, j, a), ValueOf(p, 0, a));
  return d;
}

// With one free component, P of each state is a fixed vector times it.
std::optional<double> Angle(const SpontaneousTensor& p, std::size_t j) {
  if (p.state.free.size() != 1) return std::nullopt;
  Quadratic dot, norm;
  for (std::size_t a = 0; a < 3; ++a) {
    const Quadratic x = ValueOf(p, 0, a)[0], y = ValueOf(p, j, a)[0];
    dot += x * y;
    norm += x * x;
  }
  const double c = std::clamp((dot / norm).to_double(), -1.0, 1.0);
  return std::acos(c) * 180.0 / std::numbers::pi;
}

bool Differ(const SpontaneousTensor& t, std::size_t j) { return t.same_as[j] != t.same_as[0]; }

std::string PairSymmetry(const Descent& d, const MagneticSet& keep, const MagneticSet& exchange) {
  const MagneticSet all{keep.unprimed | exchange.unprimed, keep.primed | exchange.primed};
  if (d.magnetic) return MagneticOrientedText(d.table, all);
  const OperationSet ops = all.unprimed;
  const PointGroup j = ops == d.table.All() ? d.table.group : SubgroupOf(d.table, ops);
  const std::vector<std::size_t> members = SetMembers(ops);
  std::string text = PrimedOrientedText(
      j, OrientPointGroup(j), [&](std::size_t i) { return (exchange.unprimed & Bit(members[i])) != 0; }, false);
  std::replace(text.begin(), text.end(), '\'', '*');
  return text;
}

std::string IntersectionText(const Descent& d, const MagneticSet& keep) {
  if (d.magnetic) return MagneticOrientedText(d.table, keep);
  return keep.unprimed == d.table.All() ? OrientPointGroup(d.table.group).text
                                        : OrientPointGroup(SubgroupOf(d.table, keep.unprimed)).text;
}

void AddDistinct(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

DomainPairsReport Pairs(Descent& d, const std::vector<TensorType>& types) {
  d.Index();
  const std::size_t n = d.states.size();
  const std::vector<MagneticElement> elements = d.Elements();
  const SpontaneousTensor p = d.solve(PolarizationType()), u = d.solve(StrainType());
  std::optional<SpontaneousTensor> m;
  if (d.magnetic) m = d.solve(MagnetizationType());
  std::vector<SpontaneousTensor> told{p, u};
  if (m) told.insert(told.begin(), *m);
  for (const TensorType& t : types)
    if (t.name != p.state.type.name && t.name != u.state.type.name && (!m || t.name != m->state.type.name))
      told.push_back(d.solve(t));
  std::vector<SpontaneousTensor> secondary;  // solved when a pair needs them
  const std::vector<SecondaryFerroic> kinds = SecondaryFerroics(d.magnetic);

  DomainPairsReport report;
  report.pairs = n * (n - 1) / 2;
  report.strain_names = FreeNames(u);
  report.hexagonal = d.table.group.hexagonal;
  std::vector<bool> placed(n, false);
  bool primary = false;
  for (std::size_t j = 1; j < n; ++j) {
    if (placed[j]) continue;
    DomainPairClass c;
    c.state = j + 1;
    std::set<std::pair<std::size_t, std::size_t>> orbit;
    MagneticSet keep, exchange;
    for (const MagneticElement& e : elements) {
      const std::size_t a = d.Act(e, 0), b = d.Act(e, j);
      orbit.insert(std::minmax(a, b));
      if (a == 0) placed[b] = true;
      if (b == 0) placed[a] = true;
      MagneticSet* into = a == 0 && b == j ? &keep : a == j && b == 0 ? &exchange : nullptr;
      if (into) (e.time_reversal ? into->primed : into->unprimed) |= Bit(e.operation);
    }
    c.pairs = orbit.size();
    c.transposable = exchange.unprimed != 0 || exchange.primed != 0;
    c.symmetry = PairSymmetry(d, keep, exchange);
    c.intersection = IntersectionText(d, keep);
    const std::vector<MagneticElement>& coset = d.states[j].coset;
    const MagneticElement* law = &coset.front();
    std::vector<Matrix3i> matrices;
    for (const MagneticElement& e : coset) {
      c.twinning.push_back(d.Name(e));
      matrices.push_back(d.table.group.operations[e.operation]);
      if (TwinLawRank(d, e) < TwinLawRank(d, *law)) law = &e;
    }
    c.twin_law = d.Name(*law);
    for (const SpontaneousTensor& t : told)
      if (Differ(t, j)) AddDistinct(c.distinct, t.state.type.name);
    c.ferroelectric = Differ(p, j);
    c.ferroelastic = Differ(u, j);
    c.ferromagnetic = m && Differ(*m, j);
    if (!c.ferroelectric && !c.ferroelastic && !c.ferromagnetic) {
      if (secondary.empty())
        for (const SecondaryFerroic& k : kinds) secondary.push_back(d.solve(k.type));
      for (std::size_t k = 0; k < kinds.size(); ++k)
        if (Differ(secondary[k], j)) {
          c.secondary.push_back(kinds[k].ferroic);
          AddDistinct(c.distinct, secondary[k].state.type.name);
          AddDistinct(report.secondary, kinds[k].ferroic);
        }
    } else {
      primary = true;
    }
    if (!p.state.free.empty()) c.polarization_angle = Angle(p, j);
    std::optional<VectorChange> magnetization;
    if (m) {
      if (!m->state.free.empty()) c.magnetization_angle = Angle(*m, j);
      magnetization = VectorChange{VectorDifference(*m, j), FreeNames(*m)};
    }
    c.strain_change = StrainDifference(u, j);
    c.walls = FindDomainWalls(c.strain_change, FreeNames(u), VectorDifference(p, j), FreeNames(p), matrices,
                              d.table.group.hexagonal, magnetization);
    report.classes.push_back(std::move(c));
  }
  if (primary) report.secondary.clear();
  return report;
}

TensorType Susceptibility() {
  TensorType t = GetTensorType("[V2]");
  t.name = "magnetic-susceptibility";
  t.symbol = "chi";
  return t;
}

}  // namespace

std::vector<SecondaryFerroic> SecondaryFerroics(bool magnetic) {
  std::vector<SecondaryFerroic> list{{GetTensorType("permittivity"), "ferrobielectric"},
                                     {GetTensorType("compliance"), "ferrobielastic"},
                                     {GetTensorType("piezoelectric"), "ferroelastoelectric"}};
  if (magnetic) {
    list.insert(list.begin() + 1, {Susceptibility(), "ferrobimagnetic"});
    list.push_back({GetTensorType("piezomagnetic"), "ferromagnetoelastic"});
    list.push_back({GetTensorType("magnetoelectric"), "ferromagnetoelectric"});
  }
  return list;
}

DomainPairsReport MakeDomainPairs(const GroupTable& table, const std::vector<DomainState>& states,
                                  const std::vector<TensorType>& types) {
  Descent d{table, {}, false, [&](const TensorType& t) { return SolveSpontaneousTensor(t, table, states); }, {}};
  for (const DomainState& s : states) {
    MagneticDomainState m;
    for (std::size_t r : s.coset) m.coset.push_back({r, false});
    m.group = {s.group, 0};
    d.states.push_back(std::move(m));
  }
  return Pairs(d, types);
}

DomainPairsReport MakeMagneticDomainPairs(const GroupTable& table, const MagneticSet& g,
                                          const std::vector<MagneticDomainState>& states,
                                          const std::vector<TensorType>& types) {
  Descent d{table, states, true,
            [&](const TensorType& t) { return SolveMagneticSpontaneousTensor(t, table, g, states); }, {}};
  return Pairs(d, types);
}

}  // namespace ombrivax
