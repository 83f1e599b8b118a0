// Wyckoff positions from a setting's operations.
#include "groups/wyckoff.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "core/error.hpp"
#include "exact/linearalgebra.hpp"
#include "groups/groupname.hpp"

namespace ombrivax {

namespace {

using Vec = std::array<Rational, 3>;

// Every special position of the 530 settings has coordinates in 1/24ths.
constexpr int kGrid = 24;

Rational Floor(const Rational& r) {
  const std::int64_t n = *r.numerator().to_int64(), d = *r.denominator().to_int64();
  return Rational(n >= 0 ? n / d : -((-n + d - 1) / d));
}
Rational Mod1(const Rational& r) { return r - Floor(r); }

Vec Apply(const Matrix3i& w, const Vec& v) {
  Vec out{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) out[i] += Rational(w[i][j]) * v[j];
  return out;
}

std::int64_t Lcm64(std::int64_t a, std::int64_t b) { return *Lcm(Rational(a), Rational(b)).to_int64(); }

// The rows brought to reduced echelon form and scaled to the smallest
// integers with a positive pivot; the point made zero at the pivots and
// reduced modulo the lattice to its least form.
AffineSpace Canonical(const std::array<Rational, 3>& point, std::vector<std::array<Rational, 3>> directions) {
  std::vector<std::vector<Rational>> m;
  for (const Vec& d : directions) m.emplace_back(d.begin(), d.end());
  const std::vector<std::size_t> pivots = RowReduce(m);
  AffineSpace s;
  Vec p = point;
  std::vector<Vec> unit;  // pivot 1
  for (std::size_t r = 0; r < pivots.size(); ++r) {
    Vec u{m[r][0], m[r][1], m[r][2]};
    const Rational at = p[pivots[r]];
    for (std::size_t i = 0; i < 3; ++i) p[i] = p[i] - at * u[i];
    unit.push_back(u);
  }
  auto reduce = [&](Vec q) {
    for (std::size_t i = 0; i < 3; ++i)
      if (std::find(pivots.begin(), pivots.end(), i) == pivots.end()) q[i] = Mod1(q[i]);
    return q;
  };
  // A lattice translation along a pivot's axis moves the point by -u off the
  // pivots: try each such shift up to the row's period.
  std::vector<std::int64_t> periods;
  for (const Vec& u : unit) {
    std::int64_t l = 1;
    for (const Rational& x : u) l = Lcm64(l, *x.denominator().to_int64());
    periods.push_back(l);
  }
  Vec best = reduce(p);
  std::vector<std::int64_t> n(unit.size(), 0);
  while (true) {
    std::size_t k = 0;
    while (k < n.size() && ++n[k] == periods[k]) n[k++] = 0;
    if (k == n.size()) break;
    Vec q = p;
    for (std::size_t r = 0; r < unit.size(); ++r)
      for (std::size_t i = 0; i < 3; ++i)
        if (i != pivots[r]) q[i] = q[i] - Rational(n[r]) * unit[r][i];
    q = reduce(q);
    if (q < best) best = q;
  }
  s.point = best;
  for (const Vec& u : unit) {
    std::int64_t l = 1;
    for (const Rational& x : u) l = Lcm64(l, *x.denominator().to_int64());
    Vec scaled{};
    for (std::size_t i = 0; i < 3; ++i) scaled[i] = u[i] * Rational(l);
    s.rows.push_back(scaled);
  }
  return s;
}

AffineSpace Image(const AffineOperation& g, const AffineSpace& s) {
  Vec p = Apply(g.rotation, s.point);
  for (std::size_t i = 0; i < 3; ++i) p[i] += g.translation[i];
  std::vector<Vec> d;
  for (const Vec& r : s.rows) d.push_back(Apply(g.rotation, r));
  return Canonical(p, d);
}

using Key = std::pair<Vec, std::vector<Vec>>;
Key KeyOf(const AffineSpace& s) { return {s.point, s.rows}; }

// An image with its parameters as they are (rows not reduced), the point
// modulo the lattice and the centring: one key per triplet the tables list.
Key ParametrizedKey(const AffineSpace& s, const std::vector<AffineOperation>& centring) {
  Key best = KeyOf(s);
  for (const AffineOperation& c : centring) {
    Vec p = s.point;
    for (std::size_t i = 0; i < 3; ++i) p[i] = Mod1(p[i] + c.translation[i]);
    best = std::min(best, Key{p, s.rows});
  }
  return best;
}

// The fixed points of the operations (each with the lattice translation that
// brings the point back): nullopt when they have none in common.
std::optional<AffineSpace> FixedSpace(const std::vector<std::pair<const AffineOperation*, Vec>>& ops) {
  std::vector<std::vector<Rational>> m;
  for (const auto& [g, t] : ops)
    for (std::size_t i = 0; i < 3; ++i) {
      std::vector<Rational> row(4);
      for (std::size_t j = 0; j < 3; ++j) row[j] = Rational(g->rotation[i][j] - (i == j ? 1 : 0));
      row[3] = t[i] - g->translation[i];
      m.push_back(row);
    }
  const std::vector<std::size_t> pivots = RowReduce(m);
  if (!pivots.empty() && pivots.back() == 3) return std::nullopt;
  Vec p{};
  for (std::size_t r = 0; r < pivots.size(); ++r) p[pivots[r]] = m[r][3];
  std::vector<Vec> dirs;
  for (std::size_t f = 0; f < 3; ++f) {
    if (std::find(pivots.begin(), pivots.end(), f) != pivots.end()) continue;
    Vec d{};
    d[f] = Rational(1);
    for (std::size_t r = 0; r < pivots.size(); ++r) d[pivots[r]] = -m[r][f];
    dirs.push_back(d);
  }
  return Canonical(p, dirs);
}

std::string Fraction(const Rational& r) { return r.to_string(); }

// "2x", "-x", "x": a coefficient and a parameter's name.
std::string Term(const Rational& c, char name, bool first) {
  std::string t;
  if (c.sign() < 0)
    t = "-";
  else if (!first)
    t = "+";
  const Rational a = c.sign() < 0 ? -c : c;
  if (!(a == Rational(1))) t += Fraction(a);
  return t + name;
}

// Pivot columns name the parameters x, y, z.
std::vector<char> ParameterNames(const AffineSpace& s) {
  std::vector<char> names;
  for (const Vec& r : s.rows)
    for (std::size_t i = 0; i < 3; ++i)
      if (!r[i].is_zero()) {
        names.push_back("xyz"[i]);
        break;
      }
  return names;
}

// The direction classes of the oriented site-symmetry symbol (International
// Tables Vol. A, Table 2.1.3.1), in lattice coordinates of the setting.
using Direction = std::array<int, 3>;
std::vector<std::vector<Direction>> SymmetryDirections(int number, const std::string& choice) {
  if (number <= 2) return {};
  if (number <= 15) return {};  // one symbol of the one axis, no dots
  if (number <= 74) return {{{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, 1}}};
  if (number <= 142) return {{{0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}}, {{1, -1, 0}, {1, 1, 0}}};
  if (number <= 194) {
    if (choice == "R") return {{{1, 1, 1}}, {{1, -1, 0}, {0, 1, -1}, {-1, 0, 1}}};
    const std::vector<std::vector<Direction>> hex = {
        {{0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}, {-1, -1, 0}}, {{1, -1, 0}, {1, 2, 0}, {-2, -1, 0}}};
    const bool rhombohedral = number == 146 || number == 148 || number == 155 || number == 160 ||
                              number == 161 || number == 166 || number == 167;
    if (rhombohedral) return {hex[0], hex[1]};
    return hex;
  }
  return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
          {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}},
          {{1, 1, 0}, {1, -1, 0}, {0, 1, 1}, {0, 1, -1}, {1, 0, 1}, {-1, 0, 1}}};
}

