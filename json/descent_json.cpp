#include "json/descent_json.hpp"

#include <utility>

#include "json/domainpairs_json.hpp"
#include "json/group_json.hpp"
#include "json/operation_json.hpp"

namespace ombrivax {

namespace {

std::vector<std::string> FreeNames(const TensorForm& form, const std::vector<std::size_t>& positions) {
  std::vector<std::string> names;
  for (std::size_t j : positions) names.push_back(form.components[j].name);
  return names;
}

Json TermsJson(const std::vector<TensorTerm>& terms, const TensorForm& form) {
  Json out = Json::array();
  for (const TensorTerm& t : terms)
    out.push_back({{"free", form.components[form.free[t.free]].name}, {"coefficient", t.coefficient.to_string()}});
  return out;
}

Json VectorJson(const std::vector<Quadratic>& v) {
  Json out = Json::array();
  for (const Quadratic& q : v) out.push_back(q.to_string());
  return out;
}

Json VectorsJson(const std::vector<std::vector<Quadratic>>& vectors) {
  Json out = Json::array();
  for (const auto& v : vectors) out.push_back(VectorJson(v));
  return out;
}

std::vector<std::string> InvariantTexts(const Invariants& inv) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < inv.invariants.size(); ++i) texts.push_back(InvariantText(inv, i));
  return texts;
}

// Degree 0 stands for no coupling up to the largest degree looked at: null.
Json CouplingJson(const char* quantity, const Invariants& inv) {
  return {{"quantity", quantity},
          {"degree", inv.degree == 0 ? Json(nullptr) : Json(inv.degree)},
          {"invariants", InvariantTexts(inv)}};
}

Json ActiveJson(const ActiveRepresentation& a) {
  const Json fixed = VectorsJson(a.fixed);
  const Json states = a.states ? VectorsJson(*a.states) : Json(nullptr);
  Json couplings = Json::array();
  couplings.push_back(CouplingJson("polarization", a.polarization));
  couplings.push_back(CouplingJson("strain", a.strain));
  return {{"representation", a.label},
          {"dimension", a.dimension},
          {"basis", a.basis},
          {"fixed", fixed},
          {"states", states},
          {"couplings", couplings},
          {"cubic_invariants", InvariantTexts(a.cubic)},
          {"continuous_allowed", a.ContinuousAllowed()}};
}

Json MagneticActiveJson(const MagneticActiveRepresentation& a) {
  const Json fixed = VectorsJson(a.fixed);
  const Json states = a.states ? VectorsJson(*a.states) : Json(nullptr);
  Json couplings = Json::array();
  for (const auto& [name, inv] : {std::pair<const char*, const Invariants*>{"magnetization", &a.magnetization},
                                  {"polarization", &a.polarization},
                                  {"strain", &a.strain}})
    couplings.push_back(CouplingJson(name, *inv));
  return {{"representation", a.label},
          {"corepresentation", a.corepresentation},
          {"time_odd", a.time_odd},
          {"dimension", a.dimension},
          {"basis", a.basis},
          {"fixed", fixed},
          {"states", states},
          {"couplings", couplings},
          {"cubic_invariants", InvariantTexts(a.cubic)},
          {"continuous_allowed", a.ContinuousAllowed()}};
}

Json StatesJson(const std::vector<DescentDomainState>& states, bool hexagonal, bool magnetic) {
  Json out = Json::array();
  for (std::size_t i = 0; i < states.size(); ++i) {
    Json operations = Json::array();
    for (const DescentOperation& op : states[i].coset)
      operations.push_back(magnetic ? OperationJson(op.name, op.matrix, hexagonal, op.time_reversal)
                                    : OperationJson(op.name, op.matrix, hexagonal));
    out.push_back({{"state", i + 1}, {"group", states[i].symmetry}, {"operations", std::move(operations)}});
  }
  return out;
}

