#include "numerical/wallstrain.hpp"

#include <cmath>
#include <numbers>
#include <numeric>

#include "core/error.hpp"
#include "core/floatchars.hpp"
#include "numerical/directional.hpp"

namespace ombrivax {

std::vector<StrainValue> ParseStrainValues(std::string_view text) {
  std::vector<StrainValue> values;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(", ;\t", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = text.substr(start, end - start);
    start = end + 1;
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos || eq == 0)
      Fail(ParameterMention("strain") + " takes NAME=VALUE for the free strain components of S1 (u11=0.01,u22=-0.01), not " +
           Quoted(item));
    std::string_view number = item.substr(eq + 1);
    if (number.starts_with('+')) number.remove_prefix(1);
    double x = 0;
    const auto [ptr, ec] = FloatFromChars(number.data(), number.data() + number.size(), x);
    if (number.empty() || ec != std::errc() || ptr != number.data() + number.size() || !std::isfinite(x))
      Fail(ParameterMention("strain") + " takes a finite number after " + Quoted(item.substr(0, eq + 1)) + ", not " +
           Quoted(item.substr(eq + 1)));
    const std::string name(item.substr(0, eq));
    for (const StrainValue& v : values)
      if (v.name == name) Fail(ParameterMention("strain") + " gives " + Quoted(name) + " twice");
    values.push_back({name, x});
  }
  if (values.empty()) Fail(ParameterMention("strain") + " gives no values: write NAME=VALUE, as u11=0.01,u22=-0.01");
  return values;
}

std::optional<Row3i> SmallIndices(const Vector3& given, int most) {
  double big = 0;
  for (double x : given) big = std::max(big, std::abs(x));
  if (!(big > 0)) return std::nullopt;
  const Vector3 v = Normalized(given);
  for (int scale = 1; scale <= most; ++scale) {
    Row3i idx{};
    for (std::size_t k = 0; k < 3; ++k) idx[k] = int(std::lround(given[k] / big * scale));
    const Vector3 w{double(idx[0]), double(idx[1]), double(idx[2])};
    if (!(Norm(w) > 0)) continue;
    const Vector3 u = Normalized(w);
    if (Norm(Vector3{u[0] - v[0], u[1] - v[1], u[2] - v[2]}) > 1e-6 && Norm(Vector3{u[0] + v[0], u[1] + v[1], u[2] + v[2]}) > 1e-6)
      continue;
    const int g = std::gcd(std::gcd(std::abs(idx[0]), std::abs(idx[1])), std::abs(idx[2]));
    for (int& i : idx) i /= g;
    for (int i : idx)
      if (i != 0) {
        if (i < 0)
          for (int& j : idx) j = -j;
        break;
      }
    return idx;
  }
  return std::nullopt;
}

namespace {

ExplicitWall Wall(const Vector3& normal, bool hexagonal) {
  const Vector3 n = CanonicalAxis(Normalized(normal));
  // h = n . a, k = n . b, l = n . c in G's axes of unit lengths.
  const Vector3 dots = hexagonal ? Vector3{n[0], -n[0] / 2 + std::sqrt(3.0) / 2 * n[1], n[2]} : n;
  return {{n[0], n[1], n[2]}, SmallIndices(dots)};
}

}  // namespace

WallsAtStrain WallsForDifference(const RealMatrix3& d, bool hexagonal) {
  WallsAtStrain w;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) w.difference[i][j] = d[i][j];
  const SymmetricEigen<3> e = EigenSymmetric(d);
  const double size = std::max(std::abs(e.values[0]), std::abs(e.values[2]));
  const double tiny = 1e-9 * size;
  if (!(size > 0)) {
    w.any = true;
    return w;
  }
  // Zero eigenvalues: at the ends (rank 1, one wall normal to the other
  // eigenvector) or in the middle (rank 2: two walls where the others have
  // opposite signs).
  const bool low_zero = std::abs(e.values[0]) <= tiny, high_zero = std::abs(e.values[2]) <= tiny;
  const bool mid_zero = std::abs(e.values[1]) <= tiny;
  if (mid_zero && (low_zero || high_zero)) {
    w.walls.push_back(Wall(e.vectors[low_zero ? 2 : 0], hexagonal));
    return w;
  }
  if (!mid_zero || !(e.values[0] < 0 && e.values[2] > 0)) return w;
  const double l1 = e.values[0], l3 = e.values[2];
  const Vector3 &e1 = e.vectors[0], &e3 = e.vectors[2];
  for (double sign : {1.0, -1.0})
    w.walls.push_back(Wall({std::sqrt(-l1) * e1[0] + sign * std::sqrt(l3) * e3[0], std::sqrt(-l1) * e1[1] + sign * std::sqrt(l3) * e3[1],
                            std::sqrt(-l1) * e1[2] + sign * std::sqrt(l3) * e3[2]},
                           hexagonal));
  w.disorientation = std::sqrt(-l1 * l3) * 180 / std::numbers::pi;
  const Vector3 axis = CanonicalAxis(e.vectors[1]);
  w.axis = {axis[0], axis[1], axis[2]};
  return w;
}

void ApplyStrainValues(DomainPairsReport& report, const std::vector<StrainValue>& values) {
  std::vector<double> x(report.strain_names.size(), 0);
  for (const StrainValue& v : values) {
    std::size_t k = 0;
    while (k < x.size() && report.strain_names[k] != v.name) ++k;
    if (k == x.size()) {
      std::string names;
      for (const std::string& n : report.strain_names) names += (names.empty() ? "" : ", ") + n;
      Fail(Quoted(v.name) + " is no free strain component of S1: " +
           (names.empty() ? std::string("it has none") : "they are " + names));
    }
    if (!(std::abs(v.value) <= 1))
      Fail("the strain " + v.name + " = " + SixDigits(v.value) + " is no spontaneous strain (at most 1 in size; " +
           "the disorientation is to first order in it)");
    x[k] = v.value;
  }
  report.strain.clear();
  for (std::size_t k = 0; k < x.size(); ++k) report.strain.push_back({report.strain_names[k], x[k]});
  for (DomainPairClass& c : report.classes) {
    RealMatrix3 d{};
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j)
        for (std::size_t k = 0; k < x.size() && k < c.strain_change[i][j].size(); ++k)
          d[i][j] += c.strain_change[i][j][k].to_double() * x[k];
    c.at_strain = WallsForDifference(d, report.hexagonal);
  }
}

}  // namespace ombrivax
