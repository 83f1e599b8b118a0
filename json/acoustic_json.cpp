#include "json/acoustic_json.hpp"

#include "json/numeric_json.hpp"

namespace ombrivax {

namespace {

// The branches' names, as the velocities entries list them.
const char* const kBranchNames[3] = {"quasi-longitudinal", "fast quasi-shear", "slow quasi-shear"};

Json Stiffened(const StiffenedWaves& s) {
  Json j;
  j["piezoelectric_vector"] = ToJson(s.piezoelectric_vector);
  j["permittivity_along"] = s.permittivity_along;
  for (const char* key : {"velocities", "rho_v2", "unstiffened_rho_v2", "coupling_squared", "field_coupling_squared",
                          "polarizations"})
    j[key] = Json::array();
  for (const StiffenedBranch& b : s.branches) {
    // null where the stiffened velocity is imaginary (rho v^2 < 0).
    j["velocities"].push_back(b.modulus > 0 ? Json(b.velocity) : Json(nullptr));
    j["rho_v2"].push_back(b.modulus);
    j["unstiffened_rho_v2"].push_back(b.unstiffened);
    j["coupling_squared"].push_back(b.modulus > 0 ? Json(b.coupling_squared) : Json(nullptr));
    j["field_coupling_squared"].push_back(b.modulus > 0 ? Json(b.field_coupling_squared) : Json(nullptr));
    j["polarizations"].push_back(ToJson(b.polarization));
  }
  return j;
}

}  // namespace

Json WaveEnergyJson(const WaveVelocities& w) {
  Json j;
  for (const char* key : {"group_velocities", "group_speeds", "power_flow_angles", "degenerate_with"}) j[key] = Json::array();
  for (const BranchEnergy& e : w.energy) {
    j["group_velocities"].push_back(e.defined ? ToJson(e.group_velocity) : Json(nullptr));
    j["group_speeds"].push_back(e.defined ? Json(e.group_speed) : Json(nullptr));
    j["power_flow_angles"].push_back(e.defined ? Json(e.power_flow_angle) : Json(nullptr));
    j["degenerate_with"].push_back(e.degenerate_with < 0 ? Json(nullptr) : Json(kBranchNames[e.degenerate_with]));
  }
  j["stiffened"] = w.stiffened ? Stiffened(*w.stiffened) : Json(nullptr);
  return j;
}

Json PiezoelectricJson(const PiezoelectricMedium& m) {
  static const int pair[6][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 2}, {2, 0}, {0, 1}};
  Json j;
  j["e"] = Json::array();
  for (int k = 0; k < 3; ++k) {
    Json row = Json::array();
    for (const auto& p : pair) row.push_back(m.e[std::size_t((k * 3 + p[0]) * 3 + p[1])]);
    j["e"].push_back(row);
  }
  j["permittivity"] = ToJson(m.permittivity);
  j["units"] = {{"e", "C/m^2"}, {"permittivity", "eps0 (relative, at constant strain)"}};
  return j;
}

Json WaveUnitsJson() {
  return {{"velocities", "km/s"},         {"rho_v2", "GPa"},
          {"group_velocities", "km/s"},   {"group_speeds", "km/s"},
          {"power_flow_angles", "degrees"}, {"piezoelectric_vector", "C/m^2"},
          {"permittivity_along", "eps0"}};
}

}  // namespace ombrivax