Json MagneticOrderParameterJson(const MagneticLandauReport& report) {
  Json active = Json::array();
  for (const MagneticActiveRepresentation& a : report.active) active.push_back(MagneticActiveJson(a));
  return {{"active", active}, {"reducible", report.reducible}};
}

Json TensorsJson(const std::vector<SpontaneousTensor>& tensors) {
  Json out = Json::array();
  for (const SpontaneousTensor& t : tensors) out.push_back(ToJson(t));
  return out;
}

}  // namespace

Json ToJson(const SpontaneousTensor& s) {
  const TensorType& t = s.state.type;
  Json states = Json::array();
  for (std::size_t i = 0; i < s.values.size(); ++i) {
    Json components = Json::array();
    for (std::size_t j = 0; j < s.state.components.size(); ++j)
      if (!s.values[i][j].empty())
        components.push_back({{"name", s.state.components[j].name}, {"terms", TermsJson(s.values[i][j], s.state)}});
    // Moved, not copied: an initializer list copies what it is given by name.
    states.push_back({{"state", i + 1}, {"same_as", s.same_as[i] + 1}, {"components", std::move(components)}});
  }
  return {{"type", t.name},
          {"symbol", t.symbol},
          {"description", DescribeTensorType(t)},
          {"parent_free", FreeNames(s.parent, s.parent.free)},
          {"free", FreeNames(s.state, s.state.free)},
          {"spontaneous", FreeNames(s.state, s.spontaneous)},
          {"spontaneous_parts", SpontaneousPartTexts(s)},
          {"distinct", s.distinct},
          {"states", std::move(states)}};
}

Json ToJson(const LandauReport& report) {
  Json active = Json::array();
  for (const ActiveRepresentation& a : report.active) active.push_back(ActiveJson(a));
  Json correlation = Json::array();
  for (const CorrelationEntry& c : report.correlation)
    correlation.push_back({{"G", c.representation}, {"F", c.restricted}});
  return {{"order_parameter", {{"active", active}, {"reducible", report.reducible}}}, {"correlation", correlation}};
}

Json ToJson(const DescentReport& r) {
  const bool magnetic = r.magnetic.has_value();
  Json out = {{"G", r.parent_symbol}, {"F", r.subgroup_class}, {"species", r.species}};
  if (magnetic) out["magnetic"] = true;
  out["orientation"] = r.orientation;
  out["understood"] = r.understood;
  out["subgroup_number"] = r.subgroup_number;
  out["conjugates"] = r.conjugates;
  out["n"] = r.numbers.states;
  if (magnetic) out["ferromagnetic"] = r.numbers.ferromagnetic;
  out["ferroelectric"] = r.numbers.ferroelectric;
  out["ferroelastic"] = r.numbers.ferroelastic;
  if (magnetic) out["ferromagnetic_degree"] = DegreeName(r.degrees.ferromagnetic);
  out["ferroelectric_degree"] = DegreeName(r.degrees.ferroelectric);
  out["ferroelastic_degree"] = DegreeName(r.degrees.ferroelastic);
  out["parent"] = ToJson(r.parent);
  out["states"] = StatesJson(r.states, r.parent.group.group.hexagonal, magnetic);
  out["tensors"] = TensorsJson(r.tensors);
  if (magnetic) {
    out["order_parameter"] = MagneticOrderParameterJson(r.magnetic->landau);
    out["not_given"] = r.magnetic->not_given;
    out["note"] = r.note;
  } else {
    Json landau = ToJson(r.landau);
    for (auto& [key, value] : landau.items()) out[key] = std::move(value);
  }
  if (r.pairs) out["domain_pairs"] = ToJson(*r.pairs, magnetic);
  if (r.pairs && !r.pairs->strain.empty()) {
    Json values = Json::object();
    for (const StrainValue& v : r.pairs->strain) values[v.name] = v.value;
    out["strain_values"] = values;
  }
  // An ordinary report's note comes last, after its pairs; a magnetic one's before them.
  if (!magnetic) out["note"] = r.note;
  return out;
}

}  // namespace ombrivax
