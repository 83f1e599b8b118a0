#include "groups/finitegroup.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <set>

#include "core/error.hpp"

namespace ombrivax {

namespace {

// Cartesian matrices of the holohedry of the axes: m-3m in cubic axes, 6/mmm
// in hexagonal axes.
std::vector<QuadraticMatrix3> Holohedry(bool hexagonal) {
  const PointGroup holohedry = GeneratePointGroup(GetPointGroup(hexagonal ? "6/mmm" : "m-3m"));
  std::vector<QuadraticMatrix3> list;
  for (const Matrix3i& m : holohedry.operations) list.push_back(CartesianMatrix(m, hexagonal));
  return list;
}

}  // namespace

std::size_t SetSize(OperationSet s) { return static_cast<std::size_t>(std::popcount(s)); }

std::vector<std::size_t> SetMembers(OperationSet s) {
  std::vector<std::size_t> members;
  for (; s != 0; s &= s - 1) members.push_back(static_cast<std::size_t>(std::countr_zero(s)));
  return members;
}

GroupTable MakeGroupTable(const PointGroup& group) {
  GroupTable table;
  table.group = group;
  const std::size_t n = group.operations.size();
  table.product.assign(n, std::vector<std::size_t>(n));
  table.inverse.assign(n, n);
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = 0; b < n; ++b) {
      const std::size_t p = FindOperation(table, group.operations[a] * group.operations[b]);
      if (p == n) Fail("the operations do not form a group: a product is none of them");
      table.product[a][b] = p;
      if (group.operations[p] == IdentityMatrix()) table.inverse[a] = b;
    }
  table.identity = FindOperation(table, IdentityMatrix());
  return table;
}

std::size_t FindOperation(const GroupTable& table, const Matrix3i& m) {
  const auto& ops = table.group.operations;
  return static_cast<std::size_t>(std::find(ops.begin(), ops.end(), m) - ops.begin());
}

OperationSet Closure(const GroupTable& table, OperationSet generators) {
  // In a finite group a set holding the identity and closed under right
  // multiplication by the generators is the subgroup they generate. Each
  // generator not yet reached is added, and the elements are multiplied
  // again by every generator taken so far: a few passes over the subgroup.
  std::array<std::size_t, 64> members{}, used{};
  std::size_t size = 1, taken = 0;
  members[0] = table.identity;
  OperationSet set = Bit(table.identity);
  for (OperationSet rest = generators; rest != 0; rest &= rest - 1) {
    const auto g = static_cast<std::size_t>(std::countr_zero(rest));
    if (set & Bit(g)) continue;
    used[taken++] = g;
    for (std::size_t q = 0; q < size; ++q)
      for (std::size_t k = 0; k < taken; ++k) {
        const std::size_t p = table.product[members[q]][used[k]];
        if (set & Bit(p)) continue;
        set |= Bit(p);
        members[size++] = p;
      }
  }
  return set;
}

OperationSet Conjugate(const GroupTable& table, std::size_t g, OperationSet h) {
  OperationSet image = 0;
  for (std::size_t r : SetMembers(h)) image |= Bit(table.product[table.product[g][r]][table.inverse[g]]);
  return image;
}

std::vector<std::vector<std::size_t>> ConjugacyClasses(const GroupTable& table) {
  std::vector<std::vector<std::size_t>> classes;
  OperationSet seen = 0;
  for (std::size_t r = 0; r < table.Order(); ++r) {
    if (seen & Bit(r)) continue;
    OperationSet cls = 0;
    for (std::size_t g = 0; g < table.Order(); ++g) cls |= Conjugate(table, g, Bit(r));
    seen |= cls;
    classes.push_back(SetMembers(cls));
  }
  return classes;
}

std::vector<OperationSet> Subgroups(const GroupTable& table) {
  // Every subgroup is the join of cyclic ones: start from the cyclic
  // subgroups and join each subgroup found with each cyclic one until
  // nothing new appears.
  std::set<OperationSet> cyclic;
  for (std::size_t r = 0; r < table.Order(); ++r) cyclic.insert(Closure(table, Bit(r)));
  std::set<OperationSet> all(cyclic.begin(), cyclic.end());
  std::vector<OperationSet> pending(all.begin(), all.end());
  while (!pending.empty()) {
    const OperationSet h = pending.back();
    pending.pop_back();
    for (OperationSet c : cyclic) {
      if ((c & ~h) == 0) continue;
      const OperationSet joined = Closure(table, h | c);
      if (all.insert(joined).second) pending.push_back(joined);
    }
  }
  std::vector<OperationSet> list(all.begin(), all.end());
  std::sort(list.begin(), list.end(), [](OperationSet a, OperationSet b) {
    return SetSize(a) != SetSize(b) ? SetSize(a) < SetSize(b) : a < b;
  });
  return list;
}

