#include "numerical/transverse.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/error.hpp"
#include "numerical/magnitude.hpp"

namespace ombrivax {

int TransverseFieldIndex(const TensorType& type) {
  bool first_pair = false, last_pair = false;
  for (const SignedPermutation& p : type.symmetries) {
    first_pair = first_pair || (p.image == std::vector<int>{1, 0, 2} && p.sign == 1);
    last_pair = last_pair || p.image == std::vector<int>{0, 2, 1};
  }
  return first_pair && !last_pair ? 2 : 0;
}

RealMatrix3 TransverseForm(const std::vector<double>& t, int field_index, const Vector3& n) {
  RealMatrix3 a{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) {
        // n on the field index, m on the other two.
        const std::size_t at = field_index == 0 ? std::size_t((i * 3 + j) * 3 + k) : std::size_t((j * 3 + k) * 3 + i);
        a[j][k] += t[at] * n[i] / 2;
        a[k][j] += t[at] * n[i] / 2;
      }
  return a;
}

TransverseRange TransverseRangeAt(const std::vector<double>& t, int field_index, const Vector3& n) {
  const PlaneEigen e = InPlane(TransverseForm(t, field_index, n), n);
  return {e.low, e.high, e.low_vector, e.high_vector};
}

TransverseReport AnalyzeTransverse(const TensorType& type, const std::vector<double>& t,
                                   const std::vector<std::pair<Vector3, Vector3>>& pairs) {
  if (type.rank != 3)
    Fail("the transverse value T_ijk n_i m_j m_k is one of a tensor of rank 3 (piezoelectric, electro-optic), not of rank " +
         std::to_string(type.rank));
  CheckMagnitudes(t, "the tensor");
  const int field = TransverseFieldIndex(type);
  TransverseReport r;
  const std::string& d = type.symbol;
  r.quantity = field == 0 ? d + "_t(n, m) = " + d + "_ijk n_i m_j m_k, the transverse value (m perpendicular to n)"
                          : d + "_t(n, m) = " + d + "_ijk m_i m_j n_k, the transverse value (m perpendicular to n)";
  for (const auto& [n0, m0] : pairs) {
    CheckDirection(n0);
    CheckDirection(m0);
    if (!(Norm(n0) > 0) || !(Norm(m0) > 0)) Fail("a direction is zero: it points nowhere");
    const Vector3 n = Normalized(n0), m = Normalized(m0);
    if (std::abs(Dot(n, m)) > 1e-6)
      Fail("the transverse direction m is not perpendicular to n: their angle is " +
           SixDigits(std::acos(std::clamp(Dot(n, m), -1.0, 1.0)) * 180 / std::numbers::pi) + " degrees, not 90");
    const RealMatrix3 a = TransverseForm(t, field, n);
    double v = 0;
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) v += m[j] * a[j][k] * m[k];
    r.values.push_back({n, m, v});
  }
  r.min = MinimumOnSphere([&](const Vector3& n, Vector3* m) {
    const TransverseRange e = TransverseRangeAt(t, field, n);
    if (m) *m = e.min_second;
    return e.min;
  });
  r.max = MaximumOnSphere([&](const Vector3& n, Vector3* m) {
    const TransverseRange e = TransverseRangeAt(t, field, n);
    if (m) *m = e.max_second;
    return e.max;
  });
  // m and -m give the same value.
  r.min.second = CanonicalAxis(r.min.second);
  r.max.second = CanonicalAxis(r.max.second);
  std::vector<double> figures{r.min.value, r.max.value};
  for (const TransverseValue& v : r.values) figures.push_back(v.value);
  CheckFinite(figures, "the tensor's entries are too far apart in magnitude");
  return r;
}

}  // namespace ombrivax
