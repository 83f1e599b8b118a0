#include "json/species_json.hpp"

#include "json/domainpairs_json.hpp"

namespace ombrivax {

Json ToJson(const SpeciesListReport& report) {
  Json out = Json::array();
  for (std::size_t i = 0; i < report.species.size(); ++i) {
    const SpeciesEntry& e = report.species[i];
    const Species& s = e.species;
    std::vector<std::string> orientations;
    for (const Species::Joined& j : s.joined) orientations.push_back(j.orientation);
    Json entry = {{"number", i + 1},
                   {"G", s.parent},
                   {"F", s.subgroup_class},
                   {"species", e.name},
                   {"orientation", s.orientation},
                   {"subgroup_number", s.subgroup_number},
                   {"orientations", orientations},
                   {"n", s.numbers.states},
                   {"ferroelectric", s.numbers.ferroelectric},
                   {"ferroelastic", s.numbers.ferroelastic},
                   {"ferroelectric_degree", DegreeName(e.ferroelectric)},
                   {"ferroelastic_degree", DegreeName(e.ferroelastic)},
                   {"active", s.active},
                   {"reducible", s.reducible}};
    if (e.pairs) entry["domain_pairs"] = ToJson(*e.pairs, false);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace ombrivax
