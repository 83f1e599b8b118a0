// The classes of conjugate operations of a point group named and ordered as
// character tables print them: E, 2C4, C2, 2C2', 2C2'', i, 2S4, σh, 2σv, 2σd.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "exact/exact.hpp"
#include "groups/finitegroup.hpp"

namespace ombrivax {

// How the classes are named: by the axis of highest order (uniaxial), by the
// three 2-fold axes of 222 and mmm, by the cubic axes, or with E and i alone
// (1, -1).
enum class AxisSystem { kNone, kUniaxial, kOrthorhombic, kCubic };

struct NamedClass {
  std::string name;    // "2C4", "σh", "3C2'", "C2(z)": the symbol after the size when the size exceeds 1 (UTF-8)
  std::string symbol;  // the name without the size: "C4"
  std::vector<std::size_t> operations;  // positions in the group's operations, increasing
};

struct ClassNaming {
  AxisSystem system = AxisSystem::kNone;
  // Uniaxial groups: the principal axis, in the basis of the group's axes,
  // signed as International Tables sign it ([001], [111], ...).
  std::optional<Row3i> principal_axis;
  std::vector<NamedClass> classes;  // in the order of the printed tables
};

// The rules, from the geometry of the operations (DescribeOperation):
// - the principal axis is the one of highest order (proper rotations first,
//   then rotoinversions: the 4-fold axis of -4); C_n^k turns by 360k/n
//   degrees counter-clockwise seen from its tip, S_n^k = C_n^k then the
//   reflection in the plane perpendicular to the axis (the rotoinversion -3+
//   is S6^5, -4+ is S4^3, -6+ is S3^5); a class is named after its member of
//   smallest angle (2C4 holds C4 and C4^3);
// - 2-fold axes perpendicular to it are C2', and where there are two classes
//   of them, C2' are along a and b in tetragonal axes (C2'' along a+b, a-b)
//   and across a, b, a+b in hexagonal axes (C2' along [1-10], [120], [210],
//   C2'' along a, b, a+b), as the spectroscopy tables label hexagonal
//   crystals' modes (wurtzite's silent 2B1, graphite's 2B2g); mirrors holding
//   the principal axis are σv when they hold a C2' axis, σd when not; without
//   C2' axes they are σv, and of two classes σv are those holding the
//   directions C2' would take (a, b in tetragonal axes, [1-10], [120], [210]:
//   the mirrors perpendicular to a, b, a+b in hexagonal ones) and σd the
//   others; mm2 has σv and σv', σv holding the
//   earlier of a, b, c, then of the face diagonals [110], [1-10], ... (in
//   hexagonal axes a, b, a+b, then [1-10], [120], [210]), not counting the
//   2-fold axis: the xz plane of the standard setting;
// - 222 and mmm: C2(z), C2(y), C2(x), σ(xy), σ(xz), σ(yz) (C2[uvw] and
//   σ[uvw], by axis or normal, off the Cartesian axes);
// - cubic: C3 about the body diagonals signed as the Tables sign them, C2 and
//   C4 about <100>, C2' about <110>; S6, σh, S4, σd likewise.
// Order: E, the principal rotations by angle, C2', C2''; cubic E, C3, C3^2,
// C2, C4, C2'. With the inversion the improper classes follow as i times the
// proper ones, in their order; else with σh, as σh times them; else each
// takes the place of the rotation it shares its axis with (S4 beside C4, σv
// beside C2', σd beside C2'').
ClassNaming NameClasses(const GroupTable& table);

// The Cartesian direction of [uvw] in the group's axes (x along a, z along c).
std::array<Quadratic, 3> CartesianDirection(const Row3i& uvw, bool hexagonal);

}  // namespace ombrivax
