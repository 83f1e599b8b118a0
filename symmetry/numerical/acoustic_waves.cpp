#include "numerical/acoustic_waves.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "exact/portablemath.hpp"

namespace ombrivax {

namespace {

// The symmetric bilinear form of the energy flux, F_i(p, q) = C_ijkl (p_j q_k
// + q_j p_k)/2 n_l; F_i(p, p) / (rho v) is the energy velocity.
Vector3 Flux(const std::vector<double>& c, const Vector3& p, const Vector3& q, const Vector3& n) {
  Vector3 f{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l)
          f[i] += c[std::size_t(((i * 3 + j) * 3 + k) * 3 + l)] * (p[j] * q[k] + q[j] * p[k]) / 2 * n[l];
  return f;
}

bool Near(const Vector3& a, const Vector3& b, double scale) {
  return std::abs(a[0] - b[0]) <= 1e-9 * scale && std::abs(a[1] - b[1]) <= 1e-9 * scale &&
         std::abs(a[2] - b[2]) <= 1e-9 * scale;
}

}  // namespace

std::array<BranchEnergy, 3> EnergyFlows(const std::vector<double>& c, double density, const Vector3& n,
                                        const std::array<double, 3>& modulus,
                                        const std::array<Vector3, 3>& polarization, double gpa_per_unit) {
  double largest = 0;
  for (double m : modulus) largest = std::max(largest, std::abs(m));
  std::array<Vector3, 3> flux{};
  for (std::size_t k = 0; k < 3; ++k) flux[k] = Flux(c, polarization[k], polarization[k], n);
  std::array<BranchEnergy, 3> out{};
  for (std::size_t k = 0; k < 3; ++k) {
    BranchEnergy& e = out[k];
    bool unique = true;
    for (std::size_t other = 0; other < 3; ++other) {
      if (other == k || std::abs(modulus[other] - modulus[k]) > 1e-9 * largest) continue;
      e.degenerate_with = int(other);
      // Within the degenerate pair the polarization is any unit vector
      // cos t p + sin t q: the flux is the same for all of them only when
      // F(p, p) = F(q, q) and F(p, q) = 0.
      const double scale = std::max(Norm(flux[k]), Norm(flux[other]));
      unique = unique && Near(flux[k], flux[other], scale) &&
               Near(Flux(c, polarization[k], polarization[other], n), {0, 0, 0}, scale);
    }
    if (!(modulus[k] > 0) || !unique) continue;
    const double v = std::sqrt(modulus[k] / density);
    e.defined = true;
    for (int i = 0; i < 3; ++i) e.group_velocity[i] = flux[k][i] * gpa_per_unit / (density * v);
    e.group_speed = Norm(e.group_velocity);
    const double along = Dot(e.group_velocity, n), across = Norm(Cross(e.group_velocity, n));
    e.power_flow_angle = portable::Atan2(across, along) * 180 / std::numbers::pi;
  }
  return out;
}

}  // namespace ombrivax
