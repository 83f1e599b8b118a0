// The representation of a point group on the tensors of a type: its
// decomposition into irreducible representations, and the combinations of
// components that transform as each.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "representations/charactertable.hpp"
#include "exact/exact.hpp"
#include "magnetic/magneticgroup.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax {

// The character of the type's representation from its index symmetry group
// P (IndexSymmetryGroup): chi(g) = (det g)^axial (1/|P|) sum over p of
// sign(p) times the product over the cycles of p of tr(g^length). Time
// reversal plays no part in an ordinary group.
Character TensorCharacter(const CharacterTable& table, const TensorType& type);

// The tensors of a type as a vector space: one coordinate per independent
// component, the component's value (T_I = sign * component).
struct TensorSpace {
  TensorType type;
  std::vector<std::string> names;         // per component: its named entry, "c11", "d14"
  std::vector<Rational> factors;          // per component: the named entry is factor * component
  std::vector<std::vector<int>> indices;  // per component: its index tuple, indices 0, 1, 2
  std::vector<std::size_t> component_of;  // per index tuple (i1 i2 ... as base-3 digits)
  std::vector<int> sign_of;               // per index tuple: T_tuple = sign component (0: always zero)
  std::vector<std::size_t> tuples;        // per component: how many index tuples it stands for
};

// The components of a solved form, named as the form names them (in its
// table's notation after ApplyTableFactors).
TensorSpace MakeTensorSpace(const TensorForm& form);

// The matrix of an operation on the components: column L is the image of the
// tensor whose component L is 1 and the others 0; T'_i..l = (det R)^axial
// R_ip ... R_ls T_p..s in Cartesian axes.
QuadraticMatrix ComponentMatrix(const TensorSpace& space, const QuadraticMatrix3& cartesian, int determinant);

// The trace of ComponentMatrix on each class: the character found a second way.
Character ComponentCharacter(const CharacterTable& table, const TensorSpace& space);

// One copy of a physically irreducible representation among the tensors:
// its partners, each a combination sum_L c_L N_L of the named entries N_L,
// that transform as the representation's matrices (PhysicalIrrepMatrices):
// under an operation g, partner k goes to sum_j D(g)_jk partner j. A
// combination holds each component once however many index tuples it
// stands for (c11+c22+c33, c44+c55+c66): it is the inner product of the
// tensor with the tensor whose components are c_L / (factor_L tuples_L).
struct AdaptedCopy {
  std::vector<std::vector<Quadratic>> partners;  // coefficients c_L per partner
};

struct IrrepPart {
  std::size_t physical;  // in the table
  int multiplicity = 0;
  std::vector<AdaptedCopy> copies;  // empty when the combinations were not asked for
};

struct TensorDecomposition {
  std::vector<IrrepPart> parts;  // the representations that occur, in the table's order
};

// The representation of G whose multiplicity in the tensors of the type counts
// those invariant under a magnetic group with family G (table: G's): the
// identity representation, except for a time-odd type, where a
// black-and-white group takes the one that is -1 on the operations with time
// reversal and +1 on H, and a grey group none (nullopt: time reversal alone
// turns the tensor around, so none is invariant).
// A type with a star (time reversal exchanging a pair, or taking the tensor
// to another one) has no such representation outside an ordinary group:
// nullopt there.
std::optional<std::size_t> InvariantIrrep(const CharacterTable& table, const MagneticPointGroup& group,
                                          const TensorType& type);

// The number of tensors of the type invariant under the magnetic group,
// counted over G (table: G's). Without a star, the multiplicity of
// InvariantIrrep. With exchanged pairs ([V2]*, {V2}*), the type splits into
// the parts where each such pair is symmetric or antisymmetric; time
// reversal acts on each part as a sign, so each counts as a type without a
// star, time-odd where that sign is -1 ([V2]* = [V2] + a{V2}). V2*: the
// invariants of H, the multiplicities of the identity and, in a
// black-and-white group, of the representation -1 on the operations with
// time reversal.
int MagneticInvariantCount(const CharacterTable& table, const MagneticPointGroup& group, const TensorType& type);

// The multiplicities, from TensorCharacter.
TensorDecomposition DecomposeTensor(const CharacterTable& table, const TensorType& type);
// The same with the symmetry-adapted combinations: for each representation,
// projections of the components (reduced to the earliest components where a
// representation occurs more than once), with their partners from the
// matrices.
TensorDecomposition DecomposeTensor(const CharacterTable& table, const TensorSpace& space);

}  // namespace ombrivax
