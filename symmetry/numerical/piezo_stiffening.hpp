// Piezoelectric stiffening of plane elastic waves: with the piezoelectric
// stress tensor e and the permittivity at constant strain beside the
// stiffness, the quasi-static field a wave carries stiffens Christoffel's
// matrix, Gamma_jl + gamma_j gamma_l / (n.eps.n) with gamma_j = e_kij n_k n_i
// (Auld, Acoustic Fields and Waves in Solids, vol. I, ch. 8), and each branch
// has an electromechanical coupling factor k^2 = (v_stiff^2 - v^2) / v_stiff^2.
#pragma once

#include <array>
#include <vector>

#include "numerical/linalg.hpp"

namespace ombrivax {

// The permittivity of free space, F/m (CODATA 2018).
inline constexpr double kVacuumPermittivity = 8.8541878128e-12;

struct PiezoelectricMedium {
  std::vector<double> e;       // e_kij, the 27 components in index order, C/m^2 (k the field's index)
  RealMatrix3 permittivity{};  // eps^S_ij / eps0: relative, at constant strain (clamped)
};

// Error for components that are not finite, an e beyond any crystal's, and a
// permittivity that is not symmetric and positive definite or is below 1
// (the vacuum's) along every direction, as one given in F/m is.
void CheckPiezoelectricMedium(const PiezoelectricMedium& m);

struct StiffenedBranch {
  double velocity = 0;          // km/s, of the stiffened problem
  double modulus = 0;           // its rho v^2, GPa
  double unstiffened = 0;       // rho v^2 of the same rank without the field, GPa
  double coupling_squared = 0;  // k^2 = (v_stiff^2 - v^2) / v_stiff^2
  // The coupling to a field along n, k_n^2 = (gamma.p)^2 / (eps_n rho
  // v_stiff^2), p the stiffened polarization: that of the thickness mode of a
  // plate normal to n, which tables of cuts give (Warner, Onoe and Coquin,
  // J. Acoust. Soc. Am. 42, 1223 (1967)). The two agree where one branch
  // alone is coupled (gamma along its polarization); the k_n^2 of the three
  // add up to gamma.Gamma_stiff^-1.gamma / eps_n.
  double field_coupling_squared = 0;
  Vector3 polarization{};       // unit vector
};

// Along one direction: the branches named as Christoffel names them (the
// quasi-longitudinal one polarized most nearly along n, then the fast and
// slow quasi-shear ones by speed), each paired with the unstiffened branch of
// the same rank in speed (the stiffening term is positive semi-definite, so
// it raises every rank: k^2 >= 0).
struct StiffenedWaves {
  Vector3 direction{};
  Vector3 piezoelectric_vector{};  // gamma_j = e_kij n_k n_i, C/m^2
  double permittivity_along = 0;   // n.eps.n / eps0
  std::array<StiffenedBranch, 3> branches{};
};

// c: C_IJ in the unit `gpa_per_unit` GPa; density g/cm^3; n a unit vector.
StiffenedWaves StiffenedChristoffel(const Matrix6& c, const PiezoelectricMedium& m, double density, const Vector3& n,
                                    double gpa_per_unit = 1);

}  // namespace ombrivax
