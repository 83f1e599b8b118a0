#include "groups/groupname.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>

#include "core/error.hpp"
#include "core/nearest.hpp"

namespace ombrivax {

namespace {

// The next code point of UTF-8 text, or -1 for a byte that starts none;
// `size` is the bytes it takes (1 for a bad byte).
std::int32_t DecodeUtf8(std::string_view s, std::size_t at, std::size_t& size) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(at);
  size = 1;
  if (b < 0x80) return b;
  const std::size_t n = b >= 0xF0 && b < 0xF8 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
  if (n == 0 || b >= 0xF8 || at + n > s.size()) return -1;
  std::int32_t cp = b & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  size = n;
  return cp;
}

// The ASCII text a character stands for in a symbol; empty when none.
std::string_view AsciiOf(std::int32_t cp) {
  switch (cp) {
    case 0x2212: case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0xFE63: return "-";
    case 0x221E: return "inf";
    case 0x2044: case 0x2215: return "/";
    case 0x00A0: case 0x2009: case 0x200A: case 0x202F: case 0x3000: return " ";
    case 0x1D62: return "i";
    case 0x1D65: return "v";
    case 0x2095: return "h";
    case 0x209B: return "s";
    default: return {};
  }
}

// TeX as papers' sources write symbols: $, thin spaces, \infty, and a bar
// over a digit (\bar{4}, \bar 4, \overline{3}) as a minus before it.
std::string WithoutTex(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    if (rest[0] == '$') {
      ++i;
    } else if (rest.starts_with("\\,") || rest.starts_with("\\;") || rest.starts_with("\\!")) {
      i += 2;
    } else if (rest.starts_with("\\infty")) {
      out += "inf";
      i += 6;
    } else if (const std::size_t bar = rest.starts_with("\\overline") ? 9 : rest.starts_with("\\bar") ? 4 : 0) {
      std::size_t at = bar;
      while (at < rest.size() && rest[at] == ' ') ++at;
      const bool braced = at < rest.size() && rest[at] == '{';
      at += braced;
      const bool digit = at < rest.size() && rest[at] >= '0' && rest[at] <= '9';
      if (digit && (!braced || (at + 1 < rest.size() && rest[at + 1] == '}'))) {
        out += '-';
        out += rest[at];
        i += at + 1 + braced;
      } else {
        out += rest.substr(0, bar);
        i += bar;
      }
    } else {
      out += rest[0];
      ++i;
    }
  }
  return out;
}

