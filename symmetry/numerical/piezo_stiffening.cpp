#include "numerical/piezo_stiffening.hpp"

#include <algorithm>
#include <cmath>

#include "core/error.hpp"
#include "numerical/elastic.hpp"
#include "numerical/magnitude.hpp"
#include "numerical/rotate.hpp"
#include "numerical/directional.hpp"

namespace ombrivax {

namespace {

// The largest piezoelectric stress coefficients known, of relaxor
// ferroelectric crystals, are a few tens of C/m^2.
constexpr double kMostPiezoelectric = 100;

}  // namespace

void CheckPiezoelectricMedium(const PiezoelectricMedium& m) {
  if (m.e.size() != 27) Fail("the piezoelectric stress tensor has 27 components, not " + std::to_string(m.e.size()));
  CheckFinite(m.e, "the piezoelectric stress tensor's components must be finite numbers");
  double largest = 0;
  for (double x : m.e) largest = std::max(largest, std::abs(x));
  if (largest > kMostPiezoelectric)
    Fail("the piezoelectric stress tensor e has an entry of " + SixDigits(largest) + " C/m^2, beyond any crystal's (" +
         SixDigits(kMostPiezoelectric) + " at most): give e in C/m^2, not the strain coefficients d in pC/N");
  std::vector<double> entries;
  for (const auto& row : m.permittivity) entries.insert(entries.end(), row.begin(), row.end());
  CheckFinite(entries, "the permittivity's components must be finite numbers");
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < i; ++j)
      if (std::abs(m.permittivity[i][j] - m.permittivity[j][i]) > 1e-9 * std::abs(m.permittivity[i][i] + m.permittivity[j][j]))
        Fail("the permittivity is not symmetric: eps" + std::to_string(i + 1) + std::to_string(j + 1) + " differs from eps" +
             std::to_string(j + 1) + std::to_string(i + 1));
  const SymmetricEigen<3> eigen = EigenSymmetric(m.permittivity);
  if (!(eigen.values[0] > 0))
    Fail("the permittivity is not positive definite (its eigenvalues run from " + SixDigits(eigen.values[0]) + " to " +
         SixDigits(eigen.values[2]) + "): no crystal has it");
  if (eigen.values[2] < 1)
    Fail("the relative permittivity eps/eps0 is below 1, the vacuum's, along every direction (at most " +
         SixDigits(eigen.values[2]) + "): give it relative to eps0, not in F/m (eps0 = 8.8541878128e-12 F/m)");
}

StiffenedWaves StiffenedChristoffel(const Matrix6& c, const PiezoelectricMedium& m, double density, const Vector3& n,
                                    double gpa_per_unit) {
  StiffenedWaves s;
  s.direction = n;
  RealMatrix3 gamma = ContractOuter(StiffnessTensor(c), n);
  for (auto& row : gamma)
    for (double& x : row) x *= gpa_per_unit;
  const SymmetricEigen<3> plain = EigenSymmetric(gamma);
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 3; ++i) s.piezoelectric_vector[j] += m.e[std::size_t((k * 3 + i) * 3 + j)] * n[k] * n[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s.permittivity_along += n[i] * m.permittivity[i][j] * n[j];
  // (C/m^2)^2 / (F/m) = J/m^3 = Pa, in GPa.
  const double scale = 1e-9 / (s.permittivity_along * kVacuumPermittivity);
  RealMatrix3 stiffened = gamma;
  for (int j = 0; j < 3; ++j)
    for (int l = 0; l < 3; ++l) stiffened[j][l] += s.piezoelectric_vector[j] * s.piezoelectric_vector[l] * scale;
  const SymmetricEigen<3> e = EigenSymmetric(stiffened);
  const std::array<std::size_t, 3> order = BranchOrder(e, n);
  for (std::size_t k = 0; k < 3; ++k) {
    StiffenedBranch& b = s.branches[k];
    const std::size_t rank = order[k];
    b.modulus = e.values[rank];
    b.unstiffened = plain.values[rank];
    b.polarization = CanonicalAxis(e.vectors[rank]);
    if (b.modulus > 0) {
      b.velocity = std::sqrt(b.modulus / density);
      b.coupling_squared = std::max(0.0, (b.modulus - b.unstiffened) / b.modulus);
      const double along = Dot(s.piezoelectric_vector, e.vectors[rank]);
      b.field_coupling_squared = along * along * scale / b.modulus;
    }
  }
  return s;
}

}  // namespace ombrivax
