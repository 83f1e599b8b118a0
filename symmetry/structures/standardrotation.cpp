#include "structures/standardrotation.hpp"

#include <cmath>
#include <cstddef>

#include "core/error.hpp"

namespace ombrivax {

Matrix3i StandardRotation(const RealMatrix3& p, const RealMatrix3& p_inverse, const Matrix3i& r) {
  const RealMatrix3 s = Product(Product(p, ToReal(r)), p_inverse);
  Matrix3i m;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      m[i][j] = static_cast<int>(std::lround(s[i][j]));
      if (std::abs(s[i][j] - m[i][j]) > 1e-3) Fail("the operations found do not fit the standard setting; try another " + ParameterMention("tolerance"));
    }
  return m;
}

}  // namespace ombrivax
