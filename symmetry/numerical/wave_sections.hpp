// Sections of the slowness surface and of the group-velocity (wave) surface
// of an elastic stiffness by planes through the origin: the three sheets of
// Christoffel's branches sampled along a great circle, for a picture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "numerical/linalg.hpp"

namespace ombrivax {

enum class WaveSurface {
  kSlowness,       // s = n / v, s/km
  kGroupVelocity,  // v_g, km/s
};

// Along n = cos a u + sin a v for a = 0, step, ..., 360 degrees (u, v as
// SectionBasis gives them): each branch's point in the plane, as its (u, v)
// coordinates: s n for the slowness, (v_g.u, v_g.v) for the group velocity;
// NaN where the group velocity is undefined (a conical point). The group
// velocity of a direction in the plane leaves the plane unless the plane is
// a mirror's: `out_of_plane` is the largest |v_g.normal| over the samples,
// 0 where the section is the wave surface's own.
struct WaveSection {
  Vector3 normal{}, u{}, v{};
  std::string label;  // "(001)"
  double step = 0;    // degrees
  // The quasi-longitudinal, fast and slow quasi-shear sheets, named as
  // Christoffel names the branches.
  std::array<std::vector<std::array<double, 2>>, 3> points;
  double out_of_plane = 0;
  double largest = 0;  // the largest radius of a point
};

// c: C_IJ in GPa, positive definite; density in g/cm^3. Error for a C that
// is not positive definite (a velocity is imaginary in some direction).
WaveSection SampleWaveSection(const Matrix6& c, double density, WaveSurface surface, const Vector3& normal,
                              double step_degrees);

}  // namespace ombrivax