std::string Compact(std::string_view text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Without case, subscript marks and TeX braces: C_{2v}, c2v and C2V are C2v.
std::string SchoenfliesKey(std::string_view text) {
  std::string key;
  for (char c : Lower(Compact(text)))
    if (c != '_' && c != '{' && c != '}') key += c;
  return key;
}

bool IsDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "sg 225", "SG:225", "No. 225", "#225": a space-group number, whatever
// the digits; the digits are returned.
std::optional<std::string> NumberWithPrefix(std::string_view compact) {
  const std::string lower = Lower(std::string(compact));
  for (std::string_view prefix : {"sg:", "sg", "no.", "no", "#"})
    if (lower.starts_with(prefix) && IsDigits(std::string_view(lower).substr(prefix.size())))
      return lower.substr(prefix.size());
  return std::nullopt;
}

// Looks like a Hermann-Mauguin space-group symbol: a lattice letter and more.
bool LooksLikeSpaceGroup(std::string_view compact) {
  return compact.size() >= 2 && std::string_view("PABCFIR").find(compact[0]) != std::string_view::npos;
}

GroupName PointGroupName(const PointGroupSymbol& symbol, std::string understood) {
  GroupName name;
  name.understood = std::move(understood);
  name.group = GeneratePointGroup(symbol);
  return name;
}

GroupName Resolve(const char* symbol, std::string understood) {
  if (const LimitGroupSymbol* limit = FindLimitGroup(symbol)) {
    GroupName name;
    name.understood = std::move(understood);
    name.limit = limit;
    return name;
  }
  return PointGroupName(GetPointGroup(symbol), std::move(understood));
}

std::string Understood(const GroupNameAlias& alias) {
  std::string text;
  switch (alias.kind) {
    case GroupNameKind::kOldSymbol: text = "old symbol "; break;
    case GroupNameKind::kFullSymbol: text = "full symbol "; break;
    case GroupNameKind::kSchoenflies: text = "Schoenflies "; break;
    case GroupNameKind::kReadAs: return std::string("understood ") + alias.name + " as " + alias.symbol;
  }
  return text + alias.name;
}

std::optional<GroupName> LookupSpaceGroup(std::string_view text, std::string compact, std::string& reason);

// `reason` is set when the text has the form of a name that cannot be had.
std::optional<GroupName> Lookup(std::string_view text, std::string& reason) {
  const std::string ascii = NormalizeGroupText(text);
  const std::string compact = Compact(ascii);
  if (compact.empty()) return std::nullopt;
  if (const PointGroupSymbol* symbol = FindPointGroup(compact)) return PointGroupName(*symbol, "");
  if (const LimitGroupSymbol* limit = FindLimitGroup(Lower(compact))) return Resolve(limit->ascii, "");
  for (const GroupNameAlias& alias : GroupNameAliasList) {
    const bool schoenflies = alias.kind == GroupNameKind::kSchoenflies;
    if (schoenflies ? SchoenfliesKey(alias.name) == SchoenfliesKey(compact)
                    : Compact(alias.name) == Lower(compact))
      // A limit group's heading shows its Schoenflies symbol anyway.
      return Resolve(alias.symbol, schoenflies && FindLimitGroup(alias.symbol) ? "" : Understood(alias));
  }

  return LookupSpaceGroup(text, compact, reason);
}

std::optional<GroupName> LookupSpaceGroup(std::string_view text, std::string compact, std::string& reason) {
  // The lattice letter in lower case (fm-3m) as in upper.
  if (std::string_view("pabcfir").find(compact[0]) != std::string_view::npos)
    compact[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(compact[0])));
  const std::optional<std::string> prefixed = NumberWithPrefix(compact);
  std::string digits = prefixed ? *prefixed : IsDigits(compact) ? compact : "";
  // Leading zeros, as in numbers padded to a width (00186).
  if (!digits.empty()) digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  if (digits.empty() && !LooksLikeSpaceGroup(compact) && compact.find('^') == std::string::npos) return std::nullopt;
  if (!digits.empty() && (digits.size() > 3 || std::stoi(digits) < 1 || std::stoi(digits) > 230)) {
    reason = Quoted(text) + " is no space-group number: they run from 1 to 230";
    return std::nullopt;
  }
  if (!SpaceGroupsAvailable()) {
    reason = Quoted(text) +
             " looks like a space group, and space-group symbols and numbers need the space-group database "
             "(spglib), which is not in this build: name the point group instead (6mm or C6v for P6_3mc)";
    return std::nullopt;
  }
  std::optional<SpaceGroup> space = FindSpaceGroup(digits.empty() ? compact : digits);
  bool old = false;
  // Symbols written before the glide plane e: Abm2, Cmca.
  if (digits.empty())
    for (const OldSpaceGroupSymbol& s : OldSpaceGroupSymbolList)
      if (compact == s.old_symbol) space = FindSpaceGroup(s.symbol), old = true;
  // Cubic symbols written before the bar on 3: Fm3m, Pa3, Ia3d.
  if (!space && digits.empty()) {
    std::string barred;
    for (char c : compact) {
      if (c == '3' && !barred.empty() && barred.back() != '-' && barred.back() != '_') barred += '-';
      barred += c;
    }
    if (auto cubic = FindSpaceGroup(barred); cubic && cubic->number >= 195) space = cubic, old = true;
  }
  if (!space) return std::nullopt;
  GroupName name;
  name.understood = "space group " + std::to_string(space->number) + " " + space->symbol;
  if (old) name.understood += ", old symbol " + compact;
  if (!space->setting.empty()) name.understood += ", setting " + space->setting;
  name.group = GeneratePointGroup(space->rotations, space->hexagonal);
  name.space_group = space;
  return name;
}

