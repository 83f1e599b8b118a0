// Magnetic descents: a magnetic point group (a grey group G1', say) to a
// magnetic subgroup, with its domain states. Time reversal commutes with
// every operation, so conjugation by (g, time reversal or not) is
// conjugation by g, primes carried along.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "groups/finitegroup.hpp"
#include "magnetic/magneticgroup.hpp"
#include "groups/orientation.hpp"

namespace ombrivax {

// A magnetic group as sets of the operations of a table: those that come
// without time reversal and those that come with it (both hold every
// operation of a grey group).
struct MagneticSet {
  OperationSet unprimed = 0;
  OperationSet primed = 0;

  OperationSet Operations() const { return unprimed | primed; }
  std::size_t Order() const { return SetSize(unprimed) + SetSize(primed); }
  friend bool operator==(const MagneticSet&, const MagneticSet&) = default;
};

// The magnetic group in the table's axes; throws Error when one of its
// operations is not the table's.
MagneticSet MagneticSetOf(const GroupTable& table, const MagneticPointGroup& group);
// And back: the magnetic group of the set, its symbol when G's setting has one.
MagneticPointGroup MagneticGroupOf(const GroupTable& table, const MagneticSet& set);

// g M g^-1.
MagneticSet ConjugateMagnetic(const GroupTable& table, std::size_t g, const MagneticSet& m);

// The oriented symbol of the set, primes on the parts with time reversal
// (PrimedOrientedText).
std::string MagneticOrientedText(const GroupTable& table, const MagneticSet& m);

// The magnetic subgroups of g (the group itself included) in classes of
// subgroups conjugate under g, ordered as SubgroupClasses orders their
// point groups (by decreasing order of the point group, the order of
// PointGroupList, the orientation), then by decreasing order and by name;
// each class shown by the member whose point group is the representative of
// its class of point groups and whose oriented symbol comes first.
struct MagneticSubgroupClass {
  std::vector<MagneticSet> conjugates;  // the representative first
  std::string name;                     // MagneticOrientedText of the representative
  std::string type;                     // the symbol of its type (MagneticGroupType)

  const MagneticSet& representative() const { return conjugates.front(); }
};

std::vector<MagneticSubgroupClass> MagneticSubgroupClasses(const GroupTable& table, const MagneticSet& g);

// The position in `classes` of the class holding m; classes.size() when none does.
std::size_t FindMagneticSubgroupClass(const std::vector<MagneticSubgroupClass>& classes, const MagneticSet& m);

// One operation of a magnetic group: a position in the table's operations
// and whether it comes with time reversal.
struct MagneticElement {
  std::size_t operation;
  bool time_reversal = false;
};

struct MagneticDomainState {
  // Every element of G that maps domain state 1 onto this one (the left
  // coset), the representative first.
  std::vector<MagneticElement> coset;
  MagneticSet group;  // its symmetry
};

// The n = |G| / |F| domain states of the descent, state 1 being F: the
// elements of G taken in order, those without time reversal first. Throws
// Error when f is not a subgroup of g.
std::vector<MagneticDomainState> MagneticDomainStates(const GroupTable& table, const MagneticSet& g,
                                                      const MagneticSet& f);

}  // namespace ombrivax
