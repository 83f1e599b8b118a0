// The sound velocities of the isotropic polycrystal of Hill's moduli, and
// what they give: the Debye temperature and the minimum thermal
// conductivities of Clarke and of Cahill.
#pragma once

#include <optional>

namespace ombrivax {

struct Moduli;

struct AcousticAverages {
  // km/s, from Hill's K and G and the density (O. L. Anderson, J. Phys. Chem.
  // Solids 24, 909 (1963)): v_l = sqrt((K + 4 G/3)/rho), v_t = sqrt(G/rho),
  // v_m = [(2/v_t^3 + 1/v_l^3)/3]^(-1/3).
  double longitudinal = 0, transverse = 0, mean = 0;
  // With the number of atoms per volume n (1/Angstrom^3):
  std::optional<double> atoms_per_volume;
  // The mean mass of an atom rho/n (g/mol, that is atomic mass units).
  std::optional<double> atomic_mass;
  // theta_D = (h/k_B) (3 n/(4 pi))^(1/3) v_m, K (Anderson 1963).
  std::optional<double> debye;
  // W/(m K): Clarke's 0.87 k_B M_a^(-2/3) E^(1/2) rho^(1/6) with M_a = rho/n
  // the mean mass of an atom, that is 0.87 k_B n^(2/3) (E/rho)^(1/2), E
  // Hill's (D. R. Clarke, Surf. Coat. Technol. 163-164, 67 (2003)); Cahill's
  // (pi/6)^(1/3) k_B n^(2/3) (v_l + 2 v_t), the high-temperature limit
  // (D. G. Cahill, S. K. Watson and R. O. Pohl, Phys. Rev. B 46, 6131 (1992)).
  std::optional<double> clarke, cahill;
};

// `hill` in the unit of `gpa_per_unit` GPa, the density in g/cm^3, the atoms
// per volume in 1/Angstrom^3 (none: the velocities only).
AcousticAverages AverageAcoustics(const Moduli& hill, double density, double gpa_per_unit,
                                  std::optional<double> atoms_per_volume);

}  // namespace ombrivax
