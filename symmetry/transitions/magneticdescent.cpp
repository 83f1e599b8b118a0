#include "transitions/magneticdescent.hpp"

#include <algorithm>
#include <tuple>

#include "core/error.hpp"
#include "groups/subgroups.hpp"

namespace ombrivax {

MagneticSet MagneticSetOf(const GroupTable& table, const MagneticPointGroup& group) {
  // The identity and the inversion are the same matrices in either axes.
  const bool other_axes = group.group.hexagonal != table.group.hexagonal && group.group.operations.size() > 2;
  MagneticSet set;
  for (const MagneticOperation& op : MagneticOperations(group)) {
    const std::size_t at = FindOperation(table, op.matrix);
    if (at == table.Order() || other_axes)
      Fail("the magnetic group's operations are not those of the group's axes");
    (op.time_reversal ? set.primed : set.unprimed) |= Bit(at);
  }
  return set;
}

MagneticPointGroup MagneticGroupOf(const GroupTable& table, const MagneticSet& set) {
  const OperationSet all = set.Operations();
  const PointGroup f = all == table.All() ? table.group : SubgroupOf(table, all);
  if (set.primed == 0) return OrdinaryMagneticGroup(f);
  if (set.unprimed == set.primed) return GreyMagneticGroup(f);
  return BlackWhiteMagneticGroup(f, RestrictedTo(set.unprimed, all));
}

MagneticSet ConjugateMagnetic(const GroupTable& table, std::size_t g, const MagneticSet& m) {
  return {Conjugate(table, g, m.unprimed), Conjugate(table, g, m.primed)};
}

std::string MagneticOrientedText(const GroupTable& table, const MagneticSet& m) {
  const OperationSet all = m.Operations();
  const PointGroup f = all == table.All() ? table.group : SubgroupOf(table, all);
  const std::vector<std::size_t> members = SetMembers(all);  // f.operations[i] is members[i]
  const bool grey = m.primed != 0 && m.primed == m.unprimed;
  return PrimedOrientedText(
      f, OrientPointGroup(f), [&](std::size_t i) { return !grey && (m.primed & Bit(members[i])) != 0; }, grey);
}

std::vector<MagneticSubgroupClass> MagneticSubgroupClasses(const GroupTable& table, const MagneticSet& g) {
  const std::vector<SubgroupClass> ordinary = SubgroupClasses(table);
  const MagneticPointGroup group = MagneticGroupOf(table, g);
  struct Entry {
    MagneticSubgroupClass cls;
    std::size_t point_class;  // of the point group, in `ordinary`
  };
  std::vector<Entry> entries;
  std::vector<MagneticSet> seen;
  for (const MagneticPointGroup& sub : MagneticSubgroups(group)) {
    const MagneticSet m = MagneticSetOf(table, sub);
    if (std::find(seen.begin(), seen.end(), m) != seen.end()) continue;
    Entry e;
    for (std::size_t r = 0; r < table.Order(); ++r) {
      const MagneticSet c = ConjugateMagnetic(table, r, m);
      if (std::find(e.cls.conjugates.begin(), e.cls.conjugates.end(), c) == e.cls.conjugates.end())
        e.cls.conjugates.push_back(c);
    }
    seen.insert(seen.end(), e.cls.conjugates.begin(), e.cls.conjugates.end());
    e.point_class = FindSubgroupClass(ordinary, m.Operations());
    // The representative: on the point group that names the class of point
    // groups, the first oriented symbol.
    const OperationSet preferred = ordinary[e.point_class].representative();
    std::size_t best = e.cls.conjugates.size();
    for (std::size_t i = 0; i < e.cls.conjugates.size(); ++i) {
      if (e.cls.conjugates[i].Operations() != preferred) continue;
      const std::string name = MagneticOrientedText(table, e.cls.conjugates[i]);
      if (best == e.cls.conjugates.size() || name < e.cls.name) best = i, e.cls.name = name;
    }
    std::swap(e.cls.conjugates.front(), e.cls.conjugates[best]);
    const MagneticPointGroup* type = MagneticGroupType(MagneticGroupOf(table, e.cls.representative()));
    e.cls.type = type ? type->symbol : "";
    entries.push_back(std::move(e));
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    const auto key = [](const Entry& e) {
      return std::make_tuple(e.point_class, -static_cast<long>(e.cls.representative().Order()), e.cls.name);
    };
    return key(a) < key(b);
  });
  std::vector<MagneticSubgroupClass> classes;
  for (Entry& e : entries) classes.push_back(std::move(e.cls));
  return classes;
}

std::size_t FindMagneticSubgroupClass(const std::vector<MagneticSubgroupClass>& classes, const MagneticSet& m) {
  for (std::size_t i = 0; i < classes.size(); ++i)
    if (std::find(classes[i].conjugates.begin(), classes[i].conjugates.end(), m) != classes[i].conjugates.end())
      return i;
  return classes.size();
}

std::vector<MagneticDomainState> MagneticDomainStates(const GroupTable& table, const MagneticSet& g,
                                                      const MagneticSet& f) {
  if ((f.unprimed & ~g.unprimed) != 0 || (f.primed & ~g.primed) != 0)
    Fail("F is not a magnetic subgroup of G: it has an operation, with or without time reversal, that G has not");
  std::vector<MagneticDomainState> states;
  OperationSet covered[2] = {0, 0};  // without, with time reversal
  std::vector<MagneticElement> order{{table.identity, false}};
  for (int t = 0; t < 2; ++t)
    for (std::size_t r : SetMembers(t ? g.primed : g.unprimed))
      if (r != table.identity || t) order.push_back({r, t == 1});
  for (const MagneticElement& e : order) {
    if (covered[e.time_reversal] & Bit(e.operation)) continue;
    MagneticDomainState state;
    state.coset.push_back(e);
    OperationSet coset[2] = {0, 0};
    for (int u = 0; u < 2; ++u)
      for (std::size_t s : SetMembers(u ? f.primed : f.unprimed))
        coset[e.time_reversal != (u == 1)] |= Bit(table.product[e.operation][s]);
    for (int t = 0; t < 2; ++t) {
      for (std::size_t r : SetMembers(coset[t]))
        if (!(r == e.operation && (t == 1) == e.time_reversal)) state.coset.push_back({r, t == 1});
      covered[t] |= coset[t];
    }
    state.group = ConjugateMagnetic(table, e.operation, f);
    states.push_back(std::move(state));
  }
  return states;
}

}  // namespace ombrivax
