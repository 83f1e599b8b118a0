#include "json/elastic_scalars_json.hpp"

#include <cmath>

#include "json/numeric_json.hpp"

namespace ombrivax {

namespace {

Json Number(double x) { return std::isfinite(x) ? Json(x) : Json(nullptr); }
Json Optional(const std::optional<double>& x) { return x ? Number(*x) : Json(nullptr); }

Json Medium(const ComparisonMedium& m) {
  Json j;
  j["bulk"] = Number(m.bulk);  // null: infinite, the limit
  j["shear"] = Number(m.shear);
  return j;
}

Json BoundsJson(const HashinShtrikmanBounds& h) {
  Json j;
  j["bulk_lower"] = h.bulk_lower;
  j["bulk_upper"] = h.bulk_upper;
  j["shear_lower"] = h.shear_lower;
  j["shear_upper"] = h.shear_upper;
  Json media;
  media["bulk_lower"] = Medium(h.bulk_lower_medium);
  media["bulk_upper"] = Medium(h.bulk_upper_medium);
  media["shear_lower"] = Medium(h.shear_lower_medium);
  media["shear_upper"] = Medium(h.shear_upper_medium);
  j["comparison_media"] = media;
  return j;
}

Json DerivedJson(const DerivedElastic& d) {
  Json j;
  j["pugh_ratio"] = d.pugh;
  j["cauchy_pressures"] = Json::array();
  for (const CauchyPressure& c : d.cauchy) j["cauchy_pressures"].push_back({{"name", c.name}, {"value", c.value}});
  j["kleinman"] = Optional(d.kleinman);
  j["lame_lambda"] = d.lame_lambda;
  j["lame_mu"] = d.lame_mu;
  return j;
}

Json AnisotropyJson(const ElasticReport& r) {
  const AnisotropyIndices& a = *r.anisotropy;
  Json j;
  j["universal"] = Number(r.universal_anisotropy);
  j["chung_buessem"] = a.chung_buessem;
  j["log_euclidean"] = a.log_euclidean;
  j["percent_bulk"] = a.percent_bulk;
  j["percent_shear"] = a.percent_shear;
  j["shear_factors"] = a.shear_factors ? Json::array({(*a.shear_factors)[0], (*a.shear_factors)[1], (*a.shear_factors)[2]})
                                       : Json(nullptr);
  j["zener"] = Optional(r.zener);
  return j;
}

Json AcousticJson(const AcousticAverages& a) {
  Json j;
  j["longitudinal"] = a.longitudinal;
  j["transverse"] = a.transverse;
  j["mean"] = a.mean;
  j["atoms_per_volume"] = Optional(a.atoms_per_volume);
  j["atomic_mass"] = Optional(a.atomic_mass);
  j["debye_temperature"] = Optional(a.debye);
  j["clarke"] = Optional(a.clarke);
  j["cahill"] = Optional(a.cahill);
  return j;
}

Json InstabilityJson(const Instability& in) {
  Json j;
  j["strains"] = Json::array();
  for (const UnstableStrain& u : in.strains) {
    Json k;
    k["eigenvalue"] = u.eigenvalue;
    k["voigt"] = Json::array();
    for (double x : u.voigt) k["voigt"].push_back(x);
    k["tensor"] = ToJson(u.tensor);
    k["principal"] = Json::array({u.principal[0], u.principal[1], u.principal[2]});
    k["axes"] = Json::array({ToJson(u.axes[0]), ToJson(u.axes[1]), ToJson(u.axes[2])});
    j["strains"].push_back(k);
  }
  Json soft;
  soft["direction"] = ToJson(in.soft.direction);
  soft["polarization"] = ToJson(in.soft.polarization);
  soft["rho_v2"] = in.soft.rho_v2;
  j["soft_direction"] = soft;
  return j;
}

Json PressureJson(const PressureStability& p) {
  Json j;
  j["pressure"] = p.pressure;
  j["stiffness"] = ToJson(p.stiffness);
  j["eigenvalues"] = Json::array();
  for (double x : p.eigenvalues) j["eigenvalues"].push_back(x);
  j["stable"] = p.stable;
  j["conditions"] = Json::array();
  for (const StabilityCondition& c : p.conditions) j["conditions"].push_back(ToJson(c));
  return j;
}

}  // namespace

void AddElasticScalars(Json& j, const ElasticReport& r) {
  j["hashin_shtrikman"] = r.hashin_shtrikman ? BoundsJson(*r.hashin_shtrikman) : Json(nullptr);
  j["derived"] = r.derived ? DerivedJson(*r.derived) : Json(nullptr);
  j["anisotropy"] = r.anisotropy ? AnisotropyJson(r) : Json(nullptr);
  j["acoustic_averages"] = r.acoustic ? AcousticJson(*r.acoustic) : Json(nullptr);
  j["instability"] = r.instability ? InstabilityJson(*r.instability) : Json(nullptr);
  j["pressure"] = r.pressure ? PressureJson(*r.pressure) : Json(nullptr);
}

}  // namespace ombrivax