// One line for each form, after a line that ends with a colon.
std::string AcceptedForms() {
  std::string standard, others, schoenflies, limits;
  for (const auto& s : PointGroupList) standard += std::string(" ") + s.symbol;
  for (const auto& s : PointGroupOrientationList) others += std::string(" ") + s.symbol;
  for (const auto& a : GroupNameAliasList)
    if (a.kind == GroupNameKind::kSchoenflies && !FindLimitGroup(a.symbol)) schoenflies += std::string(" ") + a.name;
  for (const auto& g : LimitGroupList) limits += std::string(" ") + g.ascii;
  std::string text = "\n  a Hermann-Mauguin symbol:" + standard + " (trigonal and hexagonal in hexagonal axes)";
  text += "\n  one in another orientation:" + others;
  text += "\n  an old, full or mistyped symbol: m3m, 4/m 2/m 2/m, 6m2";
  text += "\n  a Schoenflies symbol:" + schoenflies;
  text += "\n  a limit group:" + limits + " (or with the sign of infinity)";
  text += SpaceGroupsAvailable() ? "\n  a space group by symbol or number: P6_3mc, \"P 63 m c\", Fm-3m, 225, sg23"
                                 : "\n  (space groups need a build with spglib's database)";
  return text + "\n  generator keys: '[001]=>4+' '[100]=>2+'";
}

}  // namespace

std::string_view PointGroupAxes(std::string_view symbol) {
  for (const auto& s : PointGroupSettingList)
    if (symbol == s.symbol) return s.axes;
  return {};
}

std::string NormalizeGroupText(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0, size = 0; i < utf8.size(); i += size) {
    const std::int32_t cp = DecodeUtf8(utf8, i, size);
    const bool combining_bar = cp == 0x0304 || cp == 0x0305;
    if (cp >= 0 && cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (combining_bar && !out.empty() && out.back() >= '0' && out.back() <= '9') {
      const char digit = out.back();
      out.back() = '-';
      out += digit;
    } else if (cp >= 0xFF01 && cp <= 0xFF5E) {
      out += static_cast<char>(cp - 0xFEE0);
    } else if (cp >= 0x2080 && cp <= 0x2089) {
      out += '_';
      out += static_cast<char>('0' + (cp - 0x2080));
    } else if (const std::string_view ascii = AsciiOf(cp); !ascii.empty()) {
      out += ascii;
    } else {
      out.append(utf8.substr(i, size));
    }
  }
  return WithoutTex(out);
}

std::optional<GroupName> FindGroupName(std::string_view text) {
  std::string reason;
  return Lookup(text, reason);
}

std::string GroupNameHint(std::string_view text) {
  const std::string compact = Compact(NormalizeGroupText(text));
  std::vector<std::string> names;
  for (const auto& s : PointGroupList) names.emplace_back(s.symbol);
  for (const auto& s : PointGroupOrientationList) names.emplace_back(s.symbol);
  for (const auto& a : GroupNameAliasList) names.push_back(Compact(a.name));
  for (const auto& g : LimitGroupList) names.emplace_back(g.ascii);
  if (LooksLikeSpaceGroup(compact)) {
    for (const std::string& symbol : SpaceGroupSymbols()) names.push_back(symbol);
    for (const OldSpaceGroupSymbol& s : OldSpaceGroupSymbolList) names.emplace_back(s.old_symbol);
  }
  return DidYouMean(compact, names);
}

GroupName GetGroupName(std::string_view text) {
  std::string reason;
  if (auto name = Lookup(text, reason)) return *name;
  if (!reason.empty()) Fail(reason);
  if (const std::string hint = GroupNameHint(text); !hint.empty())
    Fail(Quoted(text) + " names no group the tool knows (" + hint + ")");
  Fail(Quoted(text) + " names no group the tool knows; a group is named by" + AcceptedForms());
}

