// A crystal's cell and its Cartesian frame, one rule for every family
// (docs/frames.md): z along c, y along b* (the normal of the plane that
// holds a and c), x = y x z. Orthogonal cells have x, y, z along a, b, c;
// hexagonal ones a along x and b at 120 degrees in the xy plane; monoclinic
// ones with unique axis b have y along b and a in the xz plane at beta from
// c (x along a*), with unique axis c z along the 2-fold axis; a triclinic
// cell has a in the xz plane.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exact/real3.hpp"

namespace ombrivax {

// Lengths in any one unit (only their ratios count), angles alpha (b, c),
// beta (c, a), gamma (a, b) in degrees.
struct Cell {
  Vector3 lengths{1, 1, 1};
  Vector3 angles{90, 90, 90};
};

// The columns are a, b, c in the cell's Cartesian frame. Throws Error for
// angles outside (0, 180) or that close no cell (one larger than the sum of
// the other two, or the three summing to 360 or more).
RealMatrix3 CellBasis(const Cell& cell);

// The text "a,b,c,alpha,beta,gamma" of messages, six digits each.
std::string CellText(const Cell& cell);

// Integer indices of a direction or a plane written in the cell's axes.
struct CellIndices {
  bool rational = false;          // the indices fit to 1e-6, each at most kMostIndex
  std::vector<long> indices;      // three; the nearest small ones when not rational
  std::vector<long> hexagonal;    // four, [uvtw] or (hkil), for hexagonal axes; else empty
  double angle = 0;               // degrees between the vector and the indices given
};
inline constexpr long kMostIndex = 12;

// The indices [uvw] of the Cartesian direction n (columns of `basis` the
// cell's axes: n = u a + v b + w c), or (hkl) of the plane whose normal is n
// when `plane`; four of them when `hexagonal`.
CellIndices IndicesOf(const Vector3& n, const RealMatrix3& basis, bool plane, bool hexagonal);

// "[1-10]", "(2-1-10)", "[1,0,12]" (commas when an index has two digits).
std::string IndicesText(const std::vector<long>& indices, bool plane);

}  // namespace ombrivax