PointGroup SubgroupOf(const GroupTable& table, OperationSet h) {
  PointGroup sub;
  sub.hexagonal = table.group.hexagonal;
  OperationSet generated = Bit(table.identity), generators = 0;
  for (std::size_t r : SetMembers(h)) {
    sub.operations.push_back(table.group.operations[r]);
    if (generated & Bit(r)) continue;
    generators |= Bit(r);
    generated = Closure(table, generators);
    sub.generators.push_back(table.group.operations[r]);
  }
  if (generated != h) Fail("the operations are no subgroup: they do not close among themselves");
  sub.symbol = SettingSymbol(sub);
  return sub;
}

OperationSet RestrictedTo(OperationSet s, OperationSet h) {
  OperationSet restricted = 0;
  std::size_t j = 0;
  for (std::size_t r : SetMembers(h)) {
    if (s & Bit(r)) restricted |= Bit(j);
    ++j;
  }
  return restricted;
}

bool IsNormal(const GroupTable& table, OperationSet h) {
  for (std::size_t g = 0; g < table.Order(); ++g)
    if (Conjugate(table, g, h) != h) return false;
  return true;
}

std::vector<Automorphism> FrameAutomorphisms(const GroupTable& table) {
  const PointGroup& group = table.group;
  const std::size_t n = table.Order();
  std::vector<QuadraticMatrix3> cartesian;
  for (const Matrix3i& m : group.operations) cartesian.push_back(CartesianMatrix(m, group.hexagonal));

  // The candidates n, as pairs (n, n^-1); all are orthogonal, so n^-1 = n^T.
  std::vector<QuadraticMatrix3> candidates = Holohedry(group.hexagonal);
  const Quadratic half(Rational(1, 2)), root_half(0, Rational(1, 2));
  if (group.hexagonal) {
    const QuadraticMatrix3 turn30 = {{{root_half, -half, 0}, {half, root_half, 0}, {0, 0, 1}}};
    const std::size_t count = candidates.size();
    for (std::size_t i = 0; i < count; ++i) candidates.push_back(Product(candidates[i], turn30));
  }
  const bool keeps_z = std::all_of(group.operations.begin(), group.operations.end(), [](const Matrix3i& m) {
    return m[0][2] == 0 && m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0;
  });

  std::set<Automorphism> seen;
  std::vector<Automorphism> list;
  const auto consider = [&](const auto& conjugate) {
    Automorphism image(n);
    for (std::size_t r = 0; r < n; ++r) {
      const QuadraticMatrix3 c = conjugate(cartesian[r]);
      const auto at = std::find(cartesian.begin(), cartesian.end(), c);
      if (at == cartesian.end()) return;
      image[r] = static_cast<std::size_t>(at - cartesian.begin());
    }
    if (seen.insert(image).second) list.push_back(std::move(image));
  };
  for (const QuadraticMatrix3& c : candidates) {
    const QuadraticMatrix3 ct = Transposed(c);
    consider([&](const QuadraticMatrix3& r) { return Product(c, Product(r, ct)); });
    if (!group.hexagonal && keeps_z) {
      // The turn of 45 degrees about z is sqrt(2)/2 times an integer matrix
      // in the xy block; on a matrix that keeps the z axis, conjugation by it
      // equals conjugation by t = [[1,-1,0],[1,1,0],[0,0,1]], whose inverse
      // is [[1,1,0],[-1,1,0],[0,0,2]] / 2.
      const QuadraticMatrix3 t = {{{1, -1, 0}, {1, 1, 0}, {0, 0, 1}}};
      const QuadraticMatrix3 t_inverse = {{{half, half, 0}, {-half, half, 0}, {0, 0, 1}}};
      consider([&](const QuadraticMatrix3& r) { return Product(c, Product(Product(t, Product(r, t_inverse)), ct)); });
    }
  }
  // The identity first.
  const auto identity = std::find_if(list.begin(), list.end(), [](const Automorphism& a) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != i) return false;
    return true;
  });
  std::rotate(list.begin(), identity, identity + 1);
  return list;
}

OperationSet Apply(const Automorphism& a, OperationSet s) {
  OperationSet image = 0;
  for (std::size_t r : SetMembers(s)) image |= Bit(a[r]);
  return image;
}

}  // namespace ombrivax
