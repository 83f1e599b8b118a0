#include "groups/subgroups.hpp"

#include <algorithm>
#include <string_view>
#include <tuple>

namespace ombrivax {

namespace {

std::size_t ClassPosition(std::string_view point_class) {
  std::size_t i = 0;
  while (i < std::size(PointGroupList) && point_class != PointGroupList[i].symbol) ++i;
  return i;
}

// 0 for a setting of PointGroupList, 1 for another orientation of
// PointGroupOrientationList (2mm, 112), 2 for none.
int SettingRank(const std::string& symbol) {
  if (symbol.empty()) return 2;
  for (const auto& s : PointGroupList)
    if (symbol == s.symbol) return 0;
  return 1;
}

// Lower is preferred: a standard setting, then another named orientation;
// then, for the orthorhombic classes, the preferred directions as a set (mm2
// with its 2-fold axis along [110] and mirrors normal to [1-10] and [001]
// before one with its axes along [100], [01-1], [011]); then position by
// position, the direction and the symbol.
struct NameKey {
  int setting;
  std::vector<std::size_t> directions;
  std::vector<std::pair<std::size_t, std::string>> positions;
  // Lexicographic, as a defaulted <=> would be (libc++ 13 deletes that one
  // for members that are vectors).
  bool operator<(const NameKey& other) const {
    return std::tie(setting, directions, positions) < std::tie(other.setting, other.directions, other.positions);
  }
};

NameKey KeyOf(const PointGroup& group, const OrientedSymbol& name) {
  NameKey key{SettingRank(group.symbol), {}, {}};
  for (const SymbolPosition& p : name.positions)
    key.positions.emplace_back(DirectionPreference(p.direction, group.hexagonal), p.symbol);
  const std::string_view cls = name.point_class;
  if (cls == "222" || cls == "mm2" || cls == "mmm") {
    for (const auto& p : key.positions) key.directions.push_back(p.first);
    std::sort(key.directions.begin(), key.directions.end());
  }
  return key;
}

}  // namespace

std::vector<SubgroupClass> SubgroupClasses(const GroupTable& table) {
  const std::vector<OperationSet> all = Subgroups(table);
  std::vector<SubgroupClass> classes;
  std::vector<OperationSet> seen;
  for (OperationSet h : all) {
    if (std::find(seen.begin(), seen.end(), h) != seen.end()) continue;
    std::vector<OperationSet> conjugates;
    for (std::size_t g = 0; g < table.Order(); ++g) {
      const OperationSet c = Conjugate(table, g, h);
      if (std::find(conjugates.begin(), conjugates.end(), c) == conjugates.end()) conjugates.push_back(c);
    }
    seen.insert(seen.end(), conjugates.begin(), conjugates.end());
    // The representative: the preferred name among the conjugates.
    SubgroupClass best;
    NameKey best_key;
    for (OperationSet c : conjugates) {
      PointGroup group = SubgroupOf(table, c);
      OrientedSymbol name = OrientPointGroup(group);
      NameKey key = KeyOf(group, name);
      if (best.conjugates.empty() || key < best_key) {
        best.conjugates = {c};
        best.group = std::move(group);
        best.name = std::move(name);
        best_key = std::move(key);
      }
    }
    for (OperationSet c : conjugates)
      if (c != best.representative()) best.conjugates.push_back(c);
    classes.push_back(std::move(best));
  }
  std::sort(classes.begin(), classes.end(), [&](const SubgroupClass& a, const SubgroupClass& b) {
    const auto key = [](const SubgroupClass& c) {
      return std::make_tuple(-static_cast<long>(c.Order()), ClassPosition(c.name.point_class),
                             KeyOf(c.group, c.name), c.representative());
    };
    return key(a) < key(b);
  });

  // The lattice: K is maximal in H when no subgroup lies strictly between.
  for (SubgroupClass& c : classes) {
    const OperationSet h = c.representative();
    std::vector<OperationSet> below;
    for (OperationSet k : all)
      if (k != h && (k & ~h) == 0) below.push_back(k);
    for (OperationSet k : below) {
      const bool maximal = std::none_of(below.begin(), below.end(), [&](OperationSet l) {
        return l != k && (k & ~l) == 0;
      });
      if (!maximal) continue;
      const std::size_t at = FindSubgroupClass(classes, k);
      const auto entry = std::find_if(c.maximal.begin(), c.maximal.end(),
                                      [&](const MaximalSubgroups& m) { return m.subgroup_class == at; });
      if (entry == c.maximal.end()) c.maximal.push_back({at, 1});
      else ++entry->count;
    }
    std::sort(c.maximal.begin(), c.maximal.end(),
              [](const MaximalSubgroups& a, const MaximalSubgroups& b) { return a.subgroup_class < b.subgroup_class; });
  }
  return classes;
}

std::size_t FindSubgroupClass(const std::vector<SubgroupClass>& classes, OperationSet h) {
  for (std::size_t i = 0; i < classes.size(); ++i)
    if (std::find(classes[i].conjugates.begin(), classes[i].conjugates.end(), h) != classes[i].conjugates.end())
      return i;
  return classes.size();
}

}  // namespace ombrivax
