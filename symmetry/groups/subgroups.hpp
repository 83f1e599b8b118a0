// The subgroups of a point group in classes of subgroups conjugate under the
// group, each named by its class and its orientation in the group's axes,
// and the lattice of maximal subgroups.
#pragma once

#include <cstddef>
#include <vector>

#include "groups/finitegroup.hpp"
#include "groups/orientation.hpp"

namespace ombrivax {

struct MaximalSubgroups {
  std::size_t subgroup_class;  // position in the list of classes
  std::size_t count;           // how many of its members are maximal subgroups of the representative
};

struct SubgroupClass {
  std::vector<OperationSet> conjugates;  // g H g^-1 for every g of the group, each once, the representative first
  PointGroup group;                      // the representative, in the axes of the group
  OrientedSymbol name;                   // of the representative
  std::vector<MaximalSubgroups> maximal;  // of the representative, by class

  OperationSet representative() const { return conjugates.front(); }
  std::size_t Order() const { return group.operations.size(); }
};

// The group itself first, then by decreasing order, by class (in the order
// of PointGroupList) and by the directions the names give
// (DirectionPreference). The representative of a class is its subgroup in
// the standard setting of its point-group class when one is there, else the
// one whose positions name the preferred directions.
std::vector<SubgroupClass> SubgroupClasses(const GroupTable& table);

// The position in `classes` of the class that holds the subgroup h;
// classes.size() when none does.
std::size_t FindSubgroupClass(const std::vector<SubgroupClass>& classes, OperationSet h);

}  // namespace ombrivax