Direction Times(const Matrix3i& w, const Direction& d) {
  Direction out{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) out[i] += w[i][j] * d[j];
  return out;
}

int Order(const Matrix3i& w) {
  Matrix3i p = w;
  const Matrix3i one = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  for (int n = 1; n <= 6; ++n) {
    if (p == one) return n;
    p = p * w;
  }
  return 0;
}

// The symmetry along one direction: "4/m", "-3", "m", "2", or "." for none.
std::string ElementAlong(const std::vector<Matrix3i>& site, const Direction& d) {
  int proper = 1, improper = 0;
  bool mirror = false;
  const Direction minus = {-d[0], -d[1], -d[2]};
  for (const Matrix3i& w : site) {
    const int det = Determinant(w);
    if (det > 0 && Times(w, d) == d) proper = std::max(proper, Order(w));
    if (det < 0 && Times(w, d) == minus) {
      Matrix3i r = w;
      for (auto& row : r)
        for (int& x : row) x = -x;
      const int n = Order(r);
      if (n == 2) mirror = true;
      if (n > 2) improper = std::max(improper, n);
    }
  }
  if (proper == 6) return mirror ? "6/m" : "6";
  if (improper == 6) return "-6";
  if (proper == 4) return mirror ? "4/m" : "4";
  if (improper == 4) return "-4";
  if (proper == 3) return improper == 3 ? "-3" : "3";
  if (proper == 2) return mirror ? "2/m" : "2";
  return mirror ? "m" : ".";
}

