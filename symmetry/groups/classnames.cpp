#include "groups/classnames.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include "groups/describe.hpp"
#include "core/error.hpp"

namespace ombrivax {

namespace {

// What DescribeOperation tells of one operation, as the naming needs it.
struct Geometry {
  bool proper = true;
  int order = 1;              // of the rotation part: 1 for E and i
  std::optional<Row3i> axis;  // of the rotation part; the normal of a mirror
  // Proper: the angle of rotation about the axis, 0 .. 359 degrees. Improper:
  // the angle of S_n (the rotation before the reflection), the rotation part's
  // angle plus 180 degrees.
  int angle = 0;
};

Geometry Describe(const Matrix3i& m, bool hexagonal) {
  const OperationDescription d = DescribeOperation(m, hexagonal);
  Geometry g;
  g.proper = d.determinant > 0;
  g.axis = d.axis;
  const std::string& s = d.symbol;  // "1", "-1", "2", "m", "3+", "-4-", ...
  g.order = s == "m" ? 2 : s[g.proper ? 0 : 1] - '0';
  int rotation = 0;
  if (g.order == 2) rotation = 180;
  else if (g.order > 2) rotation = s.back() == '+' ? 360 / g.order : 360 - 360 / g.order;
  g.angle = g.proper ? rotation : (rotation + 180) % 360;
  return g;
}

// The identity or the inversion.
std::string PointSymbol(bool proper) { return std::string(1, proper ? 'E' : 'i'); }

// The Schoenflies symbol of a turn about the principal axis (or a cubic axis).
std::string ProperSymbol(int angle) {
  switch (angle) {
    case 0: return "E";
    case 60: return "C6";
    case 90: return "C4";
    case 120: return "C3";
    case 180: return "C2";
    case 240: return "C3²";
    case 270: return "C4³";
    case 300: return "C6⁵";
  }
  Fail("no rotation of a crystallographic point group turns by " + std::to_string(angle) + " degrees");
}

std::string ImproperSymbol(int angle) {
  switch (angle) {
    case 0: return "σh";
    case 60: return "S6";
    case 90: return "S4";
    case 120: return "S3";
    case 180: return "i";
    case 240: return "S3⁵";
    case 270: return "S4³";
    case 300: return "S6⁵";
  }
  Fail("no rotoinversion of a crystallographic point group turns by " + std::to_string(angle) + " degrees");
}

using Vector = std::array<Quadratic, 3>;

Quadratic Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool SameLine(const Row3i& a, const Row3i& b) {
  return a[1] * b[2] - a[2] * b[1] == 0 && a[2] * b[0] - a[0] * b[2] == 0 && a[0] * b[1] - a[1] * b[0] == 0;
}

int NonzeroCount(const Row3i& v) { return (v[0] != 0) + (v[1] != 0) + (v[2] != 0); }

// Along a basis vector of the lattice: a, b, c in cubic axes; a, b, a+b (the
// three a axes) in the plane of hexagonal axes.
bool AlongBasisVector(const Row3i& v, bool hexagonal) {
  if (!hexagonal) return NonzeroCount(v) == 1;
  return v[2] == 0 && (SameLine(v, {1, 0, 0}) || SameLine(v, {0, 1, 0}) || SameLine(v, {1, 1, 0}));
}

// Orders classes as the tables do: a slot, then an angle within it.
using SortKey = std::tuple<int, int, int>;

struct Namer {
  const GroupTable& table;
  bool hexagonal;
  std::vector<Geometry> geometry;                    // per operation
  std::vector<std::vector<std::size_t>> classes;     // as ConjugacyClasses gives them
  std::vector<std::string> symbols;                  // per class
  std::vector<std::pair<int, int>> slots;            // per class: slot and angle, before the products with i or σh
  ClassNaming naming;

  Vector Cartesian(const Row3i& v) const { return CartesianDirection(v, hexagonal); }

