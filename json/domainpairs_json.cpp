#include "json/domainpairs_json.hpp"

namespace ombrivax {

namespace {

Json Neutral(const DomainWalls& w) {
  if (w.any) return w.neutral_any ? Json("any") : Json("containing " + w.neutral_containing);
  Json list = Json::array();
  for (const WallPlane& p : w.w)
    if (p.neutral) list.push_back(p.hkl);
  for (const StrainWall& s : w.s)
    if (s.neutral) list.push_back(s.normal);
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
    entry["walls"] = WallsJson(c.walls);
    entry["neutral"] = Neutral(c.walls);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace ombrivax
