// Rotations and frames. Convention throughout: the rows of R are the new
// axes written in the old frame, so a vector's new components are
// v'_i = R_ij v_j and a tensor's are T'_ij.. = (det R)^axial R_ik R_jl .. T_kl...
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "numerical/cell.hpp"
#include "numerical/linalg.hpp"
#include "groups/pointgroup.hpp"

namespace ombrivax {

// How far R is from orthogonal: the largest |(R R^T - I)_ij|, and det R.
struct Orthogonality {
  double deviation = 0;
  double determinant = 0;
};
Orthogonality CheckOrthogonality(const RealMatrix3& r);

// A matrix typed with a few digits (0.7071) is orthogonal only to about
// 1e-5; one further off than this is refused.
inline constexpr double kOrthogonalityTolerance = 1e-4;

// The nearest orthogonal matrix to `r` (the orthogonal factor of its polar
// decomposition); throws Error with the determinant and the deviation when
// r is not orthogonal to `tolerance`, or not finite.
RealMatrix3 GetRotation(const RealMatrix3& r, double tolerance = kOrthogonalityTolerance);

// The new axes are the old ones turned by `degrees` about `axis` (right
// hand): R = Rot(axis, degrees)^T. Throws Error for a zero axis.
RealMatrix3 RotationFromAxisAngle(const Vector3& axis, double degrees);

// Bunge's Euler angles (Z X Z, degrees): the new frame is the old one turned
// by phi1 about z, then by Phi about the new x, then by phi2 about the new z;
// R is the orientation matrix g = Z(phi2) X(Phi) Z(phi1) of texture analysis
// (old = sample, new = crystal axes).
RealMatrix3 RotationFromBungeEuler(double phi1, double Phi, double phi2);

// The crystal family, which says which cell lengths a direction needs.
enum class LatticeFamily { kCartesian, kCubic, kTetragonal, kHexagonal, kOrthorhombic, kMonoclinic, kTriclinic };
LatticeFamily FamilyOf(const PointGroup& group);
const char* FamilyName(LatticeFamily family);

// The axes that crystal directions [uvw] and planes (hkl) are taken in: a
// group's (its family and its operations), a cell's, or both; neither for
// Cartesian numbers only. The cell's Cartesian frame is numerical/cell.hpp's
// rule. Without a cell, a direction is taken in the family's axes only
// where no length or angle the family leaves free changes it ([001] of a
// tetragonal crystal, not [101]), and refused otherwise.
struct Lattice {
  LatticeFamily family = LatticeFamily::kCartesian;  // kCartesian: no group
  Vector3 lengths{0, 0, 0};  // a, b, c; zero when no cell is given
  Vector3 angles{0, 0, 0};   // alpha, beta, gamma (degrees); zero: the family's (90, gamma 120 hexagonal)
  std::vector<RealMatrix3> operations;  // the group's, Cartesian; a cell given must be of their axes
};
// The family and the Cartesian operations of a group.
Lattice GroupLattice(const PointGroup& group);
// Whether a cell is given; whether a bracketed direction can be read at all.
bool HasCell(const Lattice& lattice);
// The cell given, its angles the family's where none are given.
Cell CellOf(const Lattice& lattice);
bool HasCrystalAxes(const Lattice& lattice);
// Hexagonal axes: a hexagonal family, or a cell with a = b, gamma = 120.
bool HexagonalAxes(const Lattice& lattice);

// The cell axes (columns, Cartesian) that bracketed indices are read in: the
// cell given; else the family's cells, one with unit lengths and right
// angles (gamma 120 hexagonal) and one with every free length and angle
// changed (of the group's axes), which agree on what the family fixes.
// Empty for no group and no cell.
std::vector<RealMatrix3> LatticeBases(const Lattice& lattice);

// The most the lengths of a cell may differ by, a factor; and how closely
// lengths that the family makes equal must agree (relative).
inline constexpr double kMostCellRatio = 1e6, kCellEquality = 1e-6;
// Throws Error unless lengths not given (all zero) or finite, positive,
// within kMostCellRatio of each other, and equal as the family ties them:
// a = b = c cubic, a = b tetragonal and hexagonal; angles that close a cell,
// given for a monoclinic or triclinic group, and a cell whose axes the
// group's operations map onto lattice vectors.
void CheckLattice(const Lattice& lattice);

// How a direction or a plane is written: bare numbers x,y,z are Cartesian;
// [uvw] and [uvtw] directions in the crystal's cell axes, <uvw> their form;
// (hkl) and (hkil) planes, {hkl} their form.
enum class Written { kCartesian, kDirection, kPlane };

// Indices of a direction as written: u,v,w or u v w or [1-10]; four
// indices [UVTW] (hexagonal, T = -(U+V)) as the three u = U - T, v = V - T,
// w = W.
struct CrystalDirection {
  std::vector<double> indices;  // 3 or 4, as written
  std::string text;             // as given, for messages
  Written kind = Written::kDirection;
  bool form = false;            // <uvw> or {hkl}
};
// Throws Error for fewer or more indices, a word that is no number, a zero
// direction, or indices beyond the magnitudes of numerical/magnitude.hpp; the
// messages call it a plane with `plane` (the indices (hkl) or {hkil} of a
// plane are read the same way). Brackets [] and <> are dropped: with them
// (or `plane`) the indices are the crystal's, without them Cartesian
// numbers, as ReadWritten reads them.
CrystalDirection ParseDirection(std::string_view text, bool plane = false);
// A direction or a plane in the notation: x,y,z (Cartesian, three numbers),
// [uvw], [uvtw], <uvw>, (hkl), (hkil), {hkl}. Throws Error as ParseDirection
// does, for unbalanced brackets, and for indices without brackets or commas
// ("111": [111] or 1,1,1).
CrystalDirection ReadWritten(std::string_view text);
// The three indices [uvw] of a direction (the four-index form converted;
// Error when T != -(U+V) or four indices outside hexagonal axes).
Vector3 ThreeIndices(const CrystalDirection& d, const Lattice& lattice);
// Unit vector in the Cartesian frame: the numbers themselves when Cartesian,
// else the direction in the lattice's axes (Error when it needs a cell not
// given, or no crystal axes are known).
Vector3 CartesianDirection(const CrystalDirection& d, const Lattice& lattice);

// The unit normal of the plane (hkl) in the Cartesian frame of the lattice:
// the reciprocal vector h a* + k b* + l c* (four indices hkil: i dropped,
// after checking i = -(h+k)); the numbers themselves when Cartesian. Throws
// Error as CartesianDirection does.
Vector3 CartesianPlaneNormal(const CrystalDirection& d, const Lattice& lattice);

// New axes given by directions: "z=1,1,1 x=1,-1,0" (two or three of x, y, z;
// the third completes a right-handed set). Throws Error for axes that are not
// perpendicular (to 1e-9), repeated, or missing.
struct FrameAxis {
  int axis = 0;  // 0 x, 1 y, 2 z
  CrystalDirection direction;
};
std::vector<FrameAxis> ParseAxes(std::string_view text);
// The rotation whose rows are the new axes; improper (det -1) when three
// directions given make a left-handed set.
RealMatrix3 RotationFromAxes(const std::vector<FrameAxis>& axes, const Lattice& lattice);

// "[1, -1, 0]" with up to 6 significant digits.
std::string DirectionText(const Vector3& v);

}  // namespace ombrivax
