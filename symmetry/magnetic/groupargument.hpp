// A point group as a user names it on a command line or in a script: any
// name GetGroupName reads (Hermann-Mauguin, Schoenflies, old and full
// symbols, limit and space groups), a magnetic symbol with primes, or
// generator keys (a trailing prime for time reversal, 1' for time reversal
// itself).
#pragma once

#include <string>
#include <vector>

#include "groups/groupname.hpp"
#include "magnetic/magneticgroup.hpp"

namespace ombrivax {

struct GroupArgument {
  // How an ordinary group was named (what was understood, a limit group, a
  // space group); for a magnetic one, its family G.
  GroupName name;
  MagneticPointGroup group;  // an ordinary group has kind kOrdinary; empty for a limit group
  bool magnetic = false;     // named with a prime or 1': shown as a magnetic group
  bool from_symbol = false;  // named by one symbol rather than generator keys
};

// One name (in one or several words), a magnetic symbol, or one or more
// generator keys. Throws Error with what is wrong.
GroupArgument ParseGroupArgument(const std::vector<std::string>& words);

// The symbol of the setting, or the class of a group in none of them:
// "222 (not in its standard setting)".
std::string NameOf(const PointGroup& group);

// The symbol of the magnetic group's type ("4/mm'm'"), "" when it has none.
std::string TypeSymbol(const MagneticPointGroup& group);

}  // namespace ombrivax
