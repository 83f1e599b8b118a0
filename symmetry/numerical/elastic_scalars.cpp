// The scalars of the elastic report beside its averages, each computed by
// the file of its science.
#include <cmath>
#include <string_view>

#include "core/error.hpp"
#include "numerical/elastic.hpp"
#include "numerical/magnitude.hpp"

namespace ombrivax {

namespace {

// The classes whose standard axes make C orthotropic (no entry coupling a
// normal strain to a shear, nor two shears): the shear factors' axes.
bool Orthotropic(const ElasticReport& r) {
  const std::string_view s = r.laue->system;
  return r.standard_setting && (s == "cubic" || s == "hexagonal" || s == "tetragonal I" || s == "orthorhombic");
}

void CheckScalars(const ElasticReport& r) {
  std::vector<double> x;
  if (r.hashin_shtrikman) {
    const HashinShtrikmanBounds& h = *r.hashin_shtrikman;
    x.insert(x.end(), {h.bulk_lower, h.bulk_upper, h.shear_lower, h.shear_upper});
  }
  if (r.derived) {
    x.insert(x.end(), {r.derived->pugh, r.derived->lame_lambda, r.derived->lame_mu});
    for (const CauchyPressure& c : r.derived->cauchy) x.push_back(c.value);
  }
  if (r.anisotropy) x.insert(x.end(), {r.anisotropy->chung_buessem, r.anisotropy->log_euclidean});
  if (r.acoustic) {
    x.insert(x.end(), {r.acoustic->longitudinal, r.acoustic->transverse, r.acoustic->mean});
    if (r.acoustic->debye) x.insert(x.end(), {*r.acoustic->debye, *r.acoustic->clarke, *r.acoustic->cahill});
  }
  if (r.pressure) x.insert(x.end(), r.pressure->eigenvalues.begin(), r.pressure->eigenvalues.end());
  CheckFinite(x, "the stiffness matrix's entries are too far apart in magnitude to analyse");
}

}  // namespace

void AnalyzeScalars(ElasticReport& r, const ElasticOptions& options) {
  if (options.pressure) {
    if (!std::isfinite(*options.pressure)) Fail("the pressure must be a finite number");
    CheckMagnitude(*options.pressure, "the pressure");
  }
  if (options.atoms_per_volume) {
    // From the loosest solids (solid helium, 0.02 atoms per A^3, hydrogen
    // 0.05) to the densest (diamond, 0.176): a wide margin on both sides.
    const double n = *options.atoms_per_volume;
    if (!(n >= 1e-3 && n <= 1))
      Fail("the atoms per volume, " + SixDigits(n) +
           " per cubic angstrom, is no crystal's (diamond has the most, 0.176; the solid rare gases about 0.02)");
    if (!options.density) Fail("the atoms per volume go with a density (the sound velocities)");
  }
  if (r.stable) {
    const bool cubic = std::string_view(r.laue->system) == "cubic" && r.standard_setting;
    r.hashin_shtrikman = HashinShtrikman(r.stiffness);
    r.derived = DeriveElastic(r.stiffness, r.hill, cubic);
    r.anisotropy = Anisotropy(r.stiffness, r.voigt, r.reuss, Orthotropic(r));
    if (options.density)
      r.acoustic = AverageAcoustics(r.hill, *options.density, options.gpa_per_unit, options.atoms_per_volume);
  } else {
    r.instability = ExplainInstability(r.stiffness);
  }
  if (options.pressure) {
    PressureStability p;
    p.pressure = *options.pressure;
    p.stiffness = PressureStiffness(r.stiffness, p.pressure);
    p.eigenvalues = EigenSymmetric(p.stiffness).values;
    p.stable = p.eigenvalues[0] > 0;
    const LaueClass& laue = r.standard_setting ? *r.laue : LaueClassList[std::size(LaueClassList) - 1];
    p.conditions = StabilityConditions(laue, PressureStiffness(r.class_stiffness, p.pressure));
    r.pressure = p;
  }
  CheckScalars(r);
}

}  // namespace ombrivax
