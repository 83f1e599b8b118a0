// Domain pairs of a descent G > F (International Tables Vol. D, section
// 3.4.3; V. Janovec, Czech. J. Phys. B 22, 974 (1972)): the unordered pairs
// {Si, Sj} of domain states in classes of pairs equivalent under G, each
// shown by a pair {S1, Sj}, with the operations that map S1 onto Sj (the
// twinning operations), the tensors that differ between the two states, the
// walls along which they can meet (domainwalls.hpp) and, when they differ in
// no polarization, magnetization or strain, the secondary ferroic property
// they differ in (K. Aizu, J. Phys. Soc. Jpn. 34, 121 (1973); R. E. Newnham,
// Am. Mineral. 59, 906 (1974)).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "transitions/domainstates.hpp"
#include "transitions/domainwalls.hpp"
#include "transitions/magneticdescent.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax {

// The walls of a pair at given values of the strain (numerical/wallstrain.hpp):
// D = u(Sj) - u(S1) in numbers, its compatible walls as unit normals (W and
// S alike) with their (hkl) where they are lattice planes, and the angle by
// which the lattice of Sj is turned against that of S1 across a wall.
struct ExplicitWall {
  std::array<double, 3> normal{};  // Cartesian unit vector, its first component of some size positive
  std::optional<Row3i> hkl;        // in G's axes, when the normal is a lattice plane's of small indices
};
struct WallsAtStrain {
  std::array<std::array<double, 3>, 3> difference{};  // D, Cartesian
  bool any = false;                 // D = 0: every orientation, no turn
  std::vector<ExplicitWall> walls;  // none, one or two
  // To first order in the strain, in degrees: sqrt(-l1 l3) radians for
  // eigenvalues l1 < 0 = l2 < l3 of D, about the eigenvector of l2 (`axis`,
  // in both walls), in opposite senses across the two walls; 0 for one wall.
  double disorientation = 0;
  std::array<double, 3> axis{};
};

struct DomainPairClass {
  std::size_t state = 0;  // the pair {S1, Sj} that shows the class: j, 1-based
  std::size_t pairs = 0;  // unordered pairs in the class
  // The left coset g F: every operation of G that maps S1 onto Sj, named as
  // DescentOperation names them (the twin law, International Tables Vol. D,
  // ch. 3.3); `twin_law` is the one that represents it: a twofold rotation
  // or a mirror where the coset has one, else the inversion where it has
  // it, else one of the lowest order.
  std::vector<std::string> twinning;
  std::string twin_law;
  // Some operation exchanges the two states (then every pair of the class
  // is its own reverse).
  bool transposable = false;
  // The symmetry of the pair: the operations that keep the pair, a star on
  // the parts that exchange its states (ordinary descents); and the
  // operations that keep each state, F1 ∩ Fj.
  std::string symmetry;
  std::string intersection;
  // The names of the tensors that differ between S1 and Sj.
  std::vector<std::string> distinct;
  bool ferroelectric = false;  // different polarization
  bool ferroelastic = false;   // different strain
  bool ferromagnetic = false;  // different magnetization (magnetic descents)
  // When none of the three differ: "ferrobielastic", "ferroelastoelectric",
  // ... for each second-order property that differs.
  std::vector<std::string> secondary;
  // The angle between the polarizations of S1 and Sj in degrees, when
  // each has a direction fixed by symmetry.
  std::optional<double> polarization_angle;
  // The same for the magnetizations (magnetic descents).
  std::optional<double> magnetization_angle;
  DomainWalls walls;
  // u(Sj) - u(S1) in the free strain components of S1 (DomainPairsReport::strain_names).
  LinearMatrix strain_change;
  std::optional<WallsAtStrain> at_strain;  // with values of the strain
};

// A value given to a free strain component of S1: "u11" 0.01.
struct StrainValue {
  std::string name;
  double value = 0;
};

struct DomainPairsReport {
  std::size_t pairs = 0;  // n (n - 1) / 2
  std::vector<DomainPairClass> classes;  // by j of their pair {S1, Sj}
  // Secondary ferroic species: the secondary names over the classes, when
  // no pair differs in polarization, magnetization or strain.
  std::vector<std::string> secondary;
  std::vector<std::string> strain_names;  // the free strain components of S1
  bool hexagonal = false;                 // G's axes are hexagonal
  // The values the walls were evaluated at, every free component (0 where
  // none was given), when some were given.
  std::vector<StrainValue> strain;
};

// A secondary ferroic property: the tensor and the name of the ferroic.
struct SecondaryFerroic {
  TensorType type;
  const char* ferroic;  // "ferrobielastic"
};

// Permittivity (ferrobielectric), elastic compliance (ferrobielastic),
// piezoelectric (ferroelastoelectric); for magnetic descents also the
// magnetic susceptibility (ferrobimagnetic), piezomagnetic
// (ferromagnetoelastic) and magnetoelectric (ferromagnetoelectric) tensors.
std::vector<SecondaryFerroic> SecondaryFerroics(bool magnetic);

// The pairs of the descent from the table's group to the subgroup of state
// 1, `states` as DomainStates gives them; `types` are told apart besides the
// polarization and the strain.
DomainPairsReport MakeDomainPairs(const GroupTable& table, const std::vector<DomainState>& states,
                                  const std::vector<TensorType>& types);

// The same for a magnetic descent from g; the magnetization is told apart too.
DomainPairsReport MakeMagneticDomainPairs(const GroupTable& table, const MagneticSet& g,
                                          const std::vector<MagneticDomainState>& states,
                                          const std::vector<TensorType>& types);

}  // namespace ombrivax
