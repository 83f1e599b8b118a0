#include "magnetic/magneticgroup.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

#include "core/error.hpp"
#include "magnetic/magneticsymbol.hpp"

namespace ombrivax {

namespace {

MagneticPointGroup Make(const PointGroup& g, MagneticKind kind, OperationSet unprimed) {
  MagneticPointGroup m;
  m.group = g;
  m.kind = kind;
  m.unprimed = unprimed;
  m.symbol = MagneticSymbol(g, kind, unprimed);
  return m;
}

OperationSet AllOf(const PointGroup& g) { return Bit(g.operations.size()) - 1; }

// Where a type has several orientations in the first setting of its class,
// the one that the classical tables print (International Tables Vol. D,
// section 1.5; Litvin, Magnetic Group Tables). The others are the same
// types turned: 4'/mmm' is 4'/mm'm turned by 45 degrees about z, mm'm is
// m'mm with x and y exchanged.
const char* const kClassicalOrientations[] = {
    "2'2'2",  "m'm2'",  "m'mm",     "m'm'm",     "4'22'",     "4'm'm",
    "6'22'",  "6'mm'",  "4'/mm'm",  "4'/m'm'm",  "6'/mmm'",   "6'/m'mm'",
};

bool IsClassicalOrientation(const std::string& symbol) {
  return std::any_of(std::begin(kClassicalOrientations), std::end(kClassicalOrientations),
                     [&](const char* s) { return symbol == s; });
}

// What conjugation by any rotation or reflection keeps: how many operations
// of each kind come with and without time reversal, and the kind of group.
using Signature = std::pair<MagneticKind, std::map<std::pair<std::string, bool>, int>>;

Signature SignatureOf(const MagneticPointGroup& group) {
  Signature s{group.kind, {}};
  for (const MagneticOperation& op : MagneticOperations(group)) ++s.second[{OperationSymbol(op.matrix), op.time_reversal}];
  return s;
}

}  // namespace

const char* MagneticKindName(MagneticKind kind) {
  switch (kind) {
    case MagneticKind::kOrdinary: return "no time reversal";
    case MagneticKind::kGrey: return "grey";
    case MagneticKind::kBlackWhite: return "black-and-white";
  }
  return "";
}

bool operator==(const MagneticPointGroup& a, const MagneticPointGroup& b) {
  return a.kind == b.kind && a.unprimed == b.unprimed && a.group.hexagonal == b.group.hexagonal &&
         a.group.operations == b.group.operations;
}

std::vector<MagneticOperation> MagneticOperations(const MagneticPointGroup& group) {
  std::vector<MagneticOperation> ops;
  const auto& g = group.group.operations;
  for (std::size_t i = 0; i < g.size(); ++i) ops.push_back({g[i], group.Primed(i)});
  if (group.kind == MagneticKind::kGrey)
    for (const Matrix3i& m : g) ops.push_back({m, true});
  return ops;
}

MagneticPointGroup OrdinaryMagneticGroup(const PointGroup& g) { return Make(g, MagneticKind::kOrdinary, AllOf(g)); }

MagneticPointGroup GreyMagneticGroup(const PointGroup& g) { return Make(g, MagneticKind::kGrey, AllOf(g)); }

MagneticPointGroup BlackWhiteMagneticGroup(const PointGroup& g, OperationSet h) {
  const GroupTable table = MakeGroupTable(g);
  if ((h & ~table.All()) != 0 || Closure(table, h) != h || 2 * SetSize(h) != table.Order())
    Fail("the operations without time reversal of a black-and-white group form a subgroup of half its order");
  return Make(g, MagneticKind::kBlackWhite, h);
}

MagneticPointGroup ClosedMagneticGroup(const PointGroup& g, const std::vector<MagneticOperation>& generators) {
  const GroupTable table = MakeGroupTable(g);
  // Label every operation reached from the identity by the generators with
  // the time reversal it comes with; a second, different label makes the
  // group grey. A consistent labelling is a homomorphism onto {1, 1'}.
  std::vector<std::pair<std::size_t, bool>> gens;
  OperationSet span = 0;
  for (const MagneticOperation& op : generators) {
    const std::size_t at = FindOperation(table, op.matrix);
    if (at == table.Order()) Fail("an operation of the magnetic group is not one of its point group");
    gens.emplace_back(at, op.time_reversal);
    span |= Bit(at);
  }
  span = Closure(table, span);
  std::vector<int> label(table.Order(), -1);
  label[table.identity] = 0;
  std::vector<std::size_t> queue{table.identity};
  bool grey = false;
  for (std::size_t q = 0; q < queue.size() && !grey; ++q)
    for (const auto& [at, time_reversal] : gens) {
      const std::size_t next = table.product[at][queue[q]];
      const int l = label[queue[q]] ^ static_cast<int>(time_reversal);
      if (label[next] == -1) {
        label[next] = l;
        queue.push_back(next);
      } else if (label[next] != l) {
        grey = true;
        break;
      }
    }
  const PointGroup f = span == table.All() ? g : SubgroupOf(table, span);
  if (grey) return GreyMagneticGroup(f);
  OperationSet unprimed = 0;
  for (std::size_t r : SetMembers(span))
    if (label[r] == 0) unprimed |= Bit(r);
  unprimed = RestrictedTo(unprimed, span);
  if (unprimed == AllOf(f)) return OrdinaryMagneticGroup(f);
  return Make(f, MagneticKind::kBlackWhite, unprimed);
}

PointGroup UnprimedSubgroup(const MagneticPointGroup& group) {
  if (group.kind != MagneticKind::kBlackWhite) return group.group;
  return SubgroupOf(MakeGroupTable(group.group), group.unprimed);
}

MagneticPointGroup GenerateMagneticGroup(const std::vector<std::string>& keys) {
  std::vector<std::string> plain;
  std::vector<bool> primes;
  bool time_reversal = false;
  for (const std::string& key : keys) {
    if (key == "1'") {
      time_reversal = true;
      continue;
    }
    const bool primed = key.size() > 1 && key.back() == '\'';
    plain.push_back(primed ? key.substr(0, key.size() - 1) : key);
    primes.push_back(primed);
  }
  const PointGroup g = GeneratePointGroup(plain);
  std::vector<MagneticOperation> generators;
  for (std::size_t i = 0; i < g.generators.size(); ++i) generators.push_back({g.generators[i], primes[i]});
  if (time_reversal) generators.push_back({IdentityMatrix(), true});
  return ClosedMagneticGroup(g, generators);
}

const std::vector<MagneticPointGroup>& MagneticGroupSettings() {
  static const std::vector<MagneticPointGroup> list = [] {
    std::vector<MagneticPointGroup> groups;
    for (const auto& s : PointGroupList) {
      const PointGroup g = GeneratePointGroup(s);
      if (SettingSymbol(g) != s.symbol) continue;  // 32, 3m, -3m: the settings 321, 3m1, -3m1
      groups.push_back(OrdinaryMagneticGroup(g));
      groups.push_back(GreyMagneticGroup(g));
      const GroupTable table = MakeGroupTable(g);
      for (OperationSet h : Subgroups(table))
        if (2 * SetSize(h) == table.Order()) groups.push_back(Make(g, MagneticKind::kBlackWhite, h));
    }
    return groups;
  }();
  return list;
}

namespace {

// The types of one class: G, G1', then one G(H) per class of subgroups H of
// index 2 under the frame automorphisms, each with its signature.
struct ClassTypes {
  std::vector<MagneticPointGroup> types;
  std::vector<Signature> signatures;
};

ClassTypes MakeClassTypes(const PointGroupSymbol& s) {
  ClassTypes c;
  const PointGroup g = GeneratePointGroup(s);
  c.types.push_back(OrdinaryMagneticGroup(g));
  c.types.push_back(GreyMagneticGroup(g));
  const GroupTable table = MakeGroupTable(g);
  const std::vector<Automorphism> frame = FrameAutomorphisms(table);
  std::set<OperationSet> seen;
  for (OperationSet h : Subgroups(table)) {
    if (2 * SetSize(h) != table.Order() || seen.count(h)) continue;
    std::vector<MagneticPointGroup> orbit;
    for (const Automorphism& a : frame) {
      const OperationSet image = Apply(a, h);
      if (seen.insert(image).second) orbit.push_back(Make(g, MagneticKind::kBlackWhite, image));
    }
    std::stable_sort(orbit.begin(), orbit.end(), [](const MagneticPointGroup& a, const MagneticPointGroup& b) {
      return IsClassicalOrientation(a.symbol) > IsClassicalOrientation(b.symbol);
    });
    c.types.push_back(orbit.front());
  }
  for (const MagneticPointGroup& t : c.types) c.signatures.push_back(SignatureOf(t));
  return c;
}

constexpr std::size_t kListSize = std::size(PointGroupList);

// The types of the class whose first setting is PointGroupList[at], built
// once per process on first use: a magnetic group's type needs only its own
// class (all 122 built together were most of a magnetic stereogram's run).
// Empty for an entry that is not the first setting of its class.
const ClassTypes& TypesOfListEntry(std::size_t at) {
  static std::array<std::once_flag, kListSize> once;
  static std::array<ClassTypes, kListSize> built;
  std::call_once(once[at], [at] {
    const PointGroupSymbol& s = PointGroupList[at];
    if (PointGroupClass(GeneratePointGroup(s)) == std::string_view(s.symbol)) built[at] = MakeClassTypes(s);
  });
  return built[at];
}

}  // namespace

const std::vector<MagneticPointGroup>& MagneticGroupTypes() {
  static const std::vector<MagneticPointGroup> list = [] {
    std::vector<MagneticPointGroup> types;
    for (std::size_t at = 0; at < kListSize; ++at) {
      const ClassTypes& c = TypesOfListEntry(at);
      types.insert(types.end(), c.types.begin(), c.types.end());
    }
    return types;
  }();
  return list;
}

const MagneticPointGroup* MagneticGroupType(const MagneticPointGroup& group) {
  const std::string_view cls = PointGroupClass(group.group);
  for (std::size_t at = 0; at < kListSize; ++at) {
    if (cls != PointGroupList[at].symbol) continue;
    const ClassTypes& c = TypesOfListEntry(at);
    const Signature s = SignatureOf(group);
    for (std::size_t i = 0; i < c.types.size(); ++i)
      if (c.signatures[i] == s) return &c.types[i];
    return nullptr;
  }
  return nullptr;
}

std::vector<MagneticPointGroup> MagneticSubgroups(const MagneticPointGroup& group) {
  const GroupTable table = MakeGroupTable(group.group);
  const std::vector<OperationSet> subgroups = Subgroups(table);
  std::vector<MagneticPointGroup> list;
  for (OperationSet f : subgroups) {
    const PointGroup sub = SubgroupOf(table, f);
    switch (group.kind) {
      case MagneticKind::kOrdinary:
        list.push_back(OrdinaryMagneticGroup(sub));
        break;
      case MagneticKind::kBlackWhite: {
        const OperationSet k = f & group.unprimed;
        list.push_back(k == f ? OrdinaryMagneticGroup(sub) : Make(sub, MagneticKind::kBlackWhite, RestrictedTo(k, f)));
        break;
      }
      case MagneticKind::kGrey:
        list.push_back(OrdinaryMagneticGroup(sub));
        list.push_back(GreyMagneticGroup(sub));
        for (OperationSet k : subgroups)
          if ((k & ~f) == 0 && 2 * SetSize(k) == SetSize(f))
            list.push_back(Make(sub, MagneticKind::kBlackWhite, RestrictedTo(k, f)));
        break;
    }
  }
  return list;
}

bool IsMagneticSubgroup(const MagneticPointGroup& sub, const MagneticPointGroup& group) {
  const auto plus_minus_identity = [](const Matrix3i& m) {
    return std::abs(m[0][0]) == 1 && m[0][0] == m[1][1] && m[1][1] == m[2][2] && m[0][1] == 0 && m[0][2] == 0 &&
           m[1][0] == 0 && m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0;
  };
  // Matrices of the two axes mean the same operation only for 1 and -1.
  if (sub.group.hexagonal != group.group.hexagonal &&
      !std::all_of(sub.group.operations.begin(), sub.group.operations.end(), plus_minus_identity))
    return false;
  const std::vector<MagneticOperation> ops = MagneticOperations(group);
  for (const MagneticOperation& op : MagneticOperations(sub))
    if (std::none_of(ops.begin(), ops.end(), [&](const MagneticOperation& o) {
          return o.matrix == op.matrix && o.time_reversal == op.time_reversal;
        }))
      return false;
  return true;
}

}  // namespace ombrivax