std::string SiteSymbol(const std::vector<Matrix3i>& site, int number, const std::string& choice) {
  const bool centric = std::any_of(site.begin(), site.end(), [](const Matrix3i& w) {
    return w == Matrix3i{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
  });
  if (site.size() == 1) return "1";
  if (site.size() == 2 && centric) return "-1";
  const std::vector<std::vector<Direction>> classes = SymmetryDirections(number, choice);
  if (classes.empty()) {
    // Monoclinic: the element along the one axis that has one.
    for (const Direction& d : std::vector<Direction>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})
      if (const std::string e = ElementAlong(site, d); e != ".") return e;
    return "?";
  }
  // Per class, the elements along directions the site group does not map
  // onto one another, the tables' order: rotations of order 3, 4 and 6
  // first, then 2 before m, except in the cubic classes (mm2, m.m2).
  const bool cubic = number >= 195;
  auto rank = [cubic](const std::string& e) {
    const bool mirror = e == "m" || e == "2/m";
    if (e == "2") return cubic ? 2 : 1;
    if (mirror) return cubic ? 1 : 2;
    return 0;
  };
  std::vector<std::vector<std::string>> parts;
  int used = 0;
  for (const auto& members : classes) {
    std::vector<std::string> seen;
    std::vector<Direction> taken;
    for (const Direction& d : members) {
      const std::string e = ElementAlong(site, d);
      if (e == ".") continue;
      const Direction minus = {-d[0], -d[1], -d[2]};
      const bool equivalent = std::any_of(taken.begin(), taken.end(), [&](const Direction& t) {
        return std::any_of(site.begin(), site.end(), [&](const Matrix3i& w) {
          const Direction image = Times(w, t);
          return image == d || image == minus;
        });
      });
      if (equivalent) continue;
      taken.push_back(d);
      seen.push_back(e);
    }
    std::stable_sort(seen.begin(), seen.end(), [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    used += static_cast<int>(seen.size());
    parts.push_back(seen);
  }
  std::string symbol;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (parts[k].empty()) symbol += '.';
    for (std::string e : parts[k]) {
      // The short symbol: 2/m as m beside another element, and the uniform
      // 4/m of the cubic axes as m (m-3m).
      if (used >= 2 && e == "2/m") e = "m";
      if (used >= 2 && cubic && k == 0 && e == "4/m" && parts[k].size() == 1) e = "m";
      symbol += e;
    }
  }
  return symbol;
}

bool FixesPointwise(const AffineOperation& g, const AffineSpace& s) {
  for (const Vec& r : s.rows)
    if (Apply(g.rotation, r) != r) return false;
  const Vec p = Apply(g.rotation, s.point);
  for (std::size_t i = 0; i < 3; ++i)
    if (!(p[i] + g.translation[i] - s.point[i]).is_integer()) return false;
  return true;
}

// The fewer minus signs, then the least rows and point: near the tables'
// choice of representative.
auto Preference(const AffineSpace& s) {
  int negatives = 0;
  for (const Vec& r : s.rows)
    for (const Rational& x : r) negatives += x.sign() < 0 ? 1 : 0;
  return std::make_tuple(negatives, s.rows, s.point);
}

}  // namespace

