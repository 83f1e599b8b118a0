#include "json/wyckoff_json.hpp"

namespace ombrivax {

Json ToJson(const WyckoffReport& report) {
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
  }
  return {{"hall_number", s.hall_number}, {"number", s.number},         {"symbol", s.symbol},
          {"full_symbol", s.full_symbol}, {"choice", s.choice},         {"hall_symbol", s.hall_symbol},
          {"axes", WyckoffAxes()},        {"centring", report.centring}, {"positions", positions}};
}

}  // namespace ombrivax
