// Magnetic point groups: a point group G whose operations may be combined
// with time reversal (written with a prime: 4', m'). Three kinds, from the
// 32 classes: G itself, the grey group G1' (every operation of G with and
// without time reversal) and the black-and-white groups G(H), whose
// operations outside a subgroup H of index 2 carry time reversal.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "groups/finitegroup.hpp"
#include "groups/pointgroup.hpp"

namespace ombrivax {

enum class MagneticKind {
  kOrdinary,    // no operation carries time reversal
  kGrey,        // each operation with and without it
  kBlackWhite,  // those outside H carry it
};

// "no time reversal", "grey", "black-and-white"
const char* MagneticKindName(MagneticKind kind);

struct MagneticPointGroup {
  // With primes, from the positions of G's symbol ("4'/m'm'm", "-3'm'",
  // "4/mmm1'"); empty when G is in none of the settings of the list.
  std::string symbol;
  PointGroup group;  // G: every operation, time reversal aside
  MagneticKind kind = MagneticKind::kOrdinary;
  // Positions in group.operations of the operations without time reversal:
  // H for a black-and-white group, every operation otherwise.
  OperationSet unprimed = 0;

  // Whether group.operations[i] carries time reversal in a black-and-white
  // group (in a grey group it comes both ways, in an ordinary one never).
  bool Primed(std::size_t i) const { return kind == MagneticKind::kBlackWhite && !(unprimed & Bit(i)); }
  // 2 |G| for a grey group, |G| otherwise.
  std::size_t Order() const { return group.operations.size() * (kind == MagneticKind::kGrey ? 2 : 1); }
};

bool operator==(const MagneticPointGroup& a, const MagneticPointGroup& b);

// One operation of a magnetic group: R and whether time reversal comes with it.
struct MagneticOperation {
  Matrix3i matrix;
  bool time_reversal = false;
};

// Every operation once: those of G in G's order, each with its prime; in a
// grey group those of G first and then each again with time reversal.
std::vector<MagneticOperation> MagneticOperations(const MagneticPointGroup& group);

// The three ways to build a magnetic group from an ordinary one. The symbol
// is set when G is in one of the settings. BlackWhiteMagneticGroup throws
// Error when h is not a subgroup of index 2 of G.
MagneticPointGroup OrdinaryMagneticGroup(const PointGroup& g);
MagneticPointGroup GreyMagneticGroup(const PointGroup& g);
MagneticPointGroup BlackWhiteMagneticGroup(const PointGroup& g, OperationSet h);

// The magnetic group that operations of G, each with or without time
// reversal, generate within G's operations (they need not generate all of
// G). Grey when an operation comes out both with and without time reversal,
// for then every one does. Throws Error when an operation is not one of G.
MagneticPointGroup ClosedMagneticGroup(const PointGroup& g, const std::vector<MagneticOperation>& generators);

// H as a point group of its own: the operations without time reversal (G
// itself for an ordinary or a grey group).
PointGroup UnprimedSubgroup(const MagneticPointGroup& group);

// Closes generator keys into a magnetic group. A key with a trailing prime
// ("[001]=>4+'") is that operation with time reversal, and "1'" is time
// reversal itself; the keys are otherwise those of GeneratePointGroup and
// throw the same errors. When an operation comes out both with and without
// time reversal, every operation does: the group is grey.
MagneticPointGroup GenerateMagneticGroup(const std::vector<std::string>& keys);

// Every magnetic group of every setting of PointGroupList, each oriented
// group once (the settings 32, 3m and -3m are 321, 3m1 and -3m1): per
// setting G, then G1', then G(H) for each subgroup H of index 2 in the
// order of Subgroups. 158 groups: 37 settings, 37 grey groups and 84
// black-and-white groups.
const std::vector<MagneticPointGroup>& MagneticGroupSettings();

// The 122 types of magnetic point groups, one group each, in the first
// setting of each of the 32 classes in the list (32, 3m, -3m, -42m, -6m2):
// G, G1', then one G(H) for each class of subgroups H of index 2 under
// FrameAutomorphisms of G (58 in all). Where a type has several
// orientations in that setting, the one the classical tables print is
// taken (4'/mm'm rather than 4'/mmm', 4'22' rather than 4'2'2).
const std::vector<MagneticPointGroup>& MagneticGroupTypes();

// The type of a magnetic group, whatever its orientation: the entry of
// MagneticGroupTypes with as many operations of each kind (OperationSymbol)
// with and without time reversal, and of the same kind of group; nullptr for
// none. These counts tell the 122 types apart. Only the types of the
// group's class are built (once per process), so the pointer is not one
// into MagneticGroupTypes but an equal group.
const MagneticPointGroup* MagneticGroupType(const MagneticPointGroup& group);

// Every magnetic subgroup, in the axes of the group, the group itself
// included: for each subgroup F of G, with the operations of F as they come
// in the group. From a grey group: F, F1' and F(K) for each subgroup K of
// index 2 in F; from a black-and-white group: F with the primes it inherits;
// from an ordinary group: F. Ordered by the order of F and then as Subgroups
// orders them.
std::vector<MagneticPointGroup> MagneticSubgroups(const MagneticPointGroup& group);

// Whether every operation of `sub`, with its time reversal, is one of `group`
// (both in the same axes).
bool IsMagneticSubgroup(const MagneticPointGroup& sub, const MagneticPointGroup& group);

}  // namespace ombrivax
