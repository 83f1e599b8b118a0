// The irreducible characters of a point group, computed from its classes.
#pragma once

#include <cstddef>
#include <vector>

#include "exact/cyclotomic.hpp"
#include "groups/finitegroup.hpp"

namespace ombrivax {

// One row per irreducible character, one value per class (in the order of
// `classes`, which must partition the group into its classes of conjugate
// operations). The rows come in no particular order.
//
// Dixon's method (J. D. Dixon, Numer. Math. 10 (1967) 446; Schneider's
// variant, J. Symbolic Comput. 9 (1990) 601): the class sums' structure
// constants act on the vector of a central character's values as commuting
// matrices, whose common eigenvectors are found by exact linear algebra
// modulo the prime 97 (97 = 1 mod 12, so the field holds the 12th roots of
// unity, and it divides no order of a point group). The degree follows from
// the norm of the row, and each value is lifted from the residues to the
// exact number sum_k m_k zeta12^k, where m_k, the multiplicity of the
// eigenvalue zeta12^k of the representing matrix, is read from the values on
// the powers of the operation by a discrete Fourier transform. The
// multiplicities lie in 0 .. degree, far below 97, so the lift is exact.
std::vector<std::vector<Cyclotomic>> IrreducibleCharacters(const GroupTable& table,
                                                           const std::vector<std::vector<std::size_t>>& classes);

}  // namespace ombrivax
