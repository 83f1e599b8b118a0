#include "json/representation_json.hpp"

#include <string>

#include "groups/describe.hpp"
#include "json/group_json.hpp"
#include "json/operation_json.hpp"

namespace ombrivax {

namespace {

// A whole number as a number, anything else as its text.
Json CharacterJson(const Cyclotomic& x, Epsilon epsilon) {
  const std::string text = CharacterText(x, epsilon);
  if (x.is_rational() && text.find('/') == std::string::npos) return std::stoll(text);
  return text;
}

Json CharactersJson(const Character& chi, Epsilon epsilon) {
  Json out = Json::array();
  for (const Cyclotomic& x : chi) out.push_back(CharacterJson(x, epsilon));
  return out;
}

Json OperationJson(const CharacterTable& t, std::size_t r) {
  const Matrix3i& m = t.group.group.operations[r];
  return {{"name", DescribeOperation(m, t.group.group.hexagonal).name}, {"key", KeyJson(m, t.group.group.hexagonal)}};
}

Json ClassesJson(const CharacterTable& t) {
  Json classes = Json::array();
  for (const NamedClass& c : t.Classes()) {
    Json operations = Json::array();
    for (std::size_t r : c.operations) operations.push_back(OperationJson(t, r));
    classes.push_back({{"name", c.name}, {"size", c.operations.size()}, {"operations", std::move(operations)}});
  }
  return classes;
}

void AddRules(Json& out, const SelectionRules& r) {
  out["infrared"] = r.infrared;
  out["raman"] = r.raman;
  out["hyper_raman"] = r.hyper_raman;
  out["silent"] = r.Silent();
}

Json SetsJson(const PartnerSets& sets) {
  Json out = Json::array();
  for (const auto& set : sets) out.push_back(set);
  return out;
}

Json MatricesJson(const RepresentationMatrices& m) {
  Json out = Json::array();
  for (const QuadraticMatrix& a : m.matrices) {
    Json rows = Json::array();
    for (const std::vector<Quadratic>& row : a) {
      Json entries = Json::array();
      for (const Quadratic& x : row) entries.push_back(x.to_string());
      rows.push_back(std::move(entries));
    }
    out.push_back(std::move(rows));
  }
  return out;
}

Json PhysicalJson(const CharacterTableReport& report, std::size_t p) {
  const CharacterTable& t = report.table;
  const PhysicalIrrep& physical = t.physical[p];
  Json parts = Json::array();
  for (std::size_t i : physical.irreps) parts.push_back(t.irreps[i].label);
  Json out = {{"label", physical.label},
              {"dimension", physical.dimension},
              {"characters", CharactersJson(physical.characters, t.epsilon)},
              {"parts", std::move(parts)},
              {"basis",
               {{"linear", SetsJson(report.basis[p].linear)},
                {"rotations", SetsJson(report.basis[p].rotations)},
                {"quadratic", SetsJson(report.basis[p].quadratic)}}}};
  AddRules(out, report.physical_rules[p]);
  if (!report.matrices.empty()) {
    out["matrix_basis"] = report.matrices[p].basis;
    out["matrices"] = MatricesJson(report.matrices[p]);
  }
  return out;
}

Json TermsJson(const CharacterDecomposition& d) {
  Json out = Json::array();
  for (const DecompositionTerm& term : d.Terms())
    out.push_back({{"irrep", term.label}, {"multiplicity", term.multiplicity}});
  return out;
}

}  // namespace

Json ToJson(const CharacterTableReport& report) {
  const CharacterTable& t = report.table;
  Json out = {{"group", ToJson(report.group)}, {"schoenflies", SchoenfliesSymbol(t.group.group)}};
  if (UsesEpsilon(t)) out["epsilon"] = EpsilonText(t.epsilon);
  out["classes"] = ClassesJson(t);
  Json irreps = Json::array();
  for (std::size_t k = 0; k < t.irreps.size(); ++k) {
    const Irrep& i = t.irreps[k];
    Json irrep = {{"label", i.label},
                  {"dimension", i.dimension},
                  {"characters", CharactersJson(i.characters, t.epsilon)},
                  {"real", !t.physical[i.physical].IsComplexPair()},
                  {"physical", t.physical[i.physical].label}};
    AddRules(irrep, report.irrep_rules[k]);
    irreps.push_back(std::move(irrep));
  }
  out["irreps"] = std::move(irreps);
  Json physical = Json::array();
  for (std::size_t p = 0; p < t.physical.size(); ++p) physical.push_back(PhysicalJson(report, p));
  out["physical"] = std::move(physical);
  out["rules"] = report.mulliken_rules;
  return out;
}

Json ToJson(const CoRepresentationReport& report) {
  const CharacterTable& h = report.table.unitary;
  Json out = {{"group", ToJson(report.group)},
              {"unitary",
               {{"symbol", h.group.group.symbol},
                {"class", PointGroupClass(h.group.group)},
                {"schoenflies", SchoenfliesSymbol(h.group.group)},
                {"order", h.Order()}}}};
  if (UsesEpsilon(h)) out["epsilon"] = EpsilonText(h.epsilon);
  out["classes"] = ClassesJson(h);
  Json reps = Json::array();
  for (const CoRepresentation& rep : report.table.corepresentations) {
    Json from = Json::array();
    for (std::size_t i : rep.irreps) from.push_back(h.irreps[i].label);
    reps.push_back({{"label", rep.label},
                    {"type", WignerTypeName(rep.type)},
                    {"dimension", rep.dimension},
                    {"characters", CharactersJson(rep.characters, h.epsilon)},
                    {"from", std::move(from)}});
  }
  out["corepresentations"] = std::move(reps);
  return out;
}

Json ToJson(const ProductReport& report) {
  Json out = {{"group", ToJson(report.group)},
              {"representations", {report.a.label, report.b.label}},
              {"terms", TermsJson(report.product)}};
  if (report.symmetric_square) out["symmetric_square"] = TermsJson(*report.symmetric_square);
  if (report.antisymmetric_square) out["antisymmetric_square"] = TermsJson(*report.antisymmetric_square);
  return out;
}

Json ToJson(const DecompositionReport& report) {
  const TensorType& type = report.type;
  const CharacterTable& t = report.table;
  Json terms = Json::array();
  for (const IrrepPart& part : report.decomposition.parts) {
    const PhysicalIrrep& p = t.physical[part.physical];
    Json term = {{"irrep", p.label}, {"multiplicity", part.multiplicity}, {"dimension", p.dimension}};
    if (report.space) {
      Json combinations = Json::array();
      for (const AdaptedCopy& copy : part.copies) combinations.push_back(PartnerTexts(*report.space, copy));
      term["combinations"] = std::move(combinations);
    }
    terms.push_back(std::move(term));
  }
  return {{"type",
           {{"name", type.name},
            {"symbol", type.symbol},
            {"jahn", type.jahn},
            {"rank", type.rank},
            {"parity", type.axial ? "axial" : "polar"},
            {"time_odd", type.time_odd},
            {"description", DescribeTensorType(type)}}},
          {"group", ToJson(report.group)},
          {"over", {{"symbol", t.group.group.symbol}, {"schoenflies", SchoenfliesSymbol(t.group.group)}}},
          {"notation", report.form.table_factors ? "tables" : "components"},
          {"components", report.form.components.size()},
          {"invariants", report.invariants},
          {"invariant_irrep", report.invariant_irrep ? Json(t.physical[*report.invariant_irrep].label) : Json(nullptr)},
          {"free", report.form.free.size()},
          {"terms", std::move(terms)}};
}

}  // namespace ombrivax