AffineSpace ReducedSpace(const AffineSpace& space) { return Canonical(space.point, space.rows); }

AffineSpace ImageOf(const AffineOperation& g, const AffineSpace& space) { return Image(g, space); }

namespace {

std::string Triplet(const AffineSpace& s, const std::vector<char>& names) {
  std::string text;
  for (std::size_t i = 0; i < 3; ++i) {
    std::string c;
    for (std::size_t k = 0; k < s.rows.size(); ++k)
      if (!s.rows[k][i].is_zero()) c += Term(s.rows[k][i], names[k], c.empty());
    if (!s.point[i].is_zero()) c += (c.empty() || s.point[i].sign() < 0 ? "" : "+") + Fraction(s.point[i]);
    if (c.empty()) c = "0";
    if (i) text += ',';
    text += c;
  }
  return text;
}

}  // namespace

std::string CoordinateTriplet(const AffineSpace& s) { return Triplet(s, ParameterNames(s)); }

std::vector<char> WyckoffParameters(const AffineSpace& space) { return ParameterNames(space); }

const char* WyckoffAxes() {
  return "coordinates as fractions of the setting's conventional cell a, b, c; site symbols along its symmetry "
         "directions";
}

std::array<double, 3> GenericPoint(const AffineSpace& s) {
  std::array<double, 3> point{};
  const double params[3] = {0.1234567, 0.2718281, 0.3141592};
  for (std::size_t i = 0; i < 3; ++i) {
    point[i] = s.point[i].to_double();
    for (std::size_t k = 0; k < s.rows.size(); ++k) point[i] += params[k] * s.rows[k][i].to_double();
  }
  return point;
}

