// The planar walls along which two domain states can meet without stress:
// J. Fousek and V. Janovec, J. Appl. Phys. 40, 135 (1969); J. Sapriel,
// Phys. Rev. B 12, 5128 (1975). With the difference D of the spontaneous
// strains of the two states, a plane is a compatible wall when
// D_ij x_i x_j = 0 for every x in it. D = 0 allows every orientation; a D
// of rank 2 whose two eigenvalues have opposite signs allows two planes, one
// of rank 1 a single plane, any other none. A wall whose orientation is
// fixed by symmetry is a W wall; one that turns with the values of the
// strain is an S wall. A wall is neutral (carries no bound charge) when the
// difference of the spontaneous polarizations lies in it; in a magnetic
// descent it is magnetically neutral (no jump of the normal magnetization,
// no magnetic charge) when the difference of the magnetizations does.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "exact/exact.hpp"
#include "groups/operation.hpp"

namespace ombrivax {

// A combination of the free components of a tensor of domain state 1: one
// coefficient per free component.
using LinearForm = std::vector<Quadratic>;
using LinearVector = std::array<LinearForm, 3>;
using LinearMatrix = std::array<std::array<LinearForm, 3>, 3>;

struct WallPlane {
  Row3i hkl{};  // Miller indices in G's axes, the first nonzero one positive
  bool neutral = false;
  bool magnetically_neutral = true;  // dM . n = 0 (always so without magnetization)
};

// An S wall: its normal in Cartesian components, each a combination of the
// free strain components of state 1, "(u11 - u22, 2 u12, 0)".
struct StrainWall {
  std::string normal;
  LinearVector terms;  // the same normal as combinations, before scaling
  bool neutral = false;  // for every value of the strain and polarization
  bool magnetically_neutral = true;  // likewise for the magnetization
};

// Two S walls with no orientation fixed by symmetry: both contain the
// direction `axis` (the null direction of the strain difference, fixed by
// symmetry) and a direction x = a e1 + b e2 with
// alpha a^2 + 2 beta a b + gamma b^2 = 0, alpha = e1.D.e1, beta = e1.D.e2,
// gamma = e2.D.e2 (D the difference of the strains): the quadric's roots.
struct StrainWallPair {
  std::string formula;  // "contain [001] and a e1 + b e2, e1 = (1, 0, 0), e2 = (0, 1, 0), where ..."
  std::array<Quadratic, 3> axis{}, e1{}, e2{};  // Cartesian
  LinearForm alpha, beta, gamma;
};

struct DomainWalls {
  bool any = false;  // the same spontaneous strain: every orientation
  std::vector<WallPlane> w;
  std::vector<StrainWall> s;
  // No orientation fixed by symmetry, yet the values of the strain allow
  // walls: two S walls given by a quadric (when it has a direction fixed by
  // symmetry), else s_unresolved.
  std::optional<StrainWallPair> s_pair;
  bool s_unresolved = false;
  // Neutral walls among those of any orientation: all of them when the
  // polarization is the same (neutral_any), else the planes that contain
  // the difference of the polarizations, given as a direction in G's axes
  // ("[001]") or, when it turns with the values, in Cartesian components.
  bool neutral_any = false;
  std::string neutral_containing;
  // The polarizations are the same (dP = 0): every wall, of whatever kind,
  // is neutral.
  bool polarization_same = false;
  // Magnetic descents: the same for the magnetization and dM . n.
  bool magnetic = false;
  bool magnetization_same = true;
  bool magnetic_neutral_any = false;
  std::string magnetic_neutral_containing;
  // The indices are of G's hexagonal axes: planes are written (hkil).
  bool hexagonal = false;
};

// The difference of a vector between two states (Cartesian, in the free
// components named by `names`).
struct VectorChange {
  LinearVector value;
  std::vector<std::string> names;
};

// The walls between two states whose spontaneous strains differ by `strain`
// and polarizations by `polarization` (Cartesian, in the free components
// named by strain_names and polarization_names), related by the operations
// `twinning` (matrices in G's axes): each twofold rotation among them, or
// their products with the inversion, fixes a W wall normal to its axis.
// With `magnetization` (magnetic descents) each wall is also told
// magnetically neutral or charged.
DomainWalls FindDomainWalls(const LinearMatrix& strain, const std::vector<std::string>& strain_names,
                            const LinearVector& polarization, const std::vector<std::string>& polarization_names,
                            const std::vector<Matrix3i>& twinning, bool hexagonal,
                            const std::optional<VectorChange>& magnetization = std::nullopt);

// Miller indices (hkl) of the plane with this Cartesian normal, in the axes
// (hexagonal or not); nullopt when the normal is no lattice plane's. And the
// direction [uvw] of a Cartesian vector.
std::optional<Row3i> MillerIndices(const std::array<Quadratic, 3>& normal, bool hexagonal);
std::optional<Row3i> DirectionIndices(const std::array<Quadratic, 3>& vector, bool hexagonal);

// "(10-1)" and "[001]".
std::string PlaneLabel(const Row3i& hkl, bool hexagonal = false);

}  // namespace ombrivax
