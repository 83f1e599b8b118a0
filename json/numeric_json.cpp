#include "json/numeric_json.hpp"

#include "json/elastic_scalars_json.hpp"

#include <algorithm>
#include <cmath>

#include "json/acoustic_json.hpp"

namespace ombrivax {

namespace {

// A number, or null where it is not finite (JSON has no infinity).
Json Number(double x) { return std::isfinite(x) ? Json(x) : Json(nullptr); }

Json Optional(const std::optional<double>& x) { return x ? Number(*x) : Json(nullptr); }

Json Type(const TensorType& t) {
  Json j;
  j["name"] = t.name;
  j["symbol"] = t.symbol;
  j["jahn"] = t.jahn;
  j["rank"] = t.rank;
  return j;
}

Json Matrix(const TensorForm& form, const std::vector<double>& entries) {
  const auto grid = TensorMatrix(form);
  if (grid.empty()) return nullptr;
  Json rows = Json::array();
  for (const auto& row : grid) {
    Json r = Json::array();
    for (const TensorPlace& p : row) r.push_back(p.sign == 0 ? 0.0 : p.sign * entries[p.component]);
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

Json OwnSymmetryJson(const std::optional<TensorSymmetry>& s) {
  if (!s) return nullptr;
  Json j;
  j["group"] = s->group;
  j["system"] = CrystalSystemOf(s->group);
  j["given_axes"] = s->given_axes;
  j["rotation"] = ToJson(s->rotation);
  j["misfit"] = s->misfit;
  j["transversely_isotropic"] = s->transversely_isotropic;
  j["isotropic"] = s->isotropic;
  j["tolerance"] = s->tolerance;
  j["components"] = s->turned;
  return j;
}

Json ToJson(const Vector3& v) { return Json::array({v[0], v[1], v[2]}); }

Json ToJson(const RealMatrix3& m) {
  Json j = Json::array();
  for (const auto& row : m) j.push_back(ToJson(Vector3{row[0], row[1], row[2]}));
  return j;
}

Json ToJson(const Matrix6& m) {
  Json j = Json::array();
  for (const auto& row : m) {
    Json r = Json::array();
    for (double x : row) r.push_back(Number(x));
    j.push_back(r);
  }
  return j;
}

Json ToJson(const Moduli& m) {
  Json j;
  j["bulk"] = Number(m.bulk);
  j["shear"] = Number(m.shear);
  j["young"] = Number(m.young);
  j["poisson"] = Number(m.poisson);
  return j;
}

Json ToJson(const DirectionalExtremes& e) {
  Json j;
  j["min"] = Number(e.min);
  j["min_direction"] = ToJson(e.min_direction);
  if (e.has_second) j["min_second_direction"] = ToJson(e.min_second);
  j["max"] = Number(e.max);
  j["max_direction"] = ToJson(e.max_direction);
  if (e.has_second) j["max_second_direction"] = ToJson(e.max_second);
  j["anisotropy"] = Optional(e.anisotropy);
  j["isotropic"] = e.isotropic;
  return j;
}

Json ToJson(const StabilityCondition& c) {
  Json k;
  k["condition"] = c.text;
  k["left"] = Number(c.left);
  k["right"] = Number(c.right);
  k["holds"] = c.holds;
  return k;
}

Json ToJson(const ElasticReport& r) {
  Json j;
  j["stable"] = r.stable;
  j["eigenvalues"] = Json::array();
  for (double x : r.eigenvalues) j["eigenvalues"].push_back(x);
  j["symmetric"] = r.symmetric;
  j["asymmetry"] = r.asymmetry;
  j["stiffness"] = ToJson(r.stiffness);
  j["compliance"] = ToJson(r.compliance);
  Json laue;
  laue["symbol"] = r.laue->symbol;
  laue["system"] = r.laue->system;
  laue["given"] = r.laue_given;
  laue["group"] = r.group;
  laue["misfit"] = r.laue_misfit;
  laue["standard_setting"] = r.standard_setting;
  laue["source"] = r.standard_setting ? r.laue->source : LaueClassList[std::size(LaueClassList) - 1].source;
  // The conditions are evaluated on C symmetrized to the class's form.
  laue["stiffness"] = ToJson(r.class_stiffness);
  laue["eigenvalues"] = Json::array();
  for (double x : r.class_eigenvalues) laue["eigenvalues"].push_back(x);
  laue["stable"] = r.class_stable;
  // Found from the numbers: the class's axes (rows: its x, y, z in the axes
  // C was given in) and C in them; the identity and C where it has the form
  // as given.
  if (!r.laue_given) {
    laue["turned"] = r.symmetry_turned;
    laue["rotation"] = ToJson(r.symmetry_rotation);
    laue["axes_stiffness"] = ToJson(r.axes_stiffness);
    laue["transversely_isotropic"] = r.transversely_isotropic;
    laue["isotropic"] = r.isotropic;
  }
  j["laue_class"] = laue;
  j["conditions"] = Json::array();
  for (const StabilityCondition& c : r.conditions) j["conditions"].push_back(ToJson(c));
  j["voigt"] = ToJson(r.voigt);
  j["reuss"] = ToJson(r.reuss);
  j["hill"] = ToJson(r.hill);
  j["universal_anisotropy"] = Number(r.universal_anisotropy);
  j["zener"] = Optional(r.zener);
  j["without_meaning"] = MeaninglessAverages(r);
  j["young"] = r.directional ? ToJson(r.young) : Json(nullptr);
  j["linear_compressibility"] = r.directional ? ToJson(r.linear_compressibility) : Json(nullptr);
  j["shear"] = r.directional ? ToJson(r.shear) : Json(nullptr);
  j["poisson"] = r.directional ? ToJson(r.poisson) : Json(nullptr);
  j["density"] = Optional(r.density);
  if (r.density) j["wave_units"] = WaveUnitsJson();
  j["piezoelectric"] = r.piezoelectric ? PiezoelectricJson(*r.piezoelectric) : Json(nullptr);
  j["velocities"] = Json::array();
  for (const WaveVelocities& w : r.waves) {
    Json v;
    v["direction"] = ToJson(w.direction);
    // null where the velocity is imaginary (rho v^2 < 0).
    v["longitudinal"] = w.longitudinal_modulus >= 0 ? Json(w.longitudinal) : Json(nullptr);
    v["shear_fast"] = w.fast_modulus >= 0 ? Json(w.shear_fast) : Json(nullptr);
    v["shear_slow"] = w.slow_modulus >= 0 ? Json(w.shear_slow) : Json(nullptr);
    v["rho_v2"] = Json::array({w.longitudinal_modulus, w.fast_modulus, w.slow_modulus});
    v["branches"] = Json::array({"quasi-longitudinal", "fast quasi-shear", "slow quasi-shear"});
    v["polarizations"] = Json::array({ToJson(w.longitudinal_polarization), ToJson(w.fast_polarization),
                                      ToJson(w.slow_polarization)});
    const Json energy = WaveEnergyJson(w);
    for (const auto& [key, value] : energy.items()) v[key] = value;
    j["velocities"].push_back(v);
  }
  AddElasticScalars(j, r);
  if (r.velocity_extremes) {
    Json v;
    v["longitudinal"] = ToJson((*r.velocity_extremes)[0]);
    v["shear_fast"] = ToJson((*r.velocity_extremes)[1]);
    v["shear_slow"] = ToJson((*r.velocity_extremes)[2]);
    j["velocity_extremes"] = v;
  } else {
    j["velocity_extremes"] = nullptr;
  }
  return j;
}

Json ElasticJson(const ElasticReport& r, const std::string& units, bool compliance_given) {
  Json j;
  j["units"] = units;
  j["input"] = compliance_given ? "compliance" : "stiffness";
  const Json body = ToJson(r);
  for (const auto& [key, value] : body.items()) j[key] = value;
  return j;
}

Json ToJson(const DirectionalReport& r, const std::optional<TensorSymmetry>& own) {
  Json j;
  j["quantity"] = r.quantity;
  j["values"] = Json::array();
  for (const DirectionalValue& v : r.values) {
    Json k;
    k["direction"] = ToJson(v.direction);
    k["value"] = Number(v.value);
    j["values"].push_back(k);
  }
  j["min"] = Number(r.min.value);
  j["min_direction"] = ToJson(r.min.direction);
  j["max"] = Number(r.max.value);
  j["max_direction"] = ToJson(r.max.direction);
  j["anisotropy"] = Optional(r.anisotropy);
  j["isotropic"] = r.isotropic;
  j["own_symmetry"] = OwnSymmetryJson(own);
  j["transverse"] = r.transverse ? ToJson(*r.transverse) : Json(nullptr);
  return j;
}

Json ToJson(const TransverseReport& r) {
  Json j;
  j["quantity"] = r.quantity;
  j["units"] = "the input's";
  j["values"] = Json::array();
  for (const TransverseValue& v : r.values) {
    Json k;
    k["direction"] = ToJson(v.direction);
    k["second"] = ToJson(v.second);
    k["value"] = Number(v.value);
    j["values"].push_back(k);
  }
  for (const auto& [key, e] : {std::pair<const char*, const SphereExtreme*>{"min", &r.min}, {"max", &r.max}}) {
    j[key] = Number(e->value);
    j[std::string(key) + "_direction"] = ToJson(e->direction);
    j[std::string(key) + "_second"] = ToJson(e->second);
  }
  return j;
}

Json ToJson(const CrystalReading& r) {
  if (r.state == CrystalReading::kNone) return nullptr;
  Json j;
  j["state"] = r.state == CrystalReading::kIndices ? "indices" : r.state == CrystalReading::kIrrational ? "irrational" : "needs_cell";
  if (r.state == CrystalReading::kNeedsCell) {
    j["indices"] = j["text"] = j["four_indices"] = j["four_text"] = j["angle"] = nullptr;
    return j;
  }
  j["indices"] = r.indices.indices;
  j["text"] = IndicesText(r.indices.indices, r.plane);
  j["four_indices"] = r.indices.hexagonal.empty() ? Json(nullptr) : Json(r.indices.hexagonal);
  j["four_text"] = r.indices.hexagonal.empty() ? Json(nullptr) : Json(IndicesText(r.indices.hexagonal, r.plane));
  j["angle"] = r.indices.angle;
  return j;
}

namespace {

bool IsVector(const Json& v) {
  return v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
}

Vector3 VectorOf(const Json& v) { return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()}; }

void AddReadings(Json& j, const Lattice& lattice) {
  if (j.is_array()) {
    for (Json& item : j) AddReadings(item, lattice);
    return;
  }
  if (!j.is_object()) return;
  Json added = Json::object();
  for (auto& [key, value] : j.items()) {
    const bool direction = key == "direction" || key.ends_with("_direction");
    if (direction && IsVector(value)) {
      added[key + "_crystal"] = ToJson(ReadInAxes(VectorOf(value), lattice));
    } else if (key == "polarizations" && value.is_array()) {
      Json rows = Json::array();
      for (const Json& p : value) rows.push_back(IsVector(p) ? ToJson(ReadInAxes(VectorOf(p), lattice)) : Json(nullptr));
      added[key + "_crystal"] = rows;
    } else {
      AddReadings(value, lattice);
    }
  }
  for (auto& [key, value] : added.items()) j[key] = value;
}

}  // namespace

void AddCrystalReadings(Json& report, const Lattice& lattice) {
  AddReadings(report, lattice);
  if (!HasCrystalAxes(lattice)) {
    report["crystal_axes"] = nullptr;
    return;
  }
  Json axes;
  axes["family"] = lattice.family == LatticeFamily::kCartesian ? Json(nullptr) : Json(FamilyName(lattice.family));
  if (HasCell(lattice)) {
    const Cell cell = CellOf(lattice);
    axes["cell"] = {{"lengths", ToJson(cell.lengths)}, {"angles", ToJson(cell.angles)}};
  } else {
    axes["cell"] = nullptr;
  }
  axes["frame"] = "z along c, y along b* (normal to a and c), x = y x z";
  report["crystal_axes"] = axes;
}

Json TensorJson(const TensorForm& form, const std::vector<double>& t) {
  std::vector<double> entries(form.components.size(), 0);
  for (std::size_t c = 0; c < form.components.size(); ++c) {
    std::vector<int> tuple;
    for (int i : form.components[c].indices) tuple.push_back(i - 1);
    entries[c] = t[TupleIndex(tuple)] * form.components[c].factor.to_double();
  }
  Json j;
  j["type"] = Type(form.type);
  j["notation"] = form.table_factors ? "tables" : "components";
  j["matrix"] = Matrix(form, entries);
  Json named = Json::object();
  for (std::size_t c = 0; c < form.components.size(); ++c) named[form.components[c].name] = Number(entries[c]);
  j["entries"] = named;
  j["components"] = Json::array();
  for (std::size_t i = 0; i < t.size(); ++i) {
    Json indices = Json::array();
    std::vector<int> digits(std::size_t(form.type.rank));
    std::size_t rest = i;
    for (std::size_t k = digits.size(); k-- > 0;) digits[k] = int(rest % 3) + 1, rest /= 3;
    for (int d : digits) indices.push_back(d);
    Json k;
    k["indices"] = indices;
    k["value"] = Number(t[i]);
    j["components"].push_back(k);
  }
  return j;
}

Json SymmetrizedJson(const TensorForm& form, const Symmetrized& s, const std::optional<TensorSymmetry>& own) {
  Json j;
  j["type"] = Type(form.type);
  j["notation"] = form.table_factors ? "tables" : "components";
  j["free"] = Json::array();
  for (std::size_t f = 0; f < form.free.size(); ++f) {
    Json k;
    k["name"] = form.components[form.free[f]].name;
    k["value"] = Number(s.free[f]);
    j["free"].push_back(k);
  }
  Json named = Json::object();
  for (std::size_t c = 0; c < form.components.size(); ++c) named[form.components[c].name] = Number(s.entries[c]);
  j["entries"] = named;
  j["matrix"] = Matrix(form, s.entries);
  j["norm"] = Number(s.norm);
  j["asymmetric"] = Number(s.asymmetric);
  j["forbidden"] = Number(s.forbidden);
  const double off = std::hypot(s.asymmetric, s.forbidden);
  j["forbidden_fraction"] = s.norm == 0 ? Json(nullptr) : Number(off / s.norm);
  j["own_symmetry"] = OwnSymmetryJson(own);
  return j;
}

Json ToJson(const TurnedForm& t) {
  const TensorForm& form = t.form;
  Json j;
  j["type"] = Type(form.type);
  j["notation"] = form.table_factors ? "tables" : "components";
  j["rotation"] = Json::array();
  for (const auto& row : t.frame.rows) {
    Json r = Json::array();
    for (const Surd& x : row) r.push_back(x.to_string());
    j["rotation"].push_back(r);
  }
  j["determinant"] = t.frame.determinant;
  j["count"] = t.free.size();
  j["free"] = Json::array();
  for (std::size_t f : t.free) j["free"].push_back(form.components[f].name);
  j["dependent"] = Json::array();
  j["zero"] = Json::array();
  for (std::size_t c = 0; c < form.components.size(); ++c) {
    if (std::find(t.free.begin(), t.free.end(), c) != t.free.end()) continue;
    if (t.values[c].empty()) {
      j["zero"].push_back(form.components[c].name);
      continue;
    }
    Json d;
    d["name"] = form.components[c].name;
    d["terms"] = Json::array();
    for (const TurnedTerm& term : t.values[c]) {
      Json k;
      k["free"] = form.components[t.free[term.free]].name;
      k["coefficient"] = term.coefficient.to_string();
      d["terms"].push_back(k);
    }
    j["dependent"].push_back(d);
  }
  return j;
}

}  // namespace ombrivax