  // The member of smallest angle names the class.
  std::size_t Smallest(const std::vector<std::size_t>& cls) const {
    return *std::min_element(cls.begin(), cls.end(),
                             [&](std::size_t a, std::size_t b) { return geometry[a].angle < geometry[b].angle; });
  }

  std::size_t ClassOf(std::size_t operation) const {
    for (std::size_t c = 0; c < classes.size(); ++c)
      if (std::find(classes[c].begin(), classes[c].end(), operation) != classes[c].end()) return c;
    Fail("an operation belongs to no class");
  }

  void ChooseSystem() {
    // Per line: the highest order of a proper rotation about it, then of any
    // rotation part.
    std::map<Row3i, std::pair<int, int>> lines;
    for (const Geometry& g : geometry) {
      if (!g.axis) continue;
      auto& best = lines[*g.axis];
      best.first = std::max(best.first, g.proper ? g.order : 1);
      best.second = std::max(best.second, g.order);
    }
    if (lines.empty()) return;
    std::pair<int, int> top{0, 0};
    for (const auto& [line, orders] : lines) top = std::max(top, orders);
    std::vector<Row3i> principal;
    int threefold = 0;
    for (const auto& [line, orders] : lines) {
      if (orders == top) principal.push_back(line);
      threefold += orders.first == 3;
    }
    if (principal.size() == 1) {
      naming.system = AxisSystem::kUniaxial;
      naming.principal_axis = principal.front();
    } else {
      naming.system = threefold > 1 ? AxisSystem::kCubic : AxisSystem::kOrthorhombic;
    }
  }

  void NameUniaxial() {
    const Row3i u = *naming.principal_axis;
    const Vector cu = Cartesian(u);
    std::vector<std::size_t> secondary, vertical;  // classes
    int principal_order = 1;
    for (const Geometry& g : geometry)
      if (g.axis && *g.axis == u) principal_order = std::max(principal_order, g.order);
    for (std::size_t c = 0; c < classes.size(); ++c) {
      const Geometry& g = geometry[Smallest(classes[c])];
      if (!g.axis) {
        symbols[c] = PointSymbol(g.proper);
        slots[c] = {0, 0};
      } else if (*g.axis == u) {
        symbols[c] = g.proper ? ProperSymbol(g.angle) : ImproperSymbol(g.angle);
        slots[c] = {1, g.angle};
      } else if (Dot(Cartesian(*g.axis), cu).is_zero()) {
        (g.proper ? secondary : vertical).push_back(c);
      } else {
        Fail("an operation of a uniaxial group is neither along nor perpendicular to its principal axis");
      }
    }
    const auto has_basis_axis = [&](std::size_t c) {
      return std::any_of(classes[c].begin(), classes[c].end(),
                         [&](std::size_t r) { return AlongBasisVector(*geometry[r].axis, hexagonal); });
    };
    // Two classes of perpendicular 2-fold axes: C2' along a and b in
    // tetragonal axes, across a, b and a+b ([1-10], [120], [210]) in
    // hexagonal ones, as the spectroscopy tables' labels of hexagonal
    // crystals' modes need it.
    const auto primed = [&](std::size_t c) { return has_basis_axis(c) != hexagonal; };
    if (secondary.size() == 2 && !primed(secondary[0]) && primed(secondary[1])) std::swap(secondary[0], secondary[1]);
    for (std::size_t k = 0; k < secondary.size(); ++k) {
      symbols[secondary[k]] = k == 0 ? "C2'" : "C2''";
      slots[secondary[k]] = {2 + static_cast<int>(k), 0};
    }
    NameVerticalMirrors(u, principal_order, secondary, vertical);
  }

  // Whether a mirror of class m holds one of the directions.
  bool MirrorHolds(std::size_t m, const std::vector<Row3i>& directions) const {
    for (std::size_t r : classes[m]) {
      const Vector normal = Cartesian(*geometry[r].axis);
      for (const Row3i& d : directions)
        if (Dot(normal, Cartesian(d)).is_zero()) return true;
    }
    return false;
  }

