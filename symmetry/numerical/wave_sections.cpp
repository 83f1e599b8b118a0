#include "numerical/wave_sections.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>

#include "core/error.hpp"
#include "core/interrupt.hpp"
#include "exact/portablemath.hpp"
#include "numerical/elastic.hpp"
#include "numerical/surface.hpp"

namespace ombrivax {

WaveSection SampleWaveSection(const Matrix6& c, double density, WaveSurface surface, const Vector3& normal,
                              double step_degrees) {
  if (!(EigenSymmetric(c).values[0] > 0))
    Fail("the elastic tensor is not positive definite: a velocity is imaginary in some direction (elastic FILE tells "
         "its eigenvalues)");
  WaveSection s;
  s.normal = Normalized(normal);
  s.step = step_degrees;
  std::tie(s.u, s.v) = SectionBasis(s.normal);
  const std::size_t parts = SampleParts(step_degrees, 360);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i <= parts; ++i) {
    PollInterrupt();
    const double a = double(i) * step_degrees * std::numbers::pi / 180, ca = portable::Cos(a), sa = portable::Sin(a);
    const Vector3 n{ca * s.u[0] + sa * s.v[0], ca * s.u[1] + sa * s.v[1], ca * s.u[2] + sa * s.v[2]};
    const WaveVelocities w = Christoffel(c, density, n);
    const double speeds[3] = {w.longitudinal, w.shear_fast, w.shear_slow};
    for (std::size_t k = 0; k < 3; ++k) {
      std::array<double, 2> p{nan, nan};
      if (surface == WaveSurface::kSlowness) {
        p = {ca / speeds[k], sa / speeds[k]};
      } else if (w.energy[k].defined) {
        const Vector3& g = w.energy[k].group_velocity;
        p = {Dot(g, s.u), Dot(g, s.v)};
        s.out_of_plane = std::max(s.out_of_plane, std::abs(Dot(g, s.normal)));
      }
      if (!std::isnan(p[0])) s.largest = std::max(s.largest, portable::Hypot(p[0], p[1]));
      s.points[k].push_back(p);
    }
  }
  // Rounding leaves 1e-16 of the speed out of a mirror plane.
  if (s.out_of_plane <= 1e-9 * s.largest) s.out_of_plane = 0;
  return s;
}

}  // namespace ombrivax
