// The anisotropic displacement parameters a site allows, in the CIF's
// convention: U_ij referred to the reciprocal axes a*, b*, c*, as
// _atom_site_aniso_U_ij store them (and beta_ij, which obey the same).
//
// A site operation x -> W x + w (W in the direct lattice's basis) moves a
// displacement's fractional components by W, so the fractional second
// moments B = <dx dx^T> obey W B W^T = B. U_ij = B_ij / (a*_i a*_j) and
// beta_ij = 2 pi^2 B_ij; an operation of the lattice's point group mixes
// only axes whose reciprocal lengths are equal, so N^-1 W N = W for
// N = diag(a*, b*, c*) and U (and beta) obey W U W^T = U as well. (A
// Cartesian tensor turns as R T R^T with R = A W A^-1; for oblique axes the
// two differ, which is why the tables' U12 = U22/2 is no Cartesian form.)
#pragma once

#include <array>
#include <string>
#include <vector>

#include "exact/exact.hpp"
#include "groups/operation.hpp"

namespace ombrivax {

struct AdpForm {
  // Each of U11, U22, U33, U12, U13, U23 as a combination of the free ones.
  std::array<std::vector<Rational>, 6> components;
  std::vector<std::string> free;       // "U11", "U33"
  std::vector<std::string> relations;  // "U22 = U11", "U12 = U11/2", "U13 = 0"
};

// The names in CIF order: U11, U22, U33, U12, U13, U23.
extern const char* const kAdpComponents[6];

// "U_ij referred to a*, b*, c* (the CIF's _atom_site_aniso_U_ij; beta_ij obey the same)"
const char* AdpConvention();

// The form under the site group's linear parts (direct basis).
AdpForm SiteAdpForm(const std::vector<Matrix3i>& site_rotations);

}  // namespace ombrivax
