// Small dense matrices of doubles for the numeric tensor work: 6 x 6
// matrices (3-vectors and 3 x 3 ones are numbers/real3.hpp's), symmetric
// eigenvalues and inverses.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "exact/real3.hpp"

namespace ombrivax {

using Matrix6 = std::array<std::array<double, 6>, 6>;

// x with six significant digits, for messages: "0.999" "1.5e-07".
std::string SixDigits(double x);

Matrix6 Transposed(const Matrix6& a);

// Entries zero but for rounding (at most 1e-12 of the largest) set to 0: an
// inverse, a turn or a symmetrization leaves 1e-15 where the exact value,
// often a symmetry's zero, is 0.
void RoundOffZeros(std::vector<double>& values);
void RoundOffZeros(Matrix6& m);
Matrix6 Multiply(const Matrix6& a, const Matrix6& b);

// Eigenvalues of a symmetric matrix in ascending order, and the eigenvectors
// as the rows of `vectors` in the same order (cyclic Jacobi rotations: exact
// to a few units of the last place of the largest eigenvalue).
template <std::size_t N>
struct SymmetricEigen {
  std::array<double, N> values{};
  std::array<std::array<double, N>, N> vectors{};
};
SymmetricEigen<3> EigenSymmetric(const RealMatrix3& a);
SymmetricEigen<6> EigenSymmetric(const Matrix6& a);

// The inverse by Gauss-Jordan elimination with partial pivoting; false when
// a pivot vanishes (the matrix is singular to working precision).
bool Invert(const Matrix6& a, Matrix6& inverse);

// The determinant of the principal block of `a` on the rows and columns
// listed (from 0): {0, 1, 2} is the leading 3 x 3 minor.
double PrincipalMinor(const Matrix6& a, const std::vector<int>& indices);

// The eigenvalues (ascending) and eigenvectors of the 2 x 2 restriction of
// the symmetric 3 x 3 matrix `a` to the plane perpendicular to n.
struct PlaneEigen {
  double low = 0, high = 0;
  Vector3 low_vector{}, high_vector{};
};
PlaneEigen InPlane(const RealMatrix3& a, const Vector3& n);

}  // namespace ombrivax
