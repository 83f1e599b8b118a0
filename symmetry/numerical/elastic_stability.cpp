#include "numerical/elastic_stability.hpp"

#include <algorithm>
#include <cmath>

#include "numerical/directional.hpp"
#include "numerical/elastic_bounds.hpp"
#include "numerical/rotate.hpp"

namespace ombrivax {

namespace {

UnstableStrain StrainOf(double eigenvalue, const std::array<double, 6>& mandel) {
  UnstableStrain u;
  u.eigenvalue = eigenvalue;
  std::size_t largest = 0;
  for (std::size_t i = 0; i < 6; ++i)
    if (std::abs(mandel[i]) > std::abs(mandel[largest]) + 1e-12) largest = i;
  const double sign = mandel[largest] < 0 ? -1 : 1;
  for (std::size_t i = 0; i < 6; ++i) u.voigt[i] = sign * mandel[i] * (i < 3 ? 1 : std::sqrt(2.0));
  const std::array<double, 6>& e = u.voigt;
  u.tensor = {{{e[0], e[5] / 2, e[4] / 2}, {e[5] / 2, e[1], e[3] / 2}, {e[4] / 2, e[3] / 2, e[2]}}};
  const SymmetricEigen<3> p = EigenSymmetric(u.tensor);
  for (std::size_t k = 0; k < 3; ++k) {
    u.principal[k] = p.values[k];
    u.axes[k] = CanonicalAxis(p.vectors[k]);
  }
  return u;
}

}  // namespace

Instability ExplainInstability(const Matrix6& c) {
  Instability out;
  const SymmetricEigen<6> e = EigenSymmetric(MandelMatrix(c));
  for (std::size_t k = 0; k < 6; ++k)
    if (e.values[k] < 0) out.strains.push_back(StrainOf(e.values[k], e.vectors[k]));
  const std::vector<double> t = StiffnessTensor(c);
  const auto lowest = [&](const Vector3& n, Vector3* polarization) {
    RealMatrix3 gamma{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
          for (int l = 0; l < 3; ++l) gamma[i][k] += t[std::size_t(((i * 3 + j) * 3 + k) * 3 + l)] * n[j] * n[l];
    const SymmetricEigen<3> g = EigenSymmetric(gamma);
    if (polarization) *polarization = g.vectors[0];
    return g.values[0];
  };
  const SphereExtreme m = MinimumOnSphere(lowest);
  out.soft.direction = CanonicalAxis(m.direction);
  Vector3 polarization{};
  out.soft.rho_v2 = lowest(m.direction, &polarization);
  out.soft.polarization = CanonicalAxis(polarization);
  return out;
}

Matrix6 PressureStiffness(const Matrix6& c, double pressure) {
  Matrix6 b = c;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) b[i][j] -= i == j ? pressure : -pressure;
  for (std::size_t i = 3; i < 6; ++i) b[i][i] -= pressure;
  return b;
}

}  // namespace ombrivax
