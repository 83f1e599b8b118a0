// The Wyckoff positions of a space group in one of its settings, derived
// from the setting's operations: the points of a grid fine enough for every
// special position (1/24 of the cell), the group of the operations that fix
// each, its fixed-point space (exact rationals), the orbits of those spaces.
// Letters are the database's (spglib's, after International Tables Vol. A),
// asked for a point of each derived position.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/exact.hpp"
#include "groups/operation.hpp"

namespace ombrivax {

// x -> W x + w in the basis of the setting's conventional cell.
struct AffineOperation {
  Matrix3i rotation{};
  std::array<Rational, 3> translation{};
};

// One of the database's 530 settings (Hall numbers), rhombohedral axes
// included.
struct SpaceGroupSetting {
  int hall_number = 0;
  int number = 0;
  std::string symbol;       // the setting's short symbol, "R-3c"
  std::string full_symbol;  // "R -3 2/c"
  std::string choice;       // "", "1", "2", "H", "R", "b", "-cba", ...
  std::string hall_symbol;  // "-R 3 2\"c"
  std::vector<AffineOperation> operations;  // translations in [0, 1), centring ones included
};

std::optional<SpaceGroupSetting> SettingOfHallNumber(int hall_number);

// A Hall number from a Hall symbol ("-P 4n 2n"), a symbol with the
// database's choice after a colon ("Fd-3m:2", "R-3c:R", "P2_1/c:c"), or
// "hall 526"; nullopt when the text is none of these.
std::optional<int> FindHallNumber(std::string_view text);

// The affine subspace p + span(rows), rows in reduced echelon form scaled to
// integers, p zero at the rows' pivots: a Wyckoff position's representative.
struct AffineSpace {
  std::array<Rational, 3> point{};
  std::vector<std::array<Rational, 3>> rows;
};

// The space with its rows in reduced echelon form, scaled to integers, and
// its point zero at their pivots and least modulo the lattice: equal for
// equal spaces modulo lattice translations.
AffineSpace ReducedSpace(const AffineSpace& space);
// g applied to the space, reduced.
AffineSpace ImageOf(const AffineOperation& g, const AffineSpace& space);

struct WyckoffPosition {
  int multiplicity = 0;  // in the conventional cell
  char letter = '?';
  std::string site_symmetry;  // oriented, ".3m", "m.2m"
  int site_order = 0;         // the site-symmetry group's order
  AffineSpace space;          // the first of `coordinates`
  std::vector<std::string> coordinates;  // one per coset of the centring: "x,x,0"
  std::vector<Matrix3i> site_rotations;  // the site group's linear parts
};

struct WyckoffReport {
  SpaceGroupSetting setting;
  std::vector<std::string> centring;  // "0,0,0", "1/2,1/2,0", ...
  std::vector<WyckoffPosition> positions;  // the general position first, as the tables list them
};

WyckoffReport MakeWyckoffReport(int hall_number);

// The setting that a space group's name means: FindHallNumber's forms, else
// any space group that a group name reads as (its symbol or number names the
// standard setting, or the one its symbol spells). Throws Error otherwise.
int GetHallNumber(std::string_view text);

// The names of the space's parameters, one per row: "xz" for x,x,z.
std::vector<char> WyckoffParameters(const AffineSpace& space);

// What the coordinates are: "fractions of the conventional cell's a, b, c".
const char* WyckoffAxes();

// "x,-x+1/2,1/4": the triplet of an affine image of a space's point.
std::string CoordinateTriplet(const AffineSpace& space);

// A point of the space with parameters no special value takes
// (0.1234567, 0.2718281, 0.3141592).
std::array<double, 3> GenericPoint(const AffineSpace& space);

// What the database's dataset says of the orbit of `point` in the setting,
// with the orbit of a general point beside it; letter '?' when it finds
// another setting or none.
struct DatabaseSite {
  char letter = '?';
  int multiplicity = 0;       // the atoms spglib counts equivalent to the first
  std::string site_symmetry;  // its oriented symbol
};
DatabaseSite DatabaseWyckoffSite(const SpaceGroupSetting& setting, const std::array<double, 3>& point);

}  // namespace ombrivax
