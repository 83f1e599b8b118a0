// The energy of plane elastic waves along a direction n: for each branch of
// Christoffel's problem its group (energy) velocity, the speed of it and the
// power-flow angle between it and n.
#pragma once

#include <array>
#include <vector>

#include "numerical/linalg.hpp"

namespace ombrivax {

// A branch's energy velocity v_g,i = C_ijkl p_j p_k n_l / (rho v), p its unit
// polarization and v its phase velocity (Auld, Acoustic Fields and Waves in
// Solids, vol. I, ch. 7: the energy velocity, the Poynting vector over the
// energy density, which in a lossless medium is the group velocity
// d omega / d k). Cartesian axes, km/s.
struct BranchEnergy {
  // False where the phase velocity is imaginary, and at a degeneracy (an
  // acoustic axis) whose group velocity depends on the polarization chosen
  // within the degenerate branches (a conical point).
  bool defined = false;
  Vector3 group_velocity{};     // km/s
  double group_speed = 0;       // |v_g|, km/s
  double power_flow_angle = 0;  // degrees between v_g and n, 0 to 90
  // The other branch (an index into the three) of the same phase velocity
  // along n, to 1e-9 of the largest rho v^2; -1 for none.
  int degenerate_with = -1;
};

// The three branches along the unit vector n: `modulus` their rho v^2 in the
// unit of c (`gpa_per_unit` GPa), `polarization` their unit eigenvectors of
// the Christoffel matrix; c the 81 components C_ijkl, density in g/cm^3.
std::array<BranchEnergy, 3> EnergyFlows(const std::vector<double>& c, double density, const Vector3& n,
                                        const std::array<double, 3>& modulus,
                                        const std::array<Vector3, 3>& polarization, double gpa_per_unit = 1);

}  // namespace ombrivax
