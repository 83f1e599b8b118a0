#include "magnetic/groupargument.hpp"

#include <algorithm>

#include "core/error.hpp"
#include "magnetic/magneticsymbol.hpp"

namespace ombrivax {

namespace {

// A generator key, with or without a prime, or 1' (time reversal).
bool IsKeyWord(const std::string& w) { return w.starts_with("[") || w == "1'"; }

}  // namespace

std::string NameOf(const PointGroup& group) {
  return group.symbol.empty() ? std::string(PointGroupClass(group)) + " (not in its standard setting)" : group.symbol;
}

std::string TypeSymbol(const MagneticPointGroup& group) {
  const MagneticPointGroup* type = MagneticGroupType(group);
  return type ? type->symbol : "";
}

GroupArgument ParseGroupArgument(const std::vector<std::string>& words) {
  GroupArgument arg;
  arg.magnetic = std::any_of(words.begin(), words.end(), [](const std::string& w) { return HasPrime(w); });
  if (!arg.magnetic) {
    arg.name = ParseGroupWords(words);
    arg.from_symbol = !arg.name.from_keys;
    if (!arg.name.limit) arg.group = OrdinaryMagneticGroup(arg.name.group);
    return arg;
  }
  // 1' alone is time reversal, whose group is named by a symbol, 11'.
  const bool time_reversal = words.size() == 1 && words[0] == "1'";
  arg.from_symbol = time_reversal || (words.size() == 1 && !IsKeyWord(words[0]));
  if (!arg.from_symbol)
    for (const auto& w : words)
      if (!IsKeyWord(w) && (FindPointGroup(w) || HasPrime(w)))
        Fail("give one point-group symbol or one or more generator keys, not both (" + Quoted(w) + " is a symbol)");
  if (arg.from_symbol) {
    MagneticGroupName name = GetMagneticGroupName(time_reversal ? "11'" : words[0]);
    arg.group = std::move(name.group);
    arg.name.understood = time_reversal ? "1' alone: time reversal and the identity" : std::move(name.understood);
  } else {
    arg.group = GenerateMagneticGroup(words);
  }
  arg.name.group = arg.group.group;
  arg.name.from_keys = !arg.from_symbol;
  return arg;
}

}  // namespace ombrivax
