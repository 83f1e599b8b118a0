// Why a stiffness matrix is unstable, and its stability under a hydrostatic
// pressure.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "numerical/linalg.hpp"

namespace ombrivax {

// One inequality of the stability conditions, evaluated.
struct StabilityCondition {
  std::string text;  // "C11 - C12 > 0", "2 C13^2 < C33 (C11 + C12)"
  double left = 0, right = 0;  // the two sides as written
  bool less = false;           // the inequality is left < right (else left > right)
  bool holds = false;
};

// A strain along which the elastic energy W = (1/2) e . C e is negative: an
// eigenvector of C in Mandel's orthonormal form (C_IJ w_I w_J, w = 1, 1, 1,
// sqrt 2, sqrt 2, sqrt 2), whose eigenvalue lambda = 2 W/|eps|^2 with |eps|
// the Frobenius norm of the strain tensor.
struct UnstableStrain {
  double eigenvalue = 0;            // in the unit of C
  std::array<double, 6> voigt{};    // e1..e6, e4 = 2 eps23 (engineering shears); |eps| = 1, sign: largest |e| positive
  RealMatrix3 tensor{};             // eps_ij
  std::array<double, 3> principal{};  // its principal strains, ascending
  std::array<Vector3, 3> axes{};      // their axes (Cartesian, unit)
};

// The direction along which the lowest branch of Christoffel's matrix
// Gamma_ik = C_ijkl n_j n_l is least: rho v^2 there (in the unit of C,
// negative where a wave along n grows instead of propagating) and its
// polarization.
struct SoftAcousticDirection {
  Vector3 direction{}, polarization{};
  double rho_v2 = 0;
};

struct Instability {
  std::vector<UnstableStrain> strains;  // one per negative eigenvalue, the most negative first
  SoftAcousticDirection soft;
};

Instability ExplainInstability(const Matrix6& c);

// Under a hydrostatic pressure P (positive in compression, in the unit of C),
// with C the stiffness coefficients of the stressed crystal (the derivatives
// of stress by strain at P, as computed at that pressure), the stability
// conditions are those of Born on Wallace's stress-strain coefficients
//   B_ijkl = C_ijkl - P (delta_ik delta_jl + delta_il delta_jk - delta_ij delta_kl)
// (D. C. Wallace, Thermodynamics of Crystals (Wiley, 1972), sec. 2;
// G. V. Sinko and N. A. Smirnov, J. Phys.: Condens. Matter 14, 6989 (2002)):
// B11 = C11 - P, B12 = C12 + P, B44 = C44 - P, and so on.
Matrix6 PressureStiffness(const Matrix6& c, double pressure);

struct PressureStability {
  double pressure = 0;
  Matrix6 stiffness{};                    // B of C
  std::array<double, 6> eigenvalues{};    // of B (Voigt), ascending
  bool stable = false;                    // B positive definite
  std::vector<StabilityCondition> conditions;  // the class's, on B of the class's matrix
};

}  // namespace ombrivax