  // Whether the class m of mirrors that hold the principal axis u is σv
  // rather than σd (σv rather than σv' in mm2): σv holds the C2' axes; without
  // them, in mm2 it holds the earlier direction of a fixed list, else a
  // direction across u that would be C2' (a basis vector in tetragonal axes,
  // [1-10] and the like in hexagonal ones).
  bool IsSigmaV(std::size_t m, const Row3i& u, int principal_order, const std::vector<std::size_t>& secondary,
                const std::vector<std::size_t>& vertical) const {
    if (!secondary.empty()) {
      std::vector<Row3i> axes;
      for (std::size_t r : classes[secondary[0]]) axes.push_back(*geometry[r].axis);
      return MirrorHolds(m, axes);
    }
    if (principal_order == 2) {
      // mm2 (two mirrors, a class each): σv holds the earlier direction of
      // the list, not counting the 2-fold axis.
      const std::vector<Row3i> order =
          hexagonal ? std::vector<Row3i>{{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, -1, 0}, {1, 2, 0}, {2, 1, 0}, {0, 0, 1}}
                    : std::vector<Row3i>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, -1, 0},
                                         {0, 1, 1}, {0, 1, -1}, {1, 0, 1}, {-1, 0, 1}};
      const auto earliest = [&](std::size_t mirror) {
        for (std::size_t k = 0; k < order.size(); ++k)
          if (!SameLine(order[k], u) && MirrorHolds(mirror, {order[k]})) return k;
        return order.size();
      };
      return std::all_of(vertical.begin(), vertical.end(), [&](std::size_t other) { return earliest(m) <= earliest(other); });
    }
    // σv holds the directions that are C2' where the group has 2-fold axes
    // too (4/mmm, 6/mmm): a, b in tetragonal axes, [1-10], [120], [210] in
    // hexagonal ones.
    const std::vector<Row3i> primed = hexagonal ? std::vector<Row3i>{{1, -1, 0}, {1, 2, 0}, {2, 1, 0}}
                                                : std::vector<Row3i>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<Row3i> across;  // those not along the principal axis
    for (const Row3i& d : primed)
      if (!SameLine(d, u)) across.push_back(d);
    return vertical.size() == 1 || MirrorHolds(m, across);
  }

  // The classes of mirrors that hold the principal axis: σv and σd (σv and
  // σv' in mm2).
  void NameVerticalMirrors(const Row3i& u, int principal_order, const std::vector<std::size_t>& secondary,
                           const std::vector<std::size_t>& vertical) {
    const bool mm2 = secondary.empty() && principal_order == 2;
    for (std::size_t m : vertical) {
      const bool sigma_v = IsSigmaV(m, u, principal_order, secondary, vertical);
      symbols[m] = sigma_v ? "σv" : mm2 ? "σv'" : "σd";
      slots[m] = {sigma_v ? 2 : 3, 0};
    }
  }

  void NameOrthorhombic() {
    static const Row3i kAxes[] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    static const char* const kAxisNames[] = {"(z)", "(y)", "(x)"};
    static const char* const kPlaneNames[] = {"(xy)", "(xz)", "(yz)"};
    for (std::size_t c = 0; c < classes.size(); ++c) {
      const Geometry& g = geometry[classes[c].front()];
      if (!g.axis) {
        symbols[c] = PointSymbol(g.proper);
        slots[c] = {0, 0};
        continue;
      }
      // Cartesian axes are the lattice's in cubic axes; in hexagonal axes x is
      // along a, y along [120], z along c.
      int k = 3;
      for (int i = 0; i < 3; ++i) {
        const Row3i axis = hexagonal && i == 1 ? Row3i{1, 2, 0} : kAxes[i];
        if (SameLine(*g.axis, axis)) k = i;
      }
      std::string symbol = g.proper ? "C2" : "σ";
      if (k < 3) symbol += g.proper ? kAxisNames[k] : kPlaneNames[k];
      else symbol.append("[").append(DirectionLabel(*g.axis)).append("]");
      symbols[c] = symbol;
      slots[c] = {1 + k, static_cast<int>(classes[c].front())};
    }
  }

