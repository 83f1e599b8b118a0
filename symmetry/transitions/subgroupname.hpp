// Which subgroup of a point group the words of a command line name: a
// point-group symbol, an oriented symbol, the number of a class of
// conjugate subgroups, or generator keys.
#pragma once

#include <string>
#include <vector>

#include "transitions/magneticdescent.hpp"
#include "groups/subgroups.hpp"

namespace ombrivax {

struct NamedSubgroup {
  OperationSet subgroup = 0;
  std::string understood;  // how the words were read, for the report
  // Other classes of subgroups of the same point-group class (positions in
  // the classes), when the words named a class by its symbol alone.
  std::vector<std::size_t> other_classes;
};

// The words, in the order tried:
// - generator keys ("[001]=>4+" "[100]=>2-(m)"), whose group must lie in G;
// - "no.12" or "#12": the class of that number in `classes` (1 is G
//   itself), its representative (a bare number is a point-group symbol: 2,
//   23, 312);
// - an oriented symbol (OrientedSymbolOperations), "4[001] m[100] m[110]",
//   as one word or several;
// - a point-group symbol: its standard setting when G holds it, else the one
//   class of subgroups of that point-group class (an error when G has
//   several and none is the standard setting, listing them).
// Throws Error naming the accepted forms when the words are none of these,
// or saying why the subgroup is not one of G.
NamedSubgroup GetNamedSubgroup(const GroupTable& table, const std::vector<SubgroupClass>& classes,
                               const std::vector<std::string>& words);

struct NamedMagneticSubgroup {
  MagneticSet subgroup;
  std::string understood;
};

// The same for a magnetic group g: primed generator keys ("[001]=>4+'",
// "1'"), "no.12" in `classes`, an oriented symbol with primes ("4/m[001]
// m'[100] m'[110]", "2[010] 1'"), or a magnetic symbol ("4/mm'm'", "m-3m",
// "mmm1'"): that group when g holds it, else the one class of magnetic
// subgroups of its type. Throws Error as GetNamedSubgroup does, and when the
// group is no magnetic subgroup of g.
NamedMagneticSubgroup GetNamedMagneticSubgroup(const GroupTable& table, const MagneticSet& g,
                                               const std::vector<MagneticSubgroupClass>& classes,
                                               const std::vector<std::string>& words);

}  // namespace ombrivax
