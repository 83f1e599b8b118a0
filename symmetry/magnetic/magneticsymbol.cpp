#include "magnetic/magneticsymbol.hpp"

#include <algorithm>

#include "groups/describe.hpp"
#include "core/error.hpp"
#include "groups/groupname.hpp"

namespace ombrivax {

namespace {

// The typographic primes in UTF-8: U+2032 PRIME and U+2019 RIGHT SINGLE
// QUOTATION MARK, which word processors put for an apostrophe.
constexpr std::string_view kPrimes[] = {"\xE2\x80\xB2", "\xE2\x80\x99"};

std::string WithAsciiPrimes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto typographic = std::find_if(std::begin(kPrimes), std::end(kPrimes),
                                          [&](std::string_view p) { return text.substr(i).starts_with(p); });
    if (typographic != std::end(kPrimes)) {
      out += '\'';
      i += typographic->size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

bool IsHexagonal(const PointGroupSymbol& symbol) {
  return std::any_of(std::begin(symbol.generators), std::end(symbol.generators),
                     [](const char* key) { return key && std::string_view(key).find("=>H") != std::string_view::npos; });
}

// The catalogue element a part names in its axes: 4 is 4+, -4 is 4-, m is
// the rotoinversion -2 (2-(m) or H2-); "" for 1.
std::string ElementOf(const std::string& part, bool hexagonal) {
  if (part == "1") return "";
  if (part == "-1") return "1-";
  const std::string prefix = hexagonal ? "H" : "";
  if (part == "m" || part == "/m") return hexagonal ? "H2-" : "2-(m)";
  return prefix + part.back() + (part.front() == '-' ? "-" : "+");
}

// The parts of a symbol by position: an axis (a digit, with "-" for a
// rotoinversion) or m, and "/m" after an axis. nullopt when the text does
// not read so.
std::optional<std::vector<std::vector<SymbolPart>>> ReadPositions(std::string_view s) {
  std::vector<std::vector<SymbolPart>> positions;
  for (std::size_t i = 0; i < s.size();) {
    std::vector<SymbolPart> position;
    std::string axis;
    if (s[i] == '-') axis += s[i++];
    if (i == s.size() || !((s[i] >= '1' && s[i] <= '6') || s[i] == 'm')) return std::nullopt;
    axis += s[i++];
    position.push_back({axis, i, std::nullopt});
    if (s.substr(i).starts_with("/m")) {
      i += 2;
      position.push_back({"/m", i, std::nullopt});
    }
    positions.push_back(std::move(position));
  }
  return positions;
}

std::vector<SymbolPart> Flattened(const std::vector<std::vector<SymbolPart>>& positions) {
  std::vector<SymbolPart> parts;
  for (const auto& p : positions) parts.insert(parts.end(), p.begin(), p.end());
  return parts;
}

// A symbol of the lists, or a spelling of one whose parts stand where the
// symbol's do: the old symbols m3m and m3, and the bar lost in 42m or 6m2.
struct BaseSymbol {
  const PointGroupSymbol* symbol = nullptr;
  const GroupNameAlias* alias = nullptr;
};

BaseSymbol FindBaseSymbol(std::string_view plain) {
  if (const PointGroupSymbol* s = FindPointGroup(plain)) return {s, nullptr};
  for (const GroupNameAlias& alias : GroupNameAliasList) {
    if (plain != alias.name || (alias.kind != GroupNameKind::kOldSymbol && alias.kind != GroupNameKind::kReadAs))
      continue;
    const PointGroupSymbol* s = FindPointGroup(alias.symbol);
    const auto typed = ReadPositions(plain), canonical = ReadPositions(alias.symbol);
    if (!s || !typed || !canonical) continue;
    const auto a = Flattened(*typed), b = Flattened(*canonical);
    const bool same_places = a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
      return x.text == y.text || "-" + x.text == y.text;
    });
    if (same_places) return {s, &alias};
  }
  return {};
}

// How a spelling was understood, with the primes as typed.
std::string Understood(const GroupNameAlias& alias, const std::string& typed, const std::string& read) {
  if (alias.kind == GroupNameKind::kOldSymbol) return "old symbol " + typed;
  return "understood " + typed + " as " + read;
}

[[noreturn]] void FailSymbol(std::string_view text, const std::string& reason) {
  std::string symbols, others;
  for (const auto& s : PointGroupList) symbols += std::string(symbols.empty() ? "" : " ") + s.symbol;
  for (const auto& s : PointGroupOrientationList) others += std::string(" ") + s.symbol;
  std::string message = Quoted(text);
  message += " is not a magnetic point-group symbol: ";
  message += reason;
  message += ". A magnetic point group is a point-group symbol with a prime on each part whose operations carry "
             "time reversal (4'/m'm'm, m'm2', -3'm', mm'm), or a symbol followed by 1' for the grey group, whose "
             "operations come both with and without it (4/mmm1', 11'); the symbols are ";
  message += symbols;
  message += " and in other orientations";
  message += others;
  message += ". Type the prime as an apostrophe and put the symbol in double quotes for the shell: \"4'/m'm'm\"";
  Fail(message);
}

}  // namespace

