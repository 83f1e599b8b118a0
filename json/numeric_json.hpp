// JSON of the numeric tensor reports: the elastic analysis, directional
// values, a turned tensor and a measurement brought to a group's symmetry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "numerical/elastic.hpp"
#include "json/json.hpp"
#include "numerical/longitudinal.hpp"
#include "numerical/reading.hpp"
#include "tensors/symmetrize.hpp"
#include "tensors/tensor.hpp"
#include "numerical/turnedform.hpp"
#include "numerical/tensor_symmetry_search.hpp"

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
// source, stiffness, eigenvalues, stable; found from the numbers also turned,
// rotation, axes_stiffness, transversely_isotropic, isotropic}, conditions [{condition, left, right, holds}], voigt, reuss, hill,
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
// max_direction, anisotropy, own_symmetry (OwnSymmetryJson), transverse (for
// rank 3, else null)}
Json ToJson(const DirectionalReport& r, const std::optional<TensorSymmetry>& own);
Json ToJson(const TransverseReport& r);

// The symmetry of a tensor's numbers searched in every orientation: {group,
// system, given_axes, rotation (rows: the group's x, y, z in the axes
// given), misfit, transversely_isotropic, isotropic, tolerance, components
// (all 3^rank in the group's axes)}; null when not searched.
Json OwnSymmetryJson(const std::optional<TensorSymmetry>& s);

// {state ("indices", "irrational", "needs_cell"), indices, text ("[110]"),
// four_indices and four_text (hexagonal axes, else null), angle (degrees
// from the direction to the indices: 0, or the nearest small ones')}; null
// when no crystal axes are known.
Json ToJson(const CrystalReading& r);
// Beside every Cartesian direction of a report (a 3-array under a key
// "direction" or "..._direction", and each row of "polarizations"), the
// same in the crystal's axes under the key with "_crystal" added (null
// without crystal axes); and "crystal_axes": null, or {family (of the
// group, null without), cell {lengths, angles} (null without), frame (the
// rule of docs/frames.md)}.
void AddCrystalReadings(Json& report, const Lattice& lattice);

// A tensor of the form's type from all 3^rank components t: {type, notation,
// matrix (the named entries as TensorMatrix lays them out, or null),
// entries {name: value}, components [{indices, value}]}.
Json TensorJson(const TensorForm& form, const std::vector<double>& t);

// {type, notation, free [{name, value}], entries {name: value}, matrix,
// norm, asymmetric, forbidden, forbidden_fraction (|T - nearest| / |T|),
// own_symmetry (OwnSymmetryJson)}.
Json SymmetrizedJson(const TensorForm& form, const Symmetrized& s, const std::optional<TensorSymmetry>& own);

// {type, rotation (exact entries as text), determinant, count, free [names],
// dependent [{name, terms [{free, coefficient}]}] (coefficients exact, as
// "sqrt(6)/3"), zero [names]}.
Json ToJson(const TurnedForm& t);

}  // namespace ombrivax
