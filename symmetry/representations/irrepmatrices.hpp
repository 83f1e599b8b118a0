// Explicit matrices of the physically irreducible representations of a point
// group in the Cartesian frame of its axes (x along a, z along c).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "representations/charactertable.hpp"
#include "exact/exact.hpp"

namespace ombrivax {

struct RepresentationMatrices {
  // One real orthogonal matrix per operation of the group, in the order of
  // the group's operations; D(g) D(h) = D(gh), and the trace of D(g) is the
  // character. Entries lie in Q(sqrt 3).
  std::vector<QuadraticMatrix> matrices;
  // What the rows and columns stand for: "(x, y)", "(x²-y², 2xy)",
  // "(x, y, z)", "(2z²-x²-y², √3(x²-y²))", or one of these "× A2u": times the
  // characters of a one-dimensional representation (UTF-8).
  std::string basis;
};

// The matrices of table.physical[physical]. One-dimensional representations
// are their characters; a complex-conjugate pair gets the real matrices of
// dimension 2 that carry both rows. The others are built from the geometry:
// the plane perpendicular to the principal axis, with the orthonormal basis
// (e1, e2), e1 along the first of x, y, z that is not along the axis,
// projected onto the plane, e2 = u x e1 (u the unit vector along the axis):
// "(x, y)" when the axis is z; that plane's traceless quadratic forms with the
// orthonormal basis (e1e1 - e2e2)/sqrt 2, (e1e2 + e2e1)/sqrt 2, which turn
// by twice the angle; the vector (x, y, z); the traceless diagonal quadratic
// forms of the cubic groups with the orthonormal basis diag(-1,-1,2)/sqrt 6,
// diag(1,-1,0)/sqrt 2. Each of these, or it times a one-dimensional
// representation, is the representation: the first whose characters agree.
RepresentationMatrices PhysicalIrrepMatrices(const CharacterTable& table, std::size_t physical);

}  // namespace ombrivax
