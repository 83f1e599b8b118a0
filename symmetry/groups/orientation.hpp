// The orientation of a point group in its axes, written as the tables of
// domain structures write it (International Tables Vol. D, chapter 3.4:
// 4_z/m_z m_x m_xy): each position of the Hermann-Mauguin symbol with the
// direction of its axis or of its mirror normal, 4/m[001] m[100] m[110].
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "groups/finitegroup.hpp"
#include "groups/pointgroup.hpp"

namespace ombrivax {

struct SymbolPosition {
  std::string symbol;  // "4/m", "-4", "3", "2", "m": the short symbol's entry
  Row3i direction;     // axis or mirror normal, signed as International Tables sign it
};

struct OrientedSymbol {
  const char* point_class = "";          // PointGroupClass
  std::vector<SymbolPosition> positions;  // empty for 1 and -1
  std::string text;                       // "4/m[001] m[100] m[110]"; "1", "-1"
};

// Positions by crystal family: the unique axis (monoclinic); three
// perpendicular 2-fold axes or mirror normals, the one nearest z last and of
// the other two the one nearest x first (orthorhombic); the main axis, then
// one direction of each class of 2-fold axes or mirror normals perpendicular
// to it (tetragonal, trigonal, hexagonal); a cube axis, a body diagonal and a
// face diagonal (cubic). Where a position stands for several directions
// equivalent under the group, the one named is the first of [001] [100]
// [010] [110] [1-10] [011] [01-1] [101] [-101] [111] [1-1-1] [-11-1] [-1-11]
// (cubic axes) or [001] [100] [010] [110] [1-10] [120] [210] (hexagonal).
OrientedSymbol OrientPointGroup(const PointGroup& group);

// The rank of a direction in the list above (lower is preferred; either sign
// of the direction); the list's length when it is none of them.
std::size_t DirectionPreference(const Row3i& direction, bool hexagonal);

// The operation a part of a position names (kind "4", "-3", "2", "m"): the
// rotation or rotoinversion of that kind about the direction, the mirror
// normal to it; group.operations.size() when the group has none.
std::size_t FindPositionOperation(const PointGroup& group, std::string_view kind, const Row3i& direction);

// The oriented symbol of a magnetic group: a prime on each part whose
// operation carries time reversal, "4'[001] m'[100] m[110]", "4/m'[001]",
// "-1'", and 1' after the symbol of a grey group ("2[010] 1'"). `primed`
// tells of a position in group.operations.
std::string PrimedOrientedText(const PointGroup& group, const OrientedSymbol& name,
                               const std::function<bool(std::size_t)>& primed, bool grey);

// An operation an oriented symbol names, and whether its part has a prime.
struct NamedOperation {
  std::size_t operation;
  bool time_reversal = false;
};

// As OrientedSymbolOperations, with a prime allowed after each part ("4'",
// "m'", "4/m'") and "1'" for time reversal itself.
std::vector<NamedOperation> PrimedOrientedSymbolOperations(const GroupTable& table, std::string_view text);

// The operations of the group that an oriented symbol names, as positions in
// the group's operations: "4/m[001]" names a 4-fold rotation about [001] and
// the mirror normal to it, "m[110]" the mirror, "-3[111]" a rotoinversion;
// the closure of the result is the group the symbol stands for. Spaces between
// positions are optional; a direction may be given with either sign. Throws
// Error naming the form when the text is not an oriented symbol, and naming
// the position when the group has no such operation.
std::vector<std::size_t> OrientedSymbolOperations(const GroupTable& table, std::string_view text);

}  // namespace ombrivax
