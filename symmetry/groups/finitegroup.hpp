// A point group as an abstract group: its multiplication table, the classes
// of conjugate operations, every subgroup, and the automorphisms that the
// rotations and reflections of space mapping the group onto itself induce.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "groups/pointgroup.hpp"

namespace ombrivax {

// A set of operations of one group: bit i stands for operations[i]. A
// crystallographic point group has at most 48 operations.
using OperationSet = std::uint64_t;

inline constexpr OperationSet Bit(std::size_t i) { return OperationSet{1} << i; }
std::size_t SetSize(OperationSet s);
// The positions in the set, in increasing order.
std::vector<std::size_t> SetMembers(OperationSet s);

struct GroupTable {
  PointGroup group;
  std::vector<std::vector<std::size_t>> product;  // operations[a] * operations[b] is operations[product[a][b]]
  std::vector<std::size_t> inverse;
  std::size_t identity = 0;

  std::size_t Order() const { return inverse.size(); }
  OperationSet All() const { return Bit(Order()) - 1; }
};

GroupTable MakeGroupTable(const PointGroup& group);

// The position of m among the operations; Order() when it is none of them.
std::size_t FindOperation(const GroupTable& table, const Matrix3i& m);

// The smallest subgroup holding the set.
OperationSet Closure(const GroupTable& table, OperationSet generators);

// g H g^-1.
OperationSet Conjugate(const GroupTable& table, std::size_t g, OperationSet h);

// The classes of conjugate operations, each in increasing order, the classes
// ordered by their first operation (so the identity's class comes first).
std::vector<std::vector<std::size_t>> ConjugacyClasses(const GroupTable& table);

// Every subgroup, the trivial one and the group itself included, ordered by
// order and then by the set.
std::vector<OperationSet> Subgroups(const GroupTable& table);

// The subgroup h as a point group of its own, in the same axes: its
// operations in the order they have in the group, a few of them as
// generators, and the symbol of its setting (SettingSymbol) when it has one.
PointGroup SubgroupOf(const GroupTable& table, OperationSet h);

// The positions within h of the operations of s that are in h: bit j stands
// for the j-th member of h. With SubgroupOf, a set of the group's operations
// as a set of the subgroup's.
OperationSet RestrictedTo(OperationSet s, OperationSet h);

// Whether h (a subgroup) is normal in the group.
bool IsNormal(const GroupTable& table, OperationSet h);

// A permutation of the group's operations: operation i goes to image[i].
using Automorphism = std::vector<std::size_t>;

// The automorphisms induced by conjugation, r -> n r n^-1, with the
// rotations and reflections n of space that map the group onto itself (its
// normalizer in O(3)), each distinct one once, the identity first. The
// candidates n are the operations of the holohedry of the group's axes
// (m-3m, 6/mmm) and, where they can map the group onto itself, the same
// followed by a turn of 45 degrees about z (cubic axes, when every operation
// keeps the z axis) or of 30 degrees about z (hexagonal axes). Every other
// orthogonal map that normalizes a crystallographic point group induces one
// of these automorphisms or acts on it trivially: the normalizers of the
// point groups in O(3) are listed in International Tables Vol. A, table 15.2.1.
std::vector<Automorphism> FrameAutomorphisms(const GroupTable& table);

// The image of a set under an automorphism.
OperationSet Apply(const Automorphism& a, OperationSet s);

}  // namespace ombrivax
