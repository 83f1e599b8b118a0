// The stand-in for builds without the space-group database.
#include "groups/spacegroup.hpp"

namespace ombrivax {

bool SpaceGroupsAvailable() { return false; }

std::optional<SpaceGroup> FindSpaceGroup(std::string_view) { return std::nullopt; }

std::optional<SpaceGroup> SpaceGroupOfHallNumber(int) { return std::nullopt; }

std::vector<std::string> SpaceGroupSymbols() { return {}; }

}  // namespace ombrivax
