// The order parameter of a magnetic descent G1' > F. Time reversal 1'
// commutes with every operation of G1' = G x {1, 1'}, so each physically
// irreducible co-representation of G1' (Wigner's, from the physically
// irreducible representations of G: corepresentations.hpp) acts on a real
// space as a representation D of G with 1' acting as +1 (time-even) or -1
// (time-odd, marked m: "mT1g"). F is active in one when it is the
// stabilizer of a vector there; a magnetic F without 1' needs a time-odd
// one, a grey F = H1' a time-even one. The couplings are the invariants of
// G1' of lowest degree in the order parameter and linear in the
// magnetization (time-odd), the polarization or the strain (time-even): an
// invariant of G whose degree makes it even under time reversal. The Landau
// condition: no invariant of degree 3 (a time-odd order parameter has none).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "transitions/coupling.hpp"
#include "representations/irrepmatrices.hpp"
#include "transitions/landaureport.hpp"
#include "transitions/magneticdescent.hpp"

namespace ombrivax {

struct MagneticActiveRepresentation {
  std::string label;           // "mT1g" (time-odd) or "T1g"
  std::string corepresentation;  // G1''s co-representation: its label and Wigner type, "T1g (type a)"
  bool time_odd = true;
  std::size_t dimension = 0;
  std::string basis;
  std::vector<std::vector<Quadratic>> fixed;  // as ActiveRepresentation has them
  std::optional<std::vector<std::vector<Quadratic>>> states;
  Invariants magnetization;
  Invariants polarization;
  Invariants strain;
  Invariants cubic;
  bool ContinuousAllowed() const { return cubic.invariants.empty(); }
};

struct MagneticLandauReport {
  std::vector<MagneticActiveRepresentation> active;
  // When none is active alone: labels of a few whose stabilizers meet in F.
  std::vector<std::string> reducible;
  int max_coupling_degree = kMaxCouplingDegree;
};

// The matrix of the element (operation, time reversal) of G1' in the
// representation of matrices d (one per operation of G) with time reversal
// acting as -1 when time_odd.
QuadraticMatrix MagneticMatrix(const RepresentationMatrices& d, const MagneticElement& e, bool time_odd);

// G1' and F as sets of the table's operations (g grey), `states` as
// MagneticDomainStates gives them.
MagneticLandauReport MakeMagneticLandauReport(const GroupTable& table, const MagneticSet& g, const MagneticSet& f,
                                              const std::vector<MagneticDomainState>& states);

}  // namespace ombrivax
