// JSON of the numeric tensor reports: the elastic analysis, directional
// values, a turned tensor and a measurement brought to a group's symmetry.
#pragma once

#include <string>
#include <vector>

#include "numerical/elastic.hpp"
#include "json/json.hpp"
#include "numerical/longitudinal.hpp"
#include "tensors/symmetrize.hpp"
#include "tensors/tensor.hpp"
#include "numerical/turnedform.hpp"

namespace ombrivax {

Json ToJson(const Vector3& v);
Json ToJson(const RealMatrix3& m);
Json ToJson(const Matrix6& m);
Json ToJson(const Moduli& m);  // {bulk, shear, young, poisson}
// {min, min_direction, max, max_direction[, min_second_direction,
// max_second_direction], anisotropy (max/min, null unless min > 0)}
Json ToJson(const DirectionalExtremes& e);
// {stable, eigenvalues, symmetric, asymmetry, stiffness, compliance,
// laue_class {symbol, system, given, group, misfit, standard_setting,
// source}, conditions [{condition, left, right, holds}], voigt, reuss, hill,
// universal_anisotropy, zener, young, linear_compressibility, shear,
// poisson (null when C is not positive definite), density, wave_units (with
// a density), piezoelectric (e and eps as given, or null), velocities
// [{direction, longitudinal, shear_fast, shear_slow, polarizations, and
// WaveEnergyJson's members}], velocity_extremes {longitudinal, shear_fast,
// shear_slow}, and the members of AddElasticScalars}
Json ToJson(const ElasticReport& r);
Json ToJson(const StabilityCondition& c);  // {condition, left, right, holds}
// The elastic report as its front ends give it: {units (those of the
// stiffness), input ("stiffness", or "compliance" when the compliance was
// given), then ToJson(r)'s members}.
Json ElasticJson(const ElasticReport& r, const std::string& units, bool compliance_given);
// {quantity, values [{direction, value}], min, min_direction, max,
// max_direction, anisotropy}
Json ToJson(const DirectionalReport& r);  // with transverse, for rank 3
Json ToJson(const TransverseReport& r);

// A tensor of the form's type from all 3^rank components t: {type, notation,
// matrix (the named entries as TensorMatrix lays them out, or null),
// entries {name: value}, components [{indices, value}]}.
Json TensorJson(const TensorForm& form, const std::vector<double>& t);

// {type, notation, free [{name, value}], entries {name: value}, matrix,
// norm, asymmetric, forbidden, forbidden_fraction (|T - nearest| / |T|)}.
Json SymmetrizedJson(const TensorForm& form, const Symmetrized& s);

// {type, rotation (exact entries as text), determinant, count, free [names],
// dependent [{name, terms [{free, coefficient}]}] (coefficients exact, as
// "sqrt(6)/3"), zero [names]}.
Json ToJson(const TurnedForm& t);

}  // namespace ombrivax