GroupName ParseGroupWords(const std::vector<std::string>& words) {
  const auto is_key = [](const std::string& w) { return w.starts_with("["); };
  const std::size_t keys = static_cast<std::size_t>(std::count_if(words.begin(), words.end(), is_key));
  if (keys > 0 && keys == words.size()) {
    GroupName name;
    name.from_keys = true;
    name.group = GeneratePointGroup(words);
    return name;
  }
  if (keys > 0)
    for (const std::string& w : words)
      if (!is_key(w))
        Fail("give one group name or one or more generator keys, not both (" + Quoted(w) +
             (FindGroupName(w) ? " is a group name)" : " is not a key)"));
  std::string joined;
  for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
  if (auto name = FindGroupName(joined)) return *name;
  std::vector<std::string> names;
  for (const std::string& w : words)
    if (FindGroupName(w)) names.push_back(Quoted(w));
  if (names.size() > 1) {
    // Named up to four, then counted: a message stays one readable line.
    const std::size_t shown = names.size() > 4 ? 3 : names.size();
    std::string list;
    for (std::size_t i = 0; i < shown; ++i)
      list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    if (shown < names.size()) list += " and " + std::to_string(names.size() - shown) + " more";
    Fail(list + " are " + std::to_string(names.size()) + " groups: give one");
  }
  return GetGroupName(joined);
}

const PointGroup& FiniteGroup(const GroupName& name, std::string_view purpose) {
  if (name.limit)
    Fail(std::string(name.limit->ascii) + " is a limit group, with a continuous axis and no finite list of operations: " +
         std::string(purpose) + " takes a finite point group");
  return name.group;
}

std::string SchoenfliesSymbol(const PointGroup& group) {
  static const std::map<std::string, std::string> by_class = [] {
    std::map<std::string, std::string> map;
    for (const GroupNameAlias& alias : GroupNameAliasList)
      if (alias.kind == GroupNameKind::kSchoenflies && !FindLimitGroup(alias.symbol))
        map.emplace(PointGroupClass(GeneratePointGroup(GetPointGroup(alias.symbol))), alias.name);
    return map;
  }();
  const auto it = by_class.find(PointGroupClass(group));
  return it == by_class.end() ? "" : it->second;
}

std::string LimitSymbol(const LimitGroupSymbol& group, bool utf8) { return utf8 ? group.symbol : group.ascii; }

std::string LimitSchoenflies(const LimitGroupSymbol& group, bool utf8) {
  std::string text = group.schoenflies;
  if (utf8) return text;
  for (std::size_t at; (at = text.find("∞")) != std::string::npos;) text.replace(at, std::string_view("∞").size(), "inf");
  return text;
}

std::string GroupHeading(const GroupName& name, bool utf8) {
  std::string text = name.understood.empty() ? "" : name.understood + ": ";
  if (name.limit) {
    text += "limit group " + LimitSymbol(*name.limit, utf8) + " (" + LimitSchoenflies(*name.limit, utf8) +
            "), of infinite order: " + name.limit->example;
    return text;
  }
  const PointGroup& g = name.group;
  std::vector<std::string> notes;
  if (const std::string_view axes = PointGroupAxes(g.symbol); !axes.empty()) notes.emplace_back(axes);
  if (name.from_keys && !g.symbol.empty()) notes.emplace_back("generated by the keys");
  if (g.symbol.empty()) {
    text += std::string("point group ") + (name.from_keys ? "generated by the keys" : "of the rotation parts") +
            ", of class " + PointGroupClass(g) + " but not in its standard setting";
  } else {
    text += "point group " + g.symbol;
    for (std::size_t i = 0; i < notes.size(); ++i) text += (i ? "; " : " (") + notes[i];
    if (!notes.empty()) text += ")";
  }
  return text + ", order " + std::to_string(g.operations.size());
}

}  // namespace ombrivax
