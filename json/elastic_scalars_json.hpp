// The JSON of the elastic report's scalars beside its averages.
#pragma once

#include "json/json.hpp"
#include "numerical/elastic.hpp"

namespace ombrivax {

// Adds to j: hashin_shtrikman {bulk_lower, bulk_upper, shear_lower,
// shear_upper, comparison_media}, derived {pugh_ratio, cauchy_pressures
// [{name, value}], kleinman, lame_lambda, lame_mu}, anisotropy
// {universal, chung_buessem, log_euclidean, percent_bulk, percent_shear,
// shear_factors [A1, A2, A3] or null, zener} (each null when C is not
// positive definite), acoustic_averages {longitudinal, transverse, mean,
// atoms_per_volume, atomic_mass, debye_temperature, clarke, cahill} (null
// without a density), instability {strains [{eigenvalue, voigt, tensor,
// principal, axes}], soft_direction {direction, polarization, rho_v2}}
// (null when C is positive definite), pressure {pressure, stiffness,
// eigenvalues, stable, conditions} (null without one).
void AddElasticScalars(Json& j, const ElasticReport& r);

}  // namespace ombrivax
