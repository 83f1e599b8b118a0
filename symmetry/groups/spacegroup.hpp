// Space groups by symbol or number, reduced to the rotation parts that make
// their point group. The space-group database is spglib's (Debian's
// libsymspg-dev); a build configured with OMBRIVAX_SPACE_GROUPS=OFF (the
// Windows build) has none, knows no space group and says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "groups/operation.hpp"

namespace ombrivax {

struct SpaceGroup {
  int number = 0;      // 1 to 230
  int hall_number = 0;  // the database's setting, 1 to 530
  std::string symbol;  // the short symbol of the standard setting, "P6_3mc"
  // The full symbol of the setting named when that is not the standard one
  // ("P 1 1 2_1/b", unique axis c), else empty.
  std::string setting;
  // Trigonal and hexagonal groups: hexagonal axes, the rhombohedral ones in
  // their hexagonal (obverse) cell; the others: the axes of their cell.
  bool hexagonal = false;
  std::vector<Matrix3i> rotations;  // each once, in the basis of the cell
};

// The hexagonal crystal family, the trigonal and hexagonal groups 143 to 194:
// their operations are written in hexagonal axes.
constexpr bool IsHexagonalFamily(int number) { return number >= 143 && number <= 194; }

// False in a build without the space-group database.
bool SpaceGroupsAvailable();

// By number (1 to 230: the standard setting, rhombohedral groups in hexagonal
// axes) or by a symbol of a setting the database knows: Hermann-Mauguin,
// short or full, with screw axes as 6_3 or 63 and spaces anywhere (P6_3mc,
// "P 63 m c", "P 1 1 2_1/b", Fm-3m), or Schoenflies with the number after ^
// (C6v^4). ASCII text; nullopt when it names none (always, without the
// database).
std::optional<SpaceGroup> FindSpaceGroup(std::string_view text);

// The setting the database numbers `hall_number` (1 to 530, as spglib's
// datasets name the setting they find); nullopt for another number, for the
// rhombohedral axes of an R group (SpaceGroup's axes are hexagonal) and
// always without the database.
std::optional<SpaceGroup> SpaceGroupOfHallNumber(int hall_number);

// The short symbols of the standard settings, numbers 1 to 230 ("P6_3mc");
// none without the database.
std::vector<std::string> SpaceGroupSymbols();

}  // namespace ombrivax
