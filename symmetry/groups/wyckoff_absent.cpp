// The stand-in for builds without the space-group database: no settings.
#include "groups/wyckoff.hpp"

namespace ombrivax {

std::optional<SpaceGroupSetting> SettingOfHallNumber(int) { return std::nullopt; }

std::optional<int> FindHallNumber(std::string_view) { return std::nullopt; }

DatabaseSite DatabaseWyckoffSite(const SpaceGroupSetting&, const std::array<double, 3>&) { return {}; }

}  // namespace ombrivax
