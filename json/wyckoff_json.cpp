#include "json/wyckoff_json.hpp"

namespace ombrivax {

namespace {

Json AdpJson(const AdpForm& form) {
  Json rows = Json::array();
  for (const std::vector<Rational>& c : form.components) {
    Json row = Json::array();
    for (const Rational& x : c) row.push_back(x.to_string());
    rows.push_back(row);
  }
  return {{"convention", AdpConvention()}, {"free", form.free}, {"relations", form.relations}, {"form", rows}};
}

}  // namespace

Json ToJson(const WyckoffReport& report, bool adp) {
  const SpaceGroupSetting& s = report.setting;
  Json positions = Json::array();
  for (const WyckoffPosition& p : report.positions) {
    Json parameters = Json::array();
    for (const char name : WyckoffParameters(p.space)) parameters.push_back(std::string(1, name));
    positions.push_back({{"multiplicity", p.multiplicity},
                         {"letter", std::string(1, p.letter)},
                         {"site_symmetry", p.site_symmetry},
                         {"site_order", p.site_order},
                         {"parameters", parameters},
                         {"coordinates", p.coordinates}});
    if (adp) positions.back()["adp"] = AdpJson(SiteAdpForm(p.site_rotations));
  }
  return {{"hall_number", s.hall_number}, {"number", s.number},         {"symbol", s.symbol},
          {"full_symbol", s.full_symbol}, {"choice", s.choice},         {"hall_symbol", s.hall_symbol},
          {"axes", WyckoffAxes()},        {"centring", report.centring}, {"positions", positions}};
}

}  // namespace ombrivax
