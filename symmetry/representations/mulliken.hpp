// Mulliken's labels of irreducible representations, by his rules
// (R. S. Mulliken, J. Chem. Phys. 23 (1955) 1997), and the order of the rows
// in the printed tables.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "groups/classnames.hpp"
#include "exact/cyclotomic.hpp"

namespace ombrivax {

struct MullikenLabel {
  std::size_t row;        // of the characters given
  std::string label;      // "A1g", "E'", "T2u"; "1E", "2E1g" for the rows of a complex-conjugate pair
  std::string real_label; // the physically irreducible representation the row belongs to: "E" for 1E and 2E
};

// Labels for the rows of characters (one value per class of `naming`), in the
// order of the printed tables: g before u and ' before '', then A, B, E, T,
// then the subscript; the two rows of a complex-conjugate pair side by side.
// - Letter: A and B for one dimension, symmetric (character +1) or
//   antisymmetric under the principal rotation C_n of highest order, or under
//   S4 where the group has neither i nor σh (-4, -42m); E for two dimensions,
//   and for a pair of complex-conjugate one-dimensional rows, which together
//   form one physically irreducible representation; T for three.
// - Subscripts 1 and 2 on A and B: symmetric or antisymmetric under C2',
//   under σv where there is no C2'. 222 and mmm: B1, B2, B3 symmetric under
//   C2(z), C2(y), C2(x). Cubic: A1 and A2 by C2' or σd, T1 and T2 by the sign
//   of the character of C4 or S4. E1, E2, ... where two E of the same parity
//   occur: E_k has character 2 cos(360k/n degrees) under C_n.
// - g and u: character positive or negative under the inversion i; without
//   i, ' and '' under σh.
// - A complex-conjugate pair is written 1E and 2E (1E1g, 2E1g, ...): 1E has
//   positive imaginary part at the first class where the two differ.
// Throws Error when two rows would get one label.
std::vector<MullikenLabel> MullikenLabels(const ClassNaming& naming, const std::vector<std::vector<Cyclotomic>>& rows);

// The rules above as they apply to the classes of one group, one line each
// ("A, B: character +1, -1 under C4"), UTF-8.
std::vector<std::string> MullikenRules(const ClassNaming& naming);

}  // namespace ombrivax
