// The symbol of a magnetic point group: the Hermann-Mauguin symbol of G with
// a prime on each part whose operations carry time reversal, written from
// the group and read back into it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "magnetic/magneticgroup.hpp"
#include "groups/pointgroup.hpp"

namespace ombrivax {

// One part of a Hermann-Mauguin symbol: an axis ("4", "-3", "2", "1", "-1")
// or a mirror ("m", or "/m" after an axis), with the operation it names
// along the symmetry direction of its position: the rotation n+ or the
// rotoinversion -n+ about it, or the mirror normal to it.
struct SymbolPart {
  std::string text;
  std::size_t end = 0;                 // the offset in the symbol just past the part
  std::optional<Matrix3i> operation;  // none for "1"
};

// The parts of a symbol of PointGroupList in its axes. The symmetry
// directions of the positions are those of International Tables Vol. A,
// table 2.1.3.1: triclinic none; monoclinic (unique axis b) [010];
// orthorhombic [100] [010] [001]; tetragonal [001] [100] [1-10]; trigonal and
// hexagonal (hexagonal axes) [001] [100] [1-10]; cubic [001] [111] [1-10].
// Every other direction of a position is equivalent to the one named under
// the group, so its operations carry time reversal alike.
std::vector<SymbolPart> SymbolParts(const PointGroupSymbol& symbol);

// The symbol with primes: "4'/m'm'm" for a black-and-white group, G's
// symbol followed by 1' for a grey one ("4/mmm1'", "11'"), G's symbol for an
// ordinary one; empty when G has no symbol. The prime of a part is that of
// the operation it names, which is the prime of every operation along the
// directions of its position.
std::string MagneticSymbol(const PointGroup& g, MagneticKind kind, OperationSet unprimed);

// Whether the text has a prime: ' or the typographic primes ′ and ’ (UTF-8).
bool HasPrime(std::string_view text);

// The operation as International Tables name it (DescribeOperation), a prime
// after its symbol when it comes with time reversal: "4+' [001]", "1'".
std::string MagneticOperationName(const MagneticOperation& op, bool hexagonal);

struct MagneticGroupName {
  MagneticPointGroup group;
  // How the symbol was read when it was a spelling of another: "old symbol
  // m3m'", "understood 6'm'2 as -6'm'2"; else empty.
  std::string understood;
};

// The magnetic group a symbol names: a point-group symbol (FindPointGroup)
// with primes on some of its parts ("4'/m'm'm", "mm'm", "-3'm'", "32'",
// "112'"), or followed by 1' for the grey group ("4/mmm1'", "11'"); without
// primes, the ordinary group. ′ and ’ count as primes, text pasted from
// papers is read as NormalizeGroupText reads it, spaces do not count, and
// the old symbols and lost bars of GroupNameAliasList whose parts stand
// where the symbol's do are taken ("m3m'", "6'm'2"). Throws Error with the
// accepted forms and how to type a prime when the text is none of these,
// and when its primes contradict each other ("4'/m'm'm'": every operation
// would come out with and without time reversal).
MagneticGroupName GetMagneticGroupName(std::string_view symbol);
MagneticPointGroup GetMagneticGroup(std::string_view symbol);

}  // namespace ombrivax
