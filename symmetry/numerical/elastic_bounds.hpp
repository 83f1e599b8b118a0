// The Hashin-Shtrikman bounds on the bulk and shear moduli of a polycrystal
// of any symmetry.
//
// In Walpole's general form (L. J. Walpole, J. Mech. Phys. Solids 14, 151
// and 289 (1966); the form Watt uses for orthorhombic and monoclinic
// crystals, J. P. Watt, J. Appl. Phys. 50, 6290 (1979), 51, 1520 (1980),
// after Peselnick and Meister, J. Appl. Phys. 36, 2879 (1965)): for an
// isotropic comparison medium C0 = (K0, G0), the estimate
//   C_HS = <(C + C*)^-1>^-1 - C*,
// with <> the average over random orientations and C* Hill's constraint
// tensor of C0 (bulk K* = 4 G0/3, shear G* = G0 (9 K0 + 8 G0)/(6 (K0 + 2 G0))),
// is a lower bound where C - C0 is positive semidefinite and an upper bound
// where C0 - C is. Each bound grows with C0, so the best ones come from the
// comparison media on the edge of the admissible ones, searched here along
// that edge for each modulus. Valid for a single-phase aggregate of grains of
// random orientation (no texture), statistically isotropic and homogeneous,
// perfectly bonded; they lie within the Voigt and Reuss bounds (G0 = 0 gives
// Reuss, C0 without bound Voigt) and, for cubic crystals, are Hashin and
// Shtrikman's (J. Mech. Phys. Solids 10, 343 (1962)).
#pragma once

#include "numerical/linalg.hpp"

namespace ombrivax {

struct ComparisonMedium {
  double bulk = 0, shear = 0;  // K0, G0 in the unit of C; bulk may be infinite (the limit)
};

struct HashinShtrikmanBounds {
  double bulk_lower = 0, bulk_upper = 0, shear_lower = 0, shear_upper = 0;
  // The comparison medium of each bound.
  ComparisonMedium bulk_lower_medium, bulk_upper_medium, shear_lower_medium, shear_upper_medium;
};

// For a positive definite C (entries C_IJ, any unit).
HashinShtrikmanBounds HashinShtrikman(const Matrix6& c);

// The estimate for one comparison medium: {K_HS, G_HS}. K0 may be infinite.
std::array<double, 2> HashinShtrikmanEstimate(const Matrix6& c, const ComparisonMedium& medium);

// C in Mandel's (Kelvin's) orthonormal form: C_IJ w_I w_J with w = 1 for
// I <= 3 and sqrt 2 beyond, whose eigenvalues and inverse are the tensor's.
Matrix6 MandelMatrix(const Matrix6& c);

}  // namespace ombrivax