  void NameCubic() {
    for (std::size_t c = 0; c < classes.size(); ++c) {
      const Geometry& g = geometry[Smallest(classes[c])];
      if (!g.axis) {
        symbols[c] = PointSymbol(g.proper);
        slots[c] = {0, 0};
        continue;
      }
      switch (NonzeroCount(*g.axis)) {
        case 3:  // body diagonals
          symbols[c] = g.proper ? ProperSymbol(g.angle) : ImproperSymbol(g.angle);
          slots[c] = {1, g.angle};
          break;
        case 1:  // cube edges
          symbols[c] = g.proper ? ProperSymbol(g.angle) : ImproperSymbol(g.angle);
          slots[c] = {g.angle == 180 || g.angle == 0 ? 2 : 3, g.angle};
          break;
        default:  // face diagonals
          symbols[c] = g.proper ? "C2'" : "σd";
          slots[c] = {4, 0};
      }
    }
  }

  // Sorts the named classes into naming.classes: i times the proper classes
  // after them, else σh times them, else each in its own slot.
  void SortClasses() {
    std::optional<std::size_t> by;
    for (std::size_t c = 0; c < classes.size(); ++c)
      if (symbols[c] == "i") by = classes[c].front();
    if (!by)
      for (std::size_t c = 0; c < classes.size(); ++c)
        if (symbols[c] == "σh" && classes[c].size() == 1 && naming.system == AxisSystem::kUniaxial)
          by = classes[c].front();
    std::vector<std::pair<SortKey, std::size_t>> keyed;
    for (std::size_t c = 0; c < classes.size(); ++c) {
      const bool improper = !geometry[classes[c].front()].proper;
      SortKey key{0, slots[c].first, slots[c].second};
      if (by && improper) {
        const std::size_t partner = ClassOf(table.product[*by][classes[c].front()]);
        key = {1, slots[partner].first, slots[partner].second};
      }
      keyed.emplace_back(key, c);
    }
    std::sort(keyed.begin(), keyed.end());
    for (const auto& [key, c] : keyed) {
      NamedClass named;
      named.symbol = symbols[c];
      named.name = (classes[c].size() > 1 ? std::to_string(classes[c].size()) : "") + symbols[c];
      named.operations = classes[c];
      naming.classes.push_back(std::move(named));
    }
  }
};

}  // namespace

std::array<Quadratic, 3> CartesianDirection(const Row3i& uvw, bool hexagonal) {
  if (!hexagonal) return {Quadratic(uvw[0]), Quadratic(uvw[1]), Quadratic(uvw[2])};
  return {Quadratic(uvw[0]) - Quadratic(Rational(uvw[1], 2)), Quadratic(0, Rational(uvw[1], 2)), Quadratic(uvw[2])};
}

ClassNaming NameClasses(const GroupTable& table) {
  Namer n{table, table.group.hexagonal, {}, ConjugacyClasses(table), {}, {}, {}};
  for (const Matrix3i& m : table.group.operations) n.geometry.push_back(Describe(m, n.hexagonal));
  n.symbols.resize(n.classes.size());
  n.slots.resize(n.classes.size());
  n.ChooseSystem();
  switch (n.naming.system) {
    case AxisSystem::kNone:
      for (std::size_t c = 0; c < n.classes.size(); ++c) n.symbols[c] = PointSymbol(n.geometry[n.classes[c].front()].proper);
      break;
    case AxisSystem::kUniaxial: n.NameUniaxial(); break;
    case AxisSystem::kOrthorhombic: n.NameOrthorhombic(); break;
    case AxisSystem::kCubic: n.NameCubic(); break;
  }
  n.SortClasses();
  return n.naming;
}

}  // namespace ombrivax
