#include "numerical/elastic_moduli.hpp"

#include <cmath>

#include "numerical/elastic.hpp"

namespace ombrivax {

DerivedElastic DeriveElastic(const Matrix6& c, const Moduli& hill, bool cubic) {
  DerivedElastic d;
  d.pugh = hill.bulk / hill.shear;
  if (cubic) {
    d.cauchy.push_back({"C12 - C44", c[0][1] - c[3][3]});
    d.kleinman = (c[0][0] + 8 * c[0][1]) / (7 * c[0][0] - 2 * c[0][1]);
  } else {
    d.cauchy.push_back({"C23 - C44", c[1][2] - c[3][3]});
    d.cauchy.push_back({"C13 - C55", c[0][2] - c[4][4]});
    d.cauchy.push_back({"C12 - C66", c[0][1] - c[5][5]});
  }
  d.lame_lambda = hill.bulk - 2 * hill.shear / 3;
  d.lame_mu = hill.shear;
  return d;
}

AnisotropyIndices Anisotropy(const Matrix6& c, const Moduli& voigt, const Moduli& reuss, bool orthogonal_axes) {
  AnisotropyIndices a;
  a.chung_buessem = (voigt.shear - reuss.shear) / (voigt.shear + reuss.shear);
  const double lk = std::log(voigt.bulk / reuss.bulk), lg = std::log(voigt.shear / reuss.shear);
  a.log_euclidean = std::sqrt(lk * lk + 5 * lg * lg);
  a.percent_bulk = 100 * (voigt.bulk - reuss.bulk) / (voigt.bulk + reuss.bulk);
  a.percent_shear = 100 * a.chung_buessem;
  if (orthogonal_axes)
    a.shear_factors = std::array<double, 3>{4 * c[3][3] / (c[0][0] + c[2][2] - 2 * c[0][2]),
                                            4 * c[4][4] / (c[1][1] + c[2][2] - 2 * c[1][2]),
                                            4 * c[5][5] / (c[0][0] + c[1][1] - 2 * c[0][1])};
  return a;
}

}  // namespace ombrivax
