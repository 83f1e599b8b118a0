// The order parameter of a descent G > F as a report gives it: the active
// representation of G, the order parameter in every domain state, its
// lowest-degree couplings to the polarization and the strain, the Landau
// condition, and the correlation of the representations of G with those of F.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "transitions/coupling.hpp"
#include "transitions/domainstates.hpp"
#include "exact/exact.hpp"

namespace ombrivax {

// Couplings are looked for up to this degree in the order parameter.
inline constexpr int kMaxCouplingDegree = 6;

// A physically irreducible representation of G in whose space F is the
// stabilizer of a vector.
struct ActiveRepresentation {
  std::string label;        // "T1u"
  std::size_t dimension = 0;
  std::string basis;        // of its real matrices, "(x, y, z)"
  // The vectors F leaves alone, each a whole multiple (WholeMultiple): one
  // when F is the stabilizer of a direction, else a basis of their span.
  std::vector<std::vector<Quadratic>> fixed;
  // With one fixed vector: the order parameter of each domain state, D(g)
  // applied to that of state 1 (g the first operation of its coset), in
  // units of the order parameter's size.
  std::optional<std::vector<std::vector<Quadratic>>> states;
  Invariants polarization;  // the lowest coupling with P (degree 0: none up to kMaxCouplingDegree)
  Invariants strain;        // the same with u
  Invariants cubic;         // the invariants of degree 3 in the order parameter
  bool ContinuousAllowed() const { return cubic.invariants.empty(); }
};

// One representation of G restricted to F.
struct CorrelationEntry {
  std::string representation;     // of G
  std::vector<int> multiplicities;  // of F's physically irreducible representations
  std::string restricted;         // "A1 + E" (DecompositionText)
};

struct LandauReport {
  std::string identity;  // the label of G's identity representation
  std::vector<ActiveRepresentation> active;
  // When no single representation is active: the labels of those whose sum
  // has F as the stabilizer of a general vector (FindOrderParameter).
  std::vector<std::string> reducible;
  std::vector<std::string> subgroup_labels;  // F's physically irreducible representations
  std::vector<CorrelationEntry> correlation;  // in the order of G's physically irreducible representations
  bool polar = false;  // F allows a polarization
  int max_coupling_degree = kMaxCouplingDegree;
};

// `states` as DomainStates gives them for the descent from the table's group.
LandauReport MakeLandauReport(const GroupTable& table, OperationSet f, const std::vector<DomainState>& states);

}  // namespace ombrivax