namespace {

const Matrix3i kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// The fixed space of the stabilizer of every point of the grid, each space
// once (modulo the lattice), with the order of its site group.
std::map<Key, int> SpecialSpaces(const std::vector<AffineOperation>& ops) {
  std::vector<std::array<int, 3>> shifts;  // the translations in grid steps
  for (const AffineOperation& g : ops) {
    std::array<int, 3> s{};
    for (std::size_t i = 0; i < 3; ++i) s[i] = static_cast<int>(*(g.translation[i] * Rational(kGrid)).to_int64());
    shifts.push_back(s);
  }
  std::set<std::vector<std::pair<std::size_t, std::array<int, 3>>>> stabilizers;
  std::map<Key, int> spaces;
  for (int a = 0; a < kGrid; ++a)
    for (int b = 0; b < kGrid; ++b)
      for (int c = 0; c < kGrid; ++c) {
        const std::array<int, 3> x = {a, b, c};
        std::vector<std::pair<std::size_t, std::array<int, 3>>> stabilizer;
        for (std::size_t k = 0; k < ops.size(); ++k) {
          std::array<int, 3> t{};
          bool fixed = true;
          for (std::size_t i = 0; i < 3 && fixed; ++i) {
            int v = shifts[k][i] - x[i];
            for (std::size_t j = 0; j < 3; ++j) v += ops[k].rotation[i][j] * x[j];
            fixed = v % kGrid == 0;
            t[i] = v / kGrid;
          }
          if (fixed) stabilizer.emplace_back(k, t);
        }
        if (!stabilizers.insert(stabilizer).second) continue;
        std::vector<std::pair<const AffineOperation*, Vec>> with;
        for (const auto& [k, t] : stabilizer) with.emplace_back(&ops[k], Vec{Rational(t[0]), Rational(t[1]), Rational(t[2])});
        if (const std::optional<AffineSpace> space = FixedSpace(with))
          spaces.emplace(KeyOf(*space), static_cast<int>(stabilizer.size()));
      }
  return spaces;
}

// The position of the representative `rep`: its site group, the triplets of
// its images one per coset of the centring, its symbol and letter.
WyckoffPosition MakePosition(const SpaceGroupSetting& setting, const std::vector<AffineOperation>& centring,
                             const AffineSpace& rep, int site_order) {
  WyckoffPosition position;
  position.site_order = site_order;
  position.multiplicity = static_cast<int>(setting.operations.size()) / site_order;
  position.space = rep;
  position.site_rotations.push_back(kIdentity);
  const std::vector<char> names = ParameterNames(rep);
  std::set<Key> cosets;
  for (const AffineOperation& g : setting.operations) {
    AffineSpace image;
    image.point = Apply(g.rotation, rep.point);
    for (std::size_t i = 0; i < 3; ++i) image.point[i] = Mod1(image.point[i] + g.translation[i]);
    for (const Vec& r : rep.rows) image.rows.push_back(Apply(g.rotation, r));
    if (g.rotation != kIdentity && FixesPointwise(g, rep)) position.site_rotations.push_back(g.rotation);
    // The image written with the representative's parameter names.
    if (cosets.insert(ParametrizedKey(image, centring)).second) position.coordinates.push_back(Triplet(image, names));
  }
  position.site_symmetry = SiteSymbol(position.site_rotations, setting.number, setting.choice);
  position.letter = DatabaseWyckoffSite(setting, GenericPoint(rep)).letter;
  return position;
}

}  // namespace

WyckoffReport MakeWyckoffReport(int hall_number) {
  WyckoffReport report;
  std::optional<SpaceGroupSetting> found = SettingOfHallNumber(hall_number);
  if (!found) return report;
  report.setting = *found;
  const std::vector<AffineOperation>& ops = report.setting.operations;
  std::vector<AffineOperation> centring;
  for (const AffineOperation& g : ops)
    if (g.rotation == kIdentity) {
      centring.push_back(g);
      report.centring.push_back(CoordinateTriplet(AffineSpace{g.translation, {}}));
    }
  // The orbits of the spaces, each by the member the tables would choose.
  std::set<Key> done;
  for (const auto& [key, site_order] : SpecialSpaces(ops)) {
    if (done.count(key)) continue;
    const AffineSpace start{key.first, key.second};
    std::vector<AffineSpace> orbit;
    for (const AffineOperation& g : ops) {
      AffineSpace image = Image(g, start);
      if (done.insert(KeyOf(image)).second) orbit.push_back(image);
    }
    const AffineSpace rep = *std::min_element(orbit.begin(), orbit.end(), [](const AffineSpace& l, const AffineSpace& r) {
      return Preference(l) < Preference(r);
    });
    report.positions.push_back(MakePosition(report.setting, centring, rep, site_order));
  }
  std::sort(report.positions.begin(), report.positions.end(),
            [](const WyckoffPosition& a, const WyckoffPosition& b) { return a.letter > b.letter; });
  return report;
}

int GetHallNumber(std::string_view text) {
  if (const std::optional<int> hall = FindHallNumber(text)) return *hall;
  const GroupName name = GetGroupName(text);
  if (!name.space_group)
    Fail("Wyckoff positions are a space group's: " + Quoted(text) +
         " names a point group (name a space group: P4_2/mnm, 136, Fd-3m:2, R-3c:R, a Hall symbol)");
  return name.space_group->hall_number;
}

}  // namespace ombrivax