std::vector<SymbolPart> SymbolParts(const PointGroupSymbol& symbol) {
  const std::string_view s = symbol.symbol;
  const bool hexagonal = IsHexagonal(symbol);
  const auto read = ReadPositions(s);
  if (!read) Fail("the point-group symbol " + Quoted(s) + " does not read as positions");
  std::vector<std::vector<SymbolPart>> positions = *read;
  std::vector<const char*> directions;
  const std::string& first = positions.front().front().text;
  if (hexagonal)
    directions = {"001", "100", "1-10"};
  else if (s.find('3') != std::string_view::npos)
    directions = {"001", "111", "1-10"};
  else if (first == "4" || first == "-4")
    directions = {"001", "100", "1-10"};
  else if (positions.size() == 3)
    directions = {"100", "010", "001"};
  else if (first == "1" || first == "-1")
    directions = {"000"};
  else
    directions = {"010"};
  if (positions.size() > directions.size()) Fail("the point-group symbol " + Quoted(s) + " has too many positions");

  std::vector<SymbolPart> parts;
  for (std::size_t p = 0; p < positions.size(); ++p)
    for (SymbolPart& part : positions[p]) {
      const std::string element = ElementOf(part.text, hexagonal);
      if (!element.empty()) {
        const AxisDirection* d = FindAxisDirection(directions[p]);
        const SymmetryElement* e = FindSymmetryElement(element);
        if (d && e) part.operation = OperationMatrix(*d, *e);
        if (!part.operation)
          Fail("the part " + part.text + " of " + Quoted(s) + " names no operation of its lattice");
      }
      parts.push_back(std::move(part));
    }
  return parts;
}

std::string MagneticSymbol(const PointGroup& g, MagneticKind kind, OperationSet unprimed) {
  const PointGroupSymbol* s = FindPointGroup(g.symbol);
  if (!s) return "";
  if (kind == MagneticKind::kOrdinary) return g.symbol;
  if (kind == MagneticKind::kGrey) return g.symbol + "1'";
  std::string out;
  std::size_t from = 0;
  for (const SymbolPart& part : SymbolParts(*s)) {
    out += g.symbol.substr(from, part.end - from);
    from = part.end;
    if (!part.operation) continue;
    const auto at = std::find(g.operations.begin(), g.operations.end(), *part.operation);
    if (at != g.operations.end() && !(unprimed & Bit(static_cast<std::size_t>(at - g.operations.begin())))) out += '\'';
  }
  return out + g.symbol.substr(from);
}

bool HasPrime(std::string_view text) {
  return text.find('\'') != std::string_view::npos ||
         std::any_of(std::begin(kPrimes), std::end(kPrimes),
                     [&](std::string_view p) { return text.find(p) != std::string_view::npos; });
}

std::string MagneticOperationName(const MagneticOperation& op, bool hexagonal) {
  const OperationDescription d = DescribeOperation(op.matrix, hexagonal);
  std::string name = d.symbol;
  if (op.time_reversal) name += "'";
  if (d.axis) name += " [" + DirectionLabel(*d.axis) + "]";
  return name;
}

MagneticGroupName GetMagneticGroupName(std::string_view text) {
  std::string symbol = NormalizeGroupText(WithAsciiPrimes(text));
  std::erase(symbol, ' ');
  // G1': the symbol of G, without primes, then 1'.
  if (symbol.ends_with("1'")) {
    const std::string g = symbol.substr(0, symbol.size() - 2);
    if (g.empty()) return {GreyMagneticGroup(GeneratePointGroup(GetPointGroup("1"))), ""};
    std::string plain = g;
    std::erase(plain, '\'');
    if (const BaseSymbol base = FindBaseSymbol(plain); base.symbol) {
      if (plain != g)
        FailSymbol(text, "a grey group has every operation with and without time reversal, so its symbol is that of "
                         "its point group without primes, then 1' (" + plain + "1')");
      MagneticGroupName name{GreyMagneticGroup(GeneratePointGroup(*base.symbol)), ""};
      if (base.alias) name.understood = Understood(*base.alias, symbol, name.group.symbol);
      return name;
    }
  }
  // Primes after parts: where each stands in the symbol without them.
  std::string plain;
  std::vector<std::size_t> primes;
  for (char c : symbol) {
    if (c != '\'') {
      plain += c;
      continue;
    }
    if (!primes.empty() && primes.back() == plain.size()) FailSymbol(text, "a prime stands twice");
    primes.push_back(plain.size());
  }
  const BaseSymbol base = FindBaseSymbol(plain);
  if (!base.symbol) FailSymbol(text, Quoted(plain) + " is none of the point-group symbols");
  // The parts as typed stand where those of the symbol do, one for one.
  const std::vector<SymbolPart> typed = Flattened(*ReadPositions(plain));
  const std::vector<SymbolPart> parts = SymbolParts(*base.symbol);
  std::vector<bool> primed(parts.size(), false);
  for (std::size_t at : primes) {
    const auto part = std::find_if(typed.begin(), typed.end(), [&](const SymbolPart& p) { return p.end == at; });
    if (part == typed.end())
      FailSymbol(text, "a prime stands after a whole part of the symbol: an axis (4, -3, 2) or a mirror (m, /m)");
    const std::size_t index = static_cast<std::size_t>(part - typed.begin());
    if (!parts[index].operation)
      FailSymbol(text, "1 names no operation of its own; 1' at the end of a symbol makes the grey group (" +
                           std::string(base.symbol->symbol) + "1')");
    primed[index] = true;
  }
  const PointGroup g = GeneratePointGroup(*base.symbol);
  std::vector<MagneticOperation> generators;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].operation) generators.push_back({*parts[i].operation, primed[i]});
  MagneticGroupName name{ClosedMagneticGroup(g, generators), ""};
  if (name.group.kind == MagneticKind::kGrey)
    FailSymbol(text, "its primes contradict each other: with them an operation would come both with and without "
                     "time reversal (the grey group is written " + std::string(base.symbol->symbol) + "1')");
  if (base.alias) name.understood = Understood(*base.alias, symbol, name.group.symbol);
  return name;
}

MagneticPointGroup GetMagneticGroup(std::string_view text) { return GetMagneticGroupName(text).group; }

}  // namespace ombrivax
