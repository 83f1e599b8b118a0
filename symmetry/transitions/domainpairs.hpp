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

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "transitions/domainstates.hpp"
#include "transitions/domainwalls.hpp"
#include "transitions/magneticdescent.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax {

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
};

struct DomainPairsReport {
  std::size_t pairs = 0;  // n (n - 1) / 2
  std::vector<DomainPairClass> classes;  // by j of their pair {S1, Sj}
  // Secondary ferroic species: the secondary names over the classes, when
  // no pair differs in polarization, magnetization or strain.
  std::vector<std::string> secondary;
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
