#include "groups/orientation.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>

#include "groups/describe.hpp"
#include "core/error.hpp"

namespace ombrivax {

namespace {

constexpr Row3i kCubicPreference[] = {
    {0, 0, 1}, {1, 0, 0},  {0, 1, 0},   {1, 1, 0},   {1, -1, 0},  {0, 1, 1},   {0, 1, -1},
    {1, 0, 1}, {-1, 0, 1}, {1, 1, 1},   {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1},
};
constexpr Row3i kHexagonalPreference[] = {
    {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, -1, 0}, {1, 2, 0}, {2, 1, 0},
};

std::span<const Row3i> Preference(bool hexagonal) {
  if (hexagonal) return kHexagonalPreference;
  return kCubicPreference;
}

Row3i Negated(const Row3i& v) { return {-v[0], -v[1], -v[2]}; }

bool SameLine(const Row3i& a, const Row3i& b) { return a == b || a == Negated(b); }

Row3i Times(const Matrix3i& m, const Row3i& v) {
  Row3i r{};
  for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return r;
}

// What a group has along one line.
struct Line {
  Row3i direction;   // the preference list's sign, else the Tables' sign
  int rotation = 1;  // the highest order of a proper rotation about it
  bool mirror = false, minus3 = false, minus4 = false, minus6 = false;
};

std::string FullSymbol(const Line& l) {
  if (l.rotation == 6) return l.mirror ? "6/m" : "6";
  if (l.minus6) return "-6";
  if (l.rotation == 4) return l.mirror ? "4/m" : "4";
  if (l.minus4) return "-4";
  if (l.minus3) return "-3";
  if (l.rotation == 3) return "3";
  if (l.rotation == 2) return l.mirror ? "2/m" : "2";
  return "m";
}

// Off the main axis, and in orthorhombic and cubic symbols, the short symbol
// writes m for 2/m and 4/m (mmm, 4/mmm, m-3m).
std::string ShortSymbol(const Line& l) {
  const std::string full = FullSymbol(l);
  return full == "2/m" || full == "4/m" ? "m" : full;
}

std::vector<Line> Lines(const PointGroup& group) {
  std::vector<Line> lines;
  for (const Matrix3i& m : group.operations) {
    const OperationDescription d = DescribeOperation(m, group.hexagonal);
    if (!d.axis) continue;
    auto at = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return SameLine(l.direction, *d.axis); });
    if (at == lines.end()) {
      Row3i direction = *d.axis;
      for (const Row3i& p : Preference(group.hexagonal))
        if (SameLine(p, direction)) direction = p;
      lines.push_back({direction});
      at = lines.end() - 1;
    }
    const std::string kind = OperationSymbol(m);
    if (kind == "m") at->mirror = true;
    else if (kind == "-3") at->minus3 = true;
    else if (kind == "-4") at->minus4 = true;
    else if (kind == "-6") at->minus6 = true;
    else at->rotation = std::max(at->rotation, kind[0] - '0');
  }
  return lines;
}

// The squares of the Cartesian components of a direction, scaled alike (in
// hexagonal axes x = u - v/2, y = v sqrt(3)/2, z along c).
std::array<std::int64_t, 3> CartesianSquares(const Row3i& d, bool hexagonal) {
  if (!hexagonal) return {d[0] * d[0], d[1] * d[1], d[2] * d[2]};
  const std::int64_t x = 2 * d[0] - d[1];
  return {x * x, 3 * d[1] * d[1], 4 * d[2] * d[2]};
}

// Whether a lies nearer the Cartesian axis k than b does (the larger share
// of its length along it), ties broken by the preference list.
bool Nearer(const Row3i& a, const Row3i& b, int k, bool hexagonal) {
  const auto sa = CartesianSquares(a, hexagonal), sb = CartesianSquares(b, hexagonal);
  const std::int64_t na = sa[0] + sa[1] + sa[2], nb = sb[0] + sb[1] + sb[2];
  const std::int64_t left = sa[static_cast<std::size_t>(k)] * nb, right = sb[static_cast<std::size_t>(k)] * na;
  if (left != right) return left > right;
  return DirectionPreference(a, hexagonal) < DirectionPreference(b, hexagonal);
}

