// The transverse value of a tensor of rank 3 for a direction n and a
// direction m perpendicular to it: d_t(n, m) = d_ijk n_i m_j m_k for the
// piezoelectric tensors (J. F. Nye, Physical Properties of Crystals, ch.
// VII: the polarization along n from a tension along m, or the strain along
// m from a field along n; d_t(x3, x1) = d_311 = d31), and for a tensor whose
// first two indices make the symmetric pair, the electro-optic r (Nye, ch.
// XIII: dB_ij = r_ijk E_k), r_t(n, m) = r_ijk m_i m_j n_k, the change of the
// impermeability along m in a field along n (r_t(x3, x1) = r13). Over m
// perpendicular to n it is a quadratic form in m, whose extremes are the
// eigenvalues of its restriction to that plane; over all (n, m) those are
// searched over n (directional.hpp).
#pragma once

#include <string>
#include <vector>

#include "numerical/directional.hpp"
#include "tensors/tensortype.hpp"

namespace ombrivax {

// The position (0 or 2) of the index that n takes: 2 when the type's first
// two indices are exchanged by its symmetry and the last two not, else 0.
int TransverseFieldIndex(const TensorType& type);

// A_jk with T_t(n, m) = A_jk m_j m_k (symmetrized), of the 27 components t.
RealMatrix3 TransverseForm(const std::vector<double>& t, int field_index, const Vector3& n);

struct TransverseValue {
  Vector3 direction{}, second{};  // n and m, unit vectors
  double value = 0;
};

struct TransverseReport {
  std::string quantity;  // "d_t(n, m) = d_ijk n_i m_j m_k, the transverse value"
  std::vector<TransverseValue> values;
  // Over all n and m perpendicular to n, with the m of each (SphereExtreme::second).
  SphereExtreme min, max;
};

// The extremes over m perpendicular to the unit vector n, with their m.
struct TransverseRange {
  double min = 0, max = 0;
  Vector3 min_second{}, max_second{};
};
TransverseRange TransverseRangeAt(const std::vector<double>& t, int field_index, const Vector3& n);

// `t`: the 27 components in index order; `pairs` (n, m) as given, each
// normalized. Throws Error for a rank other than 3, a zero direction, an m
// not perpendicular to its n (to 1e-6 of the cosine), values that are not
// finite.
TransverseReport AnalyzeTransverse(const TensorType& type, const std::vector<double>& t,
                                   const std::vector<std::pair<Vector3, Vector3>>& pairs);

}  // namespace ombrivax
