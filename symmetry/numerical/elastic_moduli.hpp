// The scalar quantities a stiffness matrix gives beside its averages: Pugh's
// ratio, the Cauchy pressures, Kleinman's parameter, the Lame constants, and
// the anisotropy indices of Chung and Buessem, Kube, and the shear factors.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "numerical/linalg.hpp"

namespace ombrivax {

struct Moduli;

// The difference of the two entries a Cauchy relation would make equal
// (central forces between atoms at centres of symmetry give C12 = C66,
// C13 = C55, C23 = C44): negative for directional (covalent) bonding,
// positive for metallic (D. G. Pettifor, Mater. Sci. Technol. 8, 345 (1992)).
struct CauchyPressure {
  std::string name;  // "C12 - C66"
  double value = 0;  // in the unit of C
};

struct DerivedElastic {
  double pugh = 0;  // K_H/G_H (S. F. Pugh, Philos. Mag. 45, 823 (1954)); above 1.75 ductile
  // C23 - C44, C13 - C55, C12 - C66 in the axes of C; for a cubic crystal
  // the one C12 - C44.
  std::vector<CauchyPressure> cauchy;
  // (C11 + 8 C12)/(7 C11 - 2 C12), cubic only (L. Kleinman, Phys. Rev. 128,
  // 2614 (1962)): the internal strain, 0 for bond bending only, 1 for bond
  // stretching only.
  std::optional<double> kleinman;
  // The Lame constants of the isotropic solid of Hill's moduli:
  // lambda = K_H - 2 G_H/3, mu = G_H.
  double lame_lambda = 0, lame_mu = 0;
};

struct AnisotropyIndices {
  // Chung and Buessem's (G_V - G_R)/(G_V + G_R) (D. H. Chung and W. R.
  // Buessem, J. Appl. Phys. 38, 2535 (1967)).
  double chung_buessem = 0;
  // Kube's log-Euclidean index sqrt(ln^2(K_V/K_R) + 5 ln^2(G_V/G_R)): the
  // distance of the Voigt and Reuss tensors in the log-Euclidean metric
  // (C. M. Kube, AIP Advances 6, 095209 (2016)).
  double log_euclidean = 0;
  // The percentage indices A_B = (K_V - K_R)/(K_V + K_R) and A_G =
  // (G_V - G_R)/(G_V + G_R), in per cent (Chung and Buessem 1967).
  double percent_bulk = 0, percent_shear = 0;
  // The shear anisotropy factors of the {100}, {010} and {001} planes
  // (P. Ravindran et al., J. Appl. Phys. 84, 4891 (1998)): A1 = 4 C44/(C11 +
  // C33 - 2 C13), A2 = 4 C55/(C22 + C33 - 2 C23), A3 = 4 C66/(C11 + C22 -
  // 2 C12); 1 for an isotropic crystal. Given for the orthorhombic classes
  // and above in their standard axes, where the factors are defined.
  std::optional<std::array<double, 3>> shear_factors;
};

// `cubic`: C is of a cubic class in its standard axes.
DerivedElastic DeriveElastic(const Matrix6& c, const Moduli& hill, bool cubic);
// `orthogonal_axes`: C is of an orthorhombic or higher class in its standard axes.
AnisotropyIndices Anisotropy(const Matrix6& c, const Moduli& voigt, const Moduli& reuss, bool orthogonal_axes);

}  // namespace ombrivax
