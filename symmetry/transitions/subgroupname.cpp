#include "transitions/subgroupname.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "groups/describe.hpp"
#include "core/error.hpp"
#include "groups/groupname.hpp"
#include "magnetic/magneticsymbol.hpp"

namespace ombrivax {

namespace {

std::string TableName(const GroupTable& table) {
  return table.group.symbol.empty() ? std::string("the group") : table.group.symbol;
}

bool AllDigits(const std::string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ClassList(const std::vector<SubgroupClass>& classes, const std::vector<std::size_t>& positions) {
  std::string list;
  for (std::size_t i : positions) {
    list += list.empty() ? "no." : "; no.";
    list += std::to_string(i + 1) + " " + classes[i].name.text;
  }
  return list;
}

OperationSet SubgroupOfKeys(const GroupTable& table, const std::vector<std::string>& keys) {
  const PointGroup group = GeneratePointGroup(keys);
  // The identity and the inversion are the same matrices in either axes.
  if (group.hexagonal != table.group.hexagonal && group.operations.size() > 2)
    Fail(std::string("the keys are in ") + (group.hexagonal ? "hexagonal" : "cubic") + " axes and " +
         TableName(table) + " in " + (table.group.hexagonal ? "hexagonal" : "cubic") +
         " axes: give keys of the group's axes");
  OperationSet set = 0;
  for (const Matrix3i& m : group.operations) {
    const std::size_t at = FindOperation(table, m);
    if (at == table.Order())
      Fail("the keys do not give a subgroup of " + TableName(table) + ": their group holds " +
           DescribeOperation(m, group.hexagonal).name + ", which " + TableName(table) + " has not");
    set |= Bit(at);
  }
  return set;
}

// "no.12", "No. 12", "no 12" or "# 12": the digits after the mark, in any
// case and spacing; empty when the text is no class number.
std::string NumberOf(std::string_view text) {
  std::size_t at = 0;
  if (text.size() >= 2 && (text[0] == 'n' || text[0] == 'N') && (text[1] == 'o' || text[1] == 'O')) {
    at = 2;
    if (at < text.size() && text[at] == '.') ++at;
  } else if (text.starts_with("#")) {
    at = 1;
  } else {
    return {};
  }
  while (at < text.size() && text[at] == ' ') ++at;
  const std::string digits(text.substr(at));
  return AllDigits(digits) ? digits : std::string();
}

std::string JoinedWords(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

// The position of class number `digits` among `count` classes ("subgroups"
// or "magnetic subgroups").
std::size_t ClassPosition(const std::string& digits, std::size_t count, const std::string& what) {
  std::size_t number = 0;
  for (char c : digits) {
    number = number * 10 + static_cast<std::size_t>(c - '0');
    if (number > count) break;
  }
  if (number == 0 || number > count)
    Fail("there is no class of " + what + " number " + digits + ": the classes are numbered 1 to " +
         std::to_string(count) + ", as the subgroups command lists them");
  return number - 1;
}

std::string ByNumberText() {
  return "named by its class number, not as a space group";
}

NamedSubgroup ByNumber(const std::vector<SubgroupClass>& classes, const std::string& digits) {
  return {classes[ClassPosition(digits, classes.size(), "subgroups")].representative(), ByNumberText(), {}};
}

// A group in some setting of the list: that setting when G holds it, else
// the one class of subgroups of its point-group class.
NamedSubgroup ByGroup(const GroupTable& table, const std::vector<SubgroupClass>& classes, const PointGroup& named,
                      const std::string& understood) {
  const std::string point_class = PointGroupClass(named);
  std::vector<std::size_t> same_class;
  for (std::size_t i = 0; i < classes.size(); ++i)
    if (classes[i].name.point_class == point_class) same_class.push_back(i);
  NamedSubgroup result;
  if (named.hexagonal == table.group.hexagonal || named.operations.size() <= 2) {
    OperationSet set = 0;
    for (const Matrix3i& m : named.operations) {
      const std::size_t at = FindOperation(table, m);
      if (at == table.Order()) {
        set = 0;
        break;
      }
      set |= Bit(at);
    }
    if (set != 0) {
      result.subgroup = set;
      const std::string_view axes = PointGroupAxes(named.symbol);
      result.understood = understood + "the setting " + named.symbol;
      if (!axes.empty()) result.understood += ", " + std::string(axes);
    }
  }
  if (result.subgroup == 0) {
    if (same_class.empty()) Fail(TableName(table) + " has no subgroup of class " + point_class);
    if (same_class.size() > 1)
      Fail(TableName(table) + " has " + std::to_string(same_class.size()) + " classes of subgroups of class " +
           point_class + " and none is the setting " + named.symbol + ": " + ClassList(classes, same_class) +
           "; name one by its number (no.N) or its oriented symbol");
    result.subgroup = classes[same_class.front()].representative();
    result.understood = understood + "the one class of subgroups of class " + point_class;
  }
  for (std::size_t i : same_class)
    if (FindSubgroupClass(classes, result.subgroup) != i) result.other_classes.push_back(i);
  return result;
}

}  // namespace

NamedSubgroup GetNamedSubgroup(const GroupTable& table, const std::vector<SubgroupClass>& classes,
                               const std::vector<std::string>& words) {
  if (words.empty()) Fail("no subgroup named");
  const bool keys = std::all_of(words.begin(), words.end(), [](const std::string& w) {
    return w.starts_with("[") && w.find("=>") != std::string::npos;
  });
  if (keys) return {SubgroupOfKeys(table, words), "generated by the keys", {}};
  const std::string text = JoinedWords(words);
  if (const std::string digits = NumberOf(text); !digits.empty()) return ByNumber(classes, digits);
  if (words.size() == 1 && AllDigits(words[0])) {
    // A bare number is a point-group symbol (2, 23, 312), never a space group's.
    if (const PointGroupSymbol* symbol = FindPointGroup(words[0]))
      return ByGroup(table, classes, GeneratePointGroup(*symbol), "");
    Fail(words[0] + " is no point-group symbol; to name a class of subgroups by its number, as the subgroups "
         "command lists them, write no." + words[0]);
  }
  if (text.find('[') != std::string::npos) {
    OperationSet generators = 0;
    for (std::size_t r : OrientedSymbolOperations(table, text)) generators |= Bit(r);
    return {Closure(table, generators), "the oriented symbol", {}};
  }
  if (const std::optional<GroupName> name = FindGroupName(text)) {
    if (name->limit) Fail(text + " is a limit group, with a continuous axis: F is a finite point group");
    return ByGroup(table, classes, name->group, name->understood.empty() ? "" : name->understood + ": ");
  }
  Fail(Quoted(text) + " names no subgroup: give a point-group symbol (4mm), an oriented symbol (4[001] m[100] m[110]), "
       "a group name (C4v, 2mm), the number of a class of subgroups as the subgroups command lists them (no.12), "
       "or generator keys ([001]=>4+)");
}

NamedMagneticSubgroup GetNamedMagneticSubgroup(const GroupTable& table, const MagneticSet& g,
                                               const std::vector<MagneticSubgroupClass>& classes,
                                               const std::vector<std::string>& words) {
  if (words.empty()) Fail("no subgroup named");
  const std::string g_symbol = MagneticGroupOf(table, g).symbol;
  const std::string g_name = g_symbol.empty() ? std::string("the group") : g_symbol;
  const auto within = [&](const MagneticSet& f, std::string understood) {
    if ((f.unprimed & ~g.unprimed) != 0 || (f.primed & ~g.primed) != 0)
      Fail(MagneticOrientedText(table, f) + " is no magnetic subgroup of " + MagneticOrientedText(table, g) +
           ": it has an operation, with or without time reversal, that the group has not");
    return NamedMagneticSubgroup{f, std::move(understood)};
  };
  const bool keys = std::all_of(words.begin(), words.end(), [](const std::string& w) {
    return (w.starts_with("[") && w.find("=>") != std::string::npos) || w == "1'";
  });
  if (keys) {
    const MagneticPointGroup named = GenerateMagneticGroup(words);
    if (named.group.hexagonal != table.group.hexagonal && named.group.operations.size() > 2)
      Fail(std::string("the keys are in ") + (named.group.hexagonal ? "hexagonal" : "cubic") + " axes and " +
           g_name + " in " + (table.group.hexagonal ? "hexagonal" : "cubic") + " axes: give keys of the group's axes");
    for (const Matrix3i& m : named.group.operations)
      if (FindOperation(table, m) == table.Order())
        Fail("the keys do not give a magnetic subgroup of " + g_name + ": their group holds " +
             DescribeOperation(m, named.group.hexagonal).name + ", which " + g_name + " has not");
    return within(MagneticSetOf(table, named), "generated by the keys");
  }
  const std::string text = JoinedWords(words);
  if (const std::string digits = NumberOf(text); !digits.empty())
    return {classes[ClassPosition(digits, classes.size(), "magnetic subgroups")].representative(),
            ByNumberText()};
  if (words.size() == 1 && AllDigits(words[0]) && !FindPointGroup(words[0]))
    Fail(words[0] + " is no point-group symbol; to name a class of subgroups by its number, as the subgroups "
         "command lists them, write no." + words[0]);
  if (text.find('[') != std::string::npos) {
    std::vector<MagneticOperation> generators;
    for (const NamedOperation& op : PrimedOrientedSymbolOperations(table, text))
      generators.push_back({table.group.operations[op.operation], op.time_reversal});
    return within(MagneticSetOf(table, ClosedMagneticGroup(table.group, generators)), "the oriented symbol");
  }
  const MagneticGroupName name = GetMagneticGroupName(text);
  const std::string understood = name.understood.empty() ? "" : name.understood + ": ";
  const MagneticPointGroup& f = name.group;
  const bool same_axes = f.group.hexagonal == table.group.hexagonal || f.group.operations.size() <= 2;
  if (same_axes) {
    bool in_axes = true;
    for (const Matrix3i& m : f.group.operations) in_axes = in_axes && FindOperation(table, m) < table.Order();
    if (in_axes) {
      const MagneticSet set = MagneticSetOf(table, f);
      if ((set.unprimed & ~g.unprimed) == 0 && (set.primed & ~g.primed) == 0)
        return {set, understood + "the setting " + f.symbol};
    }
  }
  const MagneticPointGroup* type = MagneticGroupType(f);
  std::vector<std::size_t> same_type;
  for (std::size_t i = 0; i < classes.size(); ++i)
    if (type && classes[i].type == type->symbol) same_type.push_back(i);
  const std::string type_name = type ? type->symbol : f.symbol;
  if (same_type.empty()) Fail(g_name + " has no magnetic subgroup of type " + type_name);
  if (same_type.size() > 1) {
    std::string list;
    for (std::size_t i : same_type) {
      list += list.empty() ? "no." : "; no.";
      list += std::to_string(i + 1) + " " + classes[i].name;
    }
    Fail(g_name + " has " + std::to_string(same_type.size()) + " classes of magnetic subgroups of type " + type_name +
         " and none is the setting " + f.symbol + ": " + list + "; name one by its number (no.N) or its oriented symbol");
  }
  return {classes[same_type.front()].representative(), understood + "the one class of magnetic subgroups of type " + type_name};
}

}  // namespace ombrivax
