// The matrix of a point operation, computed from its key's definition.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/catalogue.hpp"
#include "exact/matrix3.hpp"

namespace ombrivax {

// Rows of the active matrix R (r' = R r) in the lattice basis of the
// element's axes; column j is the image of the j-th basis vector.
using Matrix3i = Matrix3<int>;
using Row3i = std::array<int, 3>;

Matrix3i operator*(const Matrix3i& a, const Matrix3i& b);
int Determinant(const Matrix3i& m);
int Trace(const Matrix3i& m);
Matrix3i IdentityMatrix();

// R of the element about the direction: cubic (orthonormal) axes a, b, c for
// elements without "H", hexagonal axes (|a| = |b|, 120 degrees between them,
// c perpendicular) for "H" elements. "+" rotates by +360/n degrees,
// counter-clockwise seen from the tip of [uvw] (International Tables, Vol. A);
// "-" is that rotation followed by the inversion; (k) is the k-th power.
// nullopt when R is not an integer matrix, that is when the operation does
// not map the lattice onto itself, and for every element but 1+ and 1- about
// [000].
std::optional<Matrix3i> OperationMatrix(const AxisDirection& direction, const SymmetryElement& element);

// Every catalogue key whose matrix is `m`, in catalogue order, among the
// elements of the given axes (hexagonal: "H" elements; else the others).
std::vector<QueryKeyParts> KeysOfMatrix(const Matrix3i& m, bool hexagonal);

}  // namespace ombrivax
