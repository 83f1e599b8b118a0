// The subgroups of a point group, ordinary or magnetic, in classes of
// subgroups conjugate under the group: what `subgroups G` prints and a
// script reads.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "magnetic/groupargument.hpp"
#include "groups/subgroups.hpp"

namespace ombrivax {

struct SubgroupClassEntry {
  std::size_t order = 0;                // of each subgroup of the class
  std::size_t index = 0;                // |G| / order
  std::string point_class;              // "4mm"
  std::string orientation;              // of the representative, "4[001] m[100] m[110]"
  std::vector<std::string> conjugates;  // the oriented symbols of the class's subgroups, the representative first
  std::vector<Matrix3i> generators;     // of the representative
  // The classes of the maximal subgroups of the representative (positions
  // in the report's classes), with how many of each.
  std::vector<MaximalSubgroups> maximal;
};

struct SubgroupsReport {
  GroupArgument group;
  std::size_t subgroups = 0;  // every subgroup, the group and 1 included
  std::vector<SubgroupClassEntry> classes;  // in the order of SubgroupClasses
};

// Throws Error for a limit group and for a magnetic one.
SubgroupsReport MakeSubgroupsReport(const GroupArgument& group);

struct MagneticSubgroupClassEntry {
  std::size_t order = 0;  // operations with and without time reversal counted
  std::size_t index = 0;
  std::string type;         // the symbol of the type, "4/mm'm'"
  std::string orientation;  // of the representative, with primes
  std::vector<std::string> conjugates;
};

struct MagneticSubgroupsReport {
  GroupArgument group;
  std::size_t subgroups = 0;
  std::vector<MagneticSubgroupClassEntry> classes;  // in the order of MagneticSubgroupClasses
};

// The magnetic subgroups of a magnetic group (group.magnetic).
MagneticSubgroupsReport MakeMagneticSubgroupsReport(const GroupArgument& group);

}  // namespace ombrivax
