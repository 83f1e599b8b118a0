// JSON of the waves along a direction beyond their phase velocities: the
// energy velocities and power-flow angles, and the piezoelectric stiffening.
#pragma once

#include "numerical/elastic.hpp"
#include "json/json.hpp"

namespace ombrivax {

// The members a velocities entry of the elastic report gains, each a list
// over its three branches: group_velocities (km/s, Cartesian; null where
// undefined), group_speeds, power_flow_angles (degrees), degenerate_with
// (the branch of the same velocity or null), stiffened (null without e and
// eps^S, else {piezoelectric_vector, permittivity_along, velocities, rho_v2,
// unstiffened_rho_v2, coupling_squared, field_coupling_squared,
// polarizations}).
Json WaveEnergyJson(const WaveVelocities& w);
// {e (3 x 6, C/m^2), permittivity (3 x 3, relative at constant strain),
// units}.
Json PiezoelectricJson(const PiezoelectricMedium& m);
// The units of the waves' figures, by member.
Json WaveUnitsJson();

}  // namespace ombrivax
