#include "numerical/acoustic_averages.hpp"

#include <cmath>
#include <numbers>

#include "numerical/elastic.hpp"

namespace ombrivax {

namespace {

// SI, exact since 2019.
constexpr double kPlanck = 6.62607015e-34;     // J s
constexpr double kBoltzmann = 1.380649e-23;    // J/K
constexpr double kAvogadro = 6.02214076e23;    // 1/mol

}  // namespace

AcousticAverages AverageAcoustics(const Moduli& hill, double density, double gpa_per_unit,
                                  std::optional<double> atoms_per_volume) {
  AcousticAverages a;
  // GPa / (g/cm^3) = (km/s)^2.
  const double k = hill.bulk * gpa_per_unit, g = hill.shear * gpa_per_unit;
  a.longitudinal = std::sqrt((k + 4 * g / 3) / density);
  a.transverse = std::sqrt(g / density);
  a.mean = std::cbrt(3 / (2 / std::pow(a.transverse, 3) + 1 / std::pow(a.longitudinal, 3)));
  if (!atoms_per_volume) return a;
  a.atoms_per_volume = atoms_per_volume;
  const double n = *atoms_per_volume * 1e30;  // 1/m^3
  const double rho = density * 1e3;           // kg/m^3
  a.atomic_mass = rho / n * 1e3 * kAvogadro;  // g/mol
  a.debye = kPlanck / kBoltzmann * std::cbrt(3 * n / (4 * std::numbers::pi)) * a.mean * 1e3;
  const double n23 = std::cbrt(n * n);
  a.clarke = 0.87 * kBoltzmann * n23 * std::sqrt(hill.young * gpa_per_unit * 1e9 / rho);
  a.cahill = std::cbrt(std::numbers::pi / 6) * kBoltzmann * n23 * (a.longitudinal + 2 * a.transverse) * 1e3;
  return a;
}

}  // namespace ombrivax
