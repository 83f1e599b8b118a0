#include "json/crystal_json.hpp"

#include <utility>

#include "magnetic/magneticgroup.hpp"

namespace ombrivax {

namespace {

Json Counts(const std::vector<IrrepCount>& counts) {
  Json out = Json::object();
  for (const IrrepCount& c : counts) out[c.label] = c.multiplicity;
  return out;
}

Json Matrix(const RealMatrix3& m) {
  Json out = Json::array();
  for (const Vector3& row : m) out.push_back(Json(row));
  return out;
}

Json Cell(const CrystalCell& c) {
  return {{"a", c.a}, {"b", c.b}, {"c", c.c}, {"alpha", c.alpha}, {"beta", c.beta}, {"gamma", c.gamma}, {"volume", c.volume}};
}

Json Magnetic(const MagneticReport& m) {
  return {{"bns_number", m.bns_number},
          {"symbol", m.symbol},
          {"symbol_source", m.symbol_source},
          {"type", m.type},
          {"uni_number", m.uni_number},
          {"og_number", m.og_number},
          {"og_symbol", m.og_symbol},
          {"propagation", m.propagation_known ? Json(m.propagation) : Json(nullptr)},
          {"stated_bns_number", m.stated_bns_number},
          {"stated_bns_symbol", m.stated_bns_symbol},
          {"operations", m.operations}};
}

Json MagneticPoint(const MagneticReport& m) {
  const MagneticPointGroup& g = m.point_group;
  Json operations = Json::array();
  for (const MagneticOperation& op : MagneticOperations(g)) {
    Json matrix = Json::array();
    for (const auto& row : op.matrix) matrix.push_back(Json(row));
    operations.push_back({{"matrix", matrix}, {"time_reversal", op.time_reversal}});
  }
  return {{"symbol", g.symbol},
          {"type", m.type_symbol},
          {"kind", MagneticKindName(g.kind)},
          {"family", g.group.symbol},
          {"order", g.Order()},
          {"operations", operations}};
}

}  // namespace

Json ToJson(const CrystalReport& r) {
  Json atoms = Json::array();
  for (const CrystalAtom& a : r.atoms) {
    // Key by key: cheaper than an initializer list, which copies each value.
    Json atom = Json::object();
    atom["label"] = a.label;
    atom["type_symbol"] = a.type_symbol;
    atom["element"] = a.element;
    atom["position"] = Json(a.position);
    atom["occupancy"] = a.occupancy;
    atom["multiplicity"] = a.multiplicity;
    atom["wyckoff"] = a.wyckoff;
    atom["site_symmetry"] = a.site_symmetry;
    atom["moment"] = a.moment ? Json(*a.moment) : Json(nullptr);
    atoms.push_back(std::move(atom));
  }
  Json wyckoff = Json::array();
  for (const WyckoffModes& w : r.modes.wyckoff)
    wyckoff.push_back({{"wyckoff", w.wyckoff},
                       {"site_symmetry", w.site_symmetry},
                       {"atoms", w.labels},
                       {"primitive_cell_atoms", w.atoms},
                       {"modes", Counts(w.modes)}});
  Json out = {{"file", r.source},
              {"block", r.block},
              {"blocks", r.blocks},
              {"formula", r.formula},
              {"z", r.z},
              {"cell", Cell(r.cell)},
              {"tolerance", r.tolerance},
              {"space_group",
               {{"number", r.found.number},
                {"symbol", r.found.symbol},
                {"full", r.found.full},
                {"hall", r.found.hall},
                {"choice", r.found.choice}}},
              {"stated_space_group",
               {{"symbol", r.stated.symbol},
                {"hall", r.stated.hall},
                {"number", r.stated.number},
                {"operations", r.stated.operations},
                {"setting_hall", r.stated.setting_hall}}},
              {"differs", r.differs},
              {"point_group",
               {{"symbol", r.point_group_symbol},
                {"schoenflies", r.schoenflies},
                {"setting_symbol", r.point_group.symbol},
                {"setting", r.setting},
                {"order", r.point_group.operations.size()},
                // The group as tensor() and --tensor take it: in its setting,
                // magnetic when the crystal has moments.
                {"tensor_group", r.magnetic ? r.magnetic->point_group.symbol : r.point_group.symbol}}},
              {"standard_setting", r.standard_setting},
              {"standard_cell", Cell(r.standard_cell)},
              {"to_standard", Matrix(r.to_standard)},
              {"frame", Matrix(r.frame)},
              {"cell_atoms", r.cell_atoms},
              {"primitive_cell",
               {{"atoms", r.primitive.atoms},
                {"cells", r.primitive.cells},
                {"supercell", r.primitive.supercell},
                {"from_file", Matrix(r.primitive.from_file)},
                {"cell", Cell(r.primitive.cell)}}},
              {"atoms", nullptr},  // moved in below: an initializer list copies its values
              {"modes",
               {{"atoms", r.modes.atoms},
                {"total", Counts(r.modes.total)},
                {"acoustic", Counts(r.modes.acoustic)},
                {"optic", Counts(r.modes.optic)},
                {"infrared", r.modes.infrared},
                {"raman", r.modes.raman},
                {"silent", r.modes.silent},
                {"wyckoff", nullptr}}}};
  out["atoms"] = std::move(atoms);
  out["modes"]["wyckoff"] = std::move(wyckoff);
  out["magnetic_space_group"] = r.magnetic ? Magnetic(*r.magnetic) : Json(nullptr);
  out["magnetic_point_group"] = r.magnetic ? MagneticPoint(*r.magnetic) : Json(nullptr);
  Json higher = Json::array();
  for (const HigherSymmetry& h : r.higher) higher.push_back({{"tolerance", h.tolerance}, {"number", h.number}, {"symbol", h.symbol}});
  out["higher_symmetry"] = std::move(higher);
  out["notes"] = r.notes;
  return out;
}

}  // namespace ombrivax