// The lines the group maps onto one another, each class with its preferred
// line first, the classes ordered by it.
std::vector<std::vector<Line>> LineClasses(const PointGroup& group, std::vector<Line> lines) {
  const auto rank = [&](const Line& l) { return DirectionPreference(l.direction, group.hexagonal); };
  std::sort(lines.begin(), lines.end(), [&](const Line& a, const Line& b) { return rank(a) < rank(b); });
  std::vector<std::vector<Line>> classes;
  for (const Line& l : lines) {
    const auto at = std::find_if(classes.begin(), classes.end(), [&](const std::vector<Line>& c) {
      return std::any_of(group.operations.begin(), group.operations.end(),
                         [&](const Matrix3i& m) { return SameLine(Times(m, c.front().direction), l.direction); });
    });
    if (at == classes.end()) classes.push_back({l});
    else at->push_back(l);
  }
  return classes;
}

bool IsOneOf(std::string_view s, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

[[noreturn]] void FailForm(std::string_view text, const std::string& reason) {
  Fail(Quoted(text) + " is not an oriented symbol: " + reason +
       "; an oriented symbol lists positions such as 4/m[001] m[100] m[110], each a symbol (1, -1, 2, 3, 4, 6, -3, "
       "-4, -6, m, 2/m, 4/m, 6/m) with the direction of its axis or mirror normal in brackets");
}

}  // namespace

std::size_t DirectionPreference(const Row3i& direction, bool hexagonal) {
  const auto list = Preference(hexagonal);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (SameLine(list[i], direction)) return i;
  return list.size();
}

OrientedSymbol OrientPointGroup(const PointGroup& group) {
  OrientedSymbol o;
  o.point_class = PointGroupClass(group);
  const std::string_view cls = o.point_class;
  std::vector<Line> lines = Lines(group);
  const auto add = [&](const Line& l, std::string symbol) { o.positions.push_back({std::move(symbol), l.direction}); };
  if (lines.empty()) {
    // 1 and -1
  } else if (IsOneOf(cls, {"2", "m", "2/m"})) {
    add(lines[0], FullSymbol(lines[0]));
  } else if (IsOneOf(cls, {"222", "mm2", "mmm"})) {
    const auto nearest = [&](int k) {
      return std::min_element(lines.begin(), lines.end(), [&](const Line& a, const Line& b) {
        return Nearer(a.direction, b.direction, k, group.hexagonal);
      });
    };
    const auto z = nearest(2);
    const Line last = *z;
    lines.erase(z);
    const auto x = nearest(0);
    add(*x, ShortSymbol(*x));
    lines.erase(x);
    add(lines[0], ShortSymbol(lines[0]));
    add(last, ShortSymbol(last));
  } else if (IsOneOf(cls, {"23", "m-3", "432", "-43m", "m-3m"})) {
    // A cube axis, a body diagonal, a face diagonal (432, -43m, m-3m).
    for (const auto& c : LineClasses(group, lines))
      add(c.front(), c.front().rotation == 3 ? FullSymbol(c.front()) : ShortSymbol(c.front()));
    std::sort(o.positions.begin(), o.positions.end(), [&](const SymbolPosition& a, const SymbolPosition& b) {
      const auto kind = [&](const SymbolPosition& p) {
        const std::size_t r = DirectionPreference(p.direction, false);
        return r < 3 ? 0 : r >= 9 ? 1 : 2;
      };
      return kind(a) < kind(b);
    });
  } else {
    // The main axis: the one line of order 3 or more.
    const auto main = std::find_if(lines.begin(), lines.end(), [](const Line& l) {
      return l.rotation > 2 || l.minus3 || l.minus4 || l.minus6;
    });
    add(*main, FullSymbol(*main));
    lines.erase(main);
    for (const auto& c : LineClasses(group, lines)) add(c.front(), ShortSymbol(c.front()));
  }
  for (const SymbolPosition& p : o.positions)
    o.text += (o.text.empty() ? "" : " ") + p.symbol + "[" + DirectionLabel(p.direction) + "]";
  if (o.positions.empty()) o.text = o.point_class;
  return o;
}

std::size_t FindPositionOperation(const PointGroup& group, std::string_view kind, const Row3i& direction) {
  for (std::size_t r = 0; r < group.operations.size(); ++r) {
    if (OperationSymbol(group.operations[r]) != kind) continue;
    const OperationDescription d = DescribeOperation(group.operations[r], group.hexagonal);
    if (d.axis && SameLine(*d.axis, direction)) return r;
  }
  return group.operations.size();
}

