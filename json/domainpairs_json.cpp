#include "json/domainpairs_json.hpp"

namespace ombrivax {

namespace {

// The neutral walls for dP, or for dM with `magnetic`: "any" or "containing
// [uvw]" among walls of any orientation, else the list of them as "walls"
// lists them (every wall where the vector is the same in both states).
Json Neutral(const DomainWalls& w, bool magnetic) {
  if (w.any) {
    if (magnetic ? w.magnetic_neutral_any : w.neutral_any) return "any";
    return "containing " + (magnetic ? w.magnetic_neutral_containing : w.neutral_containing);
  }
  const bool same = magnetic ? w.magnetization_same : w.polarization_same;
  Json list = Json::array();
  for (const WallPlane& p : w.w)
    if (same || (magnetic ? p.magnetically_neutral : p.neutral)) list.push_back(p.hkl);
  for (const StrainWall& s : w.s)
    if (same || (magnetic ? s.magnetically_neutral : s.neutral)) list.push_back(s.normal);
  if (same && w.s_pair) list.push_back("two walls: " + w.s_pair->formula);
  return list;
}

Json WallsJson(const DomainWalls& w) {
  Json planes = Json::array();
  for (const WallPlane& p : w.w) planes.push_back(p.hkl);
  Json s = Json::array();
  for (const StrainWall& wall : w.s) s.push_back(wall.normal);
  if (w.s_pair) s.push_back("two walls: " + w.s_pair->formula);
  return {{"any", w.any}, {"w", planes}, {"s", s}, {"s_unresolved", w.s_unresolved}};
}

}  // namespace

Json AtStrainJson(const WallsAtStrain& a, bool hexagonal) {
  Json walls = Json::array();
  for (const ExplicitWall& w : a.walls) {
    Json k = {{"normal", w.normal}};
    k["hkl"] = w.hkl ? Json(*w.hkl) : Json(nullptr);
    if (w.hkl && hexagonal) k["hkil"] = {(*w.hkl)[0], (*w.hkl)[1], -(*w.hkl)[0] - (*w.hkl)[1], (*w.hkl)[2]};
    walls.push_back(std::move(k));
  }
  Json j = {{"difference", a.difference}, {"any", a.any}, {"walls", walls}};
  j["disorientation"] = a.disorientation;
  j["disorientation_axis"] = a.disorientation > 0 ? Json(a.axis) : Json(nullptr);
  j["units"] = "normals Cartesian unit vectors, (hkl) in G's axes, disorientation in degrees (first order in the strain)";
  j["source"] = "Sapriel 1975; International Tables Vol. D, ch. 3.4";
  return j;
}

Json ToJson(const DomainPairsReport& report, bool magnetic) {
  Json out = Json::array();
  for (const DomainPairClass& c : report.classes) {
    Json entry = {{"representative", {1, c.state}},
                  {"pairs", c.pairs},
                  {"transposable", c.transposable},
                  {"ferroelectric", c.ferroelectric},
                  {"ferroelastic", c.ferroelastic}};
    if (magnetic) entry["ferromagnetic"] = c.ferromagnetic;
    entry["distinct"] = c.distinct;
    entry["secondary"] = c.secondary;
    entry["twin_law"] = c.twin_law;
    entry["twinning"] = c.twinning;
    entry["symmetry"] = c.symmetry;
    entry["intersection"] = c.intersection;
    entry["polarization_angle"] = c.polarization_angle ? Json(*c.polarization_angle) : Json(nullptr);
    if (magnetic) entry["magnetization_angle"] = c.magnetization_angle ? Json(*c.magnetization_angle) : Json(nullptr);
    entry["walls"] = WallsJson(c.walls);
    entry["neutral"] = Neutral(c.walls, false);
    if (magnetic) entry["magnetically_neutral"] = Neutral(c.walls, true);
    if (c.at_strain) entry["at_strain"] = AtStrainJson(*c.at_strain, report.hexagonal);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace ombrivax
