// The tensors of a type as a representation of a point group as a user names
// it: the decomposition, the invariants (with time reversal in a magnetic
// group), and the combinations of components that transform as each part.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "representations/charactertable.hpp"
#include "magnetic/groupargument.hpp"
#include "representations/tensordecomposition.hpp"
#include "magnetic/tensorreport.hpp"

namespace ombrivax {

// The symmetry-adapted combinations are worked out for spaces of at most so
// many components (a general tensor of rank 5 has 243); beyond, the
// decomposition alone.
inline constexpr std::size_t kMostAdaptedComponents = 256;

// How the invariants are counted.
enum class InvariantCounting {
  kIdentity,        // the multiplicity of the identity representation
  kTimeOdd,         // of the representation -1 on the operations with time reversal (a time-odd type)
  kNone,            // none: time reversal alone turns a time-odd tensor around (a grey group)
  kUnreversed,      // those of the operations without time reversal (V2*: the star relates T to another tensor)
  kStarredParts,    // over the parts where each starred pair is symmetric or antisymmetric
};

struct DecompositionReport {
  TensorType type;
  GroupArgument group;
  CharacterTable table;  // the group's, or a magnetic group's family G's
  TensorForm form;       // the tensor command's form, in the notation asked for
  std::optional<TensorSpace> space;  // the components, when at most kMostAdaptedComponents
  TensorDecomposition decomposition;  // with the combinations when there is a space
  std::vector<int> multiplicities;    // per physical irrep of the table
  std::optional<std::size_t> invariant_irrep;  // InvariantIrrep
  int invariants = 0;                          // MagneticInvariantCount
  InvariantCounting counting = InvariantCounting::kIdentity;
};

// A magnetic group is decomposed over its family's G; its invariants are
// those of the representation of G its time reversal picks. Throws Error for
// a limit group.
DecompositionReport MakeDecompositionReport(const TensorType& type, const GroupArgument& group,
                                            TensorNotation notation = TensorNotation::kTables);

// The partners of one copy as text in the space's names, scaled together to
// whole numbers; a partner whose coefficients all hold sqrt(3) has it taken
// out in front: "c11 + c22 + c33", "sqrt(3) (c11 - c22)".
std::vector<std::string> PartnerTexts(const TensorSpace& space, const AdaptedCopy& copy);

}  // namespace ombrivax