std::string PrimedOrientedText(const PointGroup& group, const OrientedSymbol& name,
                               const std::function<bool(std::size_t)>& primed, bool grey) {
  std::string text;
  const auto prime = [&](std::string_view kind, const Row3i& direction) {
    const std::size_t at = FindPositionOperation(group, kind, direction);
    return at < group.operations.size() && primed(at) ? "'" : "";
  };
  for (const SymbolPosition& p : name.positions) {
    if (!text.empty()) text += ' ';
    const std::size_t slash = p.symbol.find('/');
    const std::string first = p.symbol.substr(0, slash);
    text += first;
    text += prime(first, p.direction);
    if (slash != std::string::npos) {
      text += "/m";
      text += prime("m", p.direction);
    }
    text += '[';
    text += DirectionLabel(p.direction);
    text += ']';
  }
  if (name.positions.empty()) {
    text = name.point_class;
    const Matrix3i inversion{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
    const auto at = std::find(group.operations.begin(), group.operations.end(), inversion);
    if (at != group.operations.end() && primed(static_cast<std::size_t>(at - group.operations.begin()))) text += "'";
  }
  if (grey) text += " 1'";
  return text;
}

std::vector<NamedOperation> PrimedOrientedSymbolOperations(const GroupTable& table, std::string_view text) {
  const PointGroup& group = table.group;
  std::vector<NamedOperation> found;
  std::size_t i = 0;
  const auto skip_spaces = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  const auto take_prime = [&] {
    const bool primed = i < text.size() && text[i] == '\'';
    if (primed) ++i;
    return primed;
  };
  skip_spaces();
  if (i == text.size()) FailForm(text, "it is empty");
  while (i < text.size()) {
    // The symbol: m, or an optional bar, a digit and an optional /m, each
    // part with an optional prime.
    std::string symbol;
    std::vector<bool> primes;
    if (text[i] == 'm') {
      symbol = "m";
      ++i;
      primes.push_back(take_prime());
    } else {
      if (text[i] == '-') symbol += text[i++];
      if (i == text.size() || !IsOneOf(text.substr(i, 1), {"1", "2", "3", "4", "6"}))
        FailForm(text, "a position starts with a symbol such as 4 or -3 or m");
      symbol += text[i++];
      primes.push_back(take_prime());
      if (text.substr(i, 2) == "/m") {
        if (symbol[0] == '-' || symbol == "1" || symbol == "3") FailForm(text, symbol + "/m is no symbol");
        symbol += "/m";
        i += 2;
        primes.push_back(take_prime());
      }
    }
    skip_spaces();
    if (symbol == "1" || symbol == "-1") {
      if (i < text.size() && text[i] == '[') FailForm(text, symbol + " takes no direction");
      const Matrix3i m = symbol == "1" ? IdentityMatrix() : Matrix3i{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
      const std::size_t at = FindOperation(table, m);
      if (at == table.Order()) Fail("the group has no inversion (-1)");
      found.push_back({at, primes.front()});
      continue;
    }
    // The direction: [uvw], each index a digit with an optional minus sign.
    if (i == text.size() || text[i] != '[') FailForm(text, symbol + " needs the direction of its axis in brackets");
    ++i;
    Row3i direction{};
    for (int k = 0; k < 3; ++k) {
      int sign = 1;
      if (i < text.size() && text[i] == '-') sign = -1, ++i;
      if (i == text.size() || text[i] < '0' || text[i] > '9')
        FailForm(text, "a direction is three indices in brackets, each a digit with an optional minus sign, as [1-10]");
      direction[static_cast<std::size_t>(k)] = sign * (text[i++] - '0');
    }
    if (i == text.size() || text[i] != ']')
      FailForm(text, "a direction is three indices in brackets, each a digit with an optional minus sign, as [1-10]");
    ++i;
    skip_spaces();
    if (direction == Row3i{}) FailForm(text, "[000] is no direction");
    const std::string where = "[" + DirectionLabel(direction) + "]";
    // The operations the position names: n/m is n and the mirror.
    std::vector<std::string> kinds{symbol.substr(0, symbol.find('/'))};
    if (symbol.ends_with("/m")) kinds.push_back("m");
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      const std::size_t at = FindPositionOperation(group, kinds[k], direction);
      if (at == table.Order()) {
        const std::string what = kinds[k] == "m" ? "mirror normal to " : "operation " + kinds[k] + " about ";
        Fail((group.symbol.empty() ? std::string("the group") : "point group " + group.symbol) + " has no " + what +
             where + " (" + symbol + where + ")");
      }
      found.push_back({at, primes[k]});
    }
  }
  return found;
}

std::vector<std::size_t> OrientedSymbolOperations(const GroupTable& table, std::string_view text) {
  std::vector<std::size_t> found;
  for (const NamedOperation& op : PrimedOrientedSymbolOperations(table, text)) {
    if (op.time_reversal)
      FailForm(text, "a prime marks time reversal, which only a magnetic group has");
    found.push_back(op.operation);
  }
  return found;
}

}  // namespace ombrivax
