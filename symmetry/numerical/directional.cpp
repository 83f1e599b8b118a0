#include "numerical/directional.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "exact/portablemath.hpp"

namespace ombrivax {

double LongitudinalValue(const std::vector<double>& t, int rank, const Vector3& n) {
  // Horner over the indices: contract the last index with n, rank times,
  // in place after the first (entry i is written after 3i, 3i+1 and 3i+2 are
  // read), on the stack up to rank 8: this runs once per direction.
  if (rank == 0) return t[0];
  constexpr std::size_t kOnStack = 2187;  // 3^7
  std::array<double, kOnStack> stack;
  stack[0] = 0;  // what an empty tensor gives
  std::vector<double> heap;
  std::size_t size = t.size() / 3;
  double* cur = stack.data();
  if (size > kOnStack) {
    heap.resize(size);
    cur = heap.data();
  }
  for (std::size_t i = 0; i < size; ++i) cur[i] = t[3 * i] * n[0] + t[3 * i + 1] * n[1] + t[3 * i + 2] * n[2];
  for (int p = 1; p < rank; ++p) {
    size /= 3;
    for (std::size_t i = 0; i < size; ++i) cur[i] = cur[3 * i] * n[0] + cur[3 * i + 1] * n[1] + cur[3 * i + 2] * n[2];
  }
  return cur[0];
}

bool SameAlongEveryDirection(double min, double max) {
  return max - min <= 1e-9 * std::max(std::abs(max), std::abs(min));
}

Vector3 CanonicalAxis(Vector3 v) {
  for (double x : v)
    if (std::abs(x) > 1e-6) {
      if (x < 0)
        for (double& y : v) y = -y;
      break;
    }
  return v;
}

Vector3 FibonacciDirection(int i, int n) {
  const double z = 1 - (2 * i + 1.0) / n;
  const double r = std::sqrt(std::max(0.0, 1 - z * z));
  const double phi = i * std::numbers::pi * (3 - std::sqrt(5.0));
  return {r * portable::Cos(phi), r * portable::Sin(phi), z};
}

namespace {

// Two unit vectors that complete n to an orthonormal set.
void Tangents(const Vector3& n, Vector3& t1, Vector3& t2) {
  const Vector3 helper = std::abs(n[0]) < 0.6 ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
  t1 = Normalized(Cross(n, helper));
  t2 = Cross(n, t1);
}

struct Point {
  double a = 0, b = 0, value = 0;
};

// Nelder-Mead on n(a, b) = (n0 + a t1 + b t2)/|...| from a simplex of size
// `step`, until the simplex is below 1e-11 across or the values agree to the
// last bits.
SphereExtreme Refine(const SphereFunction& f, const Vector3& n0, double step) {
  Vector3 t1, t2;
  Tangents(n0, t1, t2);
  const auto at = [&](double a, double b) {
    return Normalized({n0[0] + a * t1[0] + b * t2[0], n0[1] + a * t1[1] + b * t2[1], n0[2] + a * t1[2] + b * t2[2]});
  };
  const auto eval = [&](double a, double b) { return Point{a, b, f(at(a, b), nullptr)}; };
  Point s[3] = {eval(0, 0), eval(step, 0), eval(0, step)};
  for (int iter = 0; iter < 400; ++iter) {
    std::sort(s, s + 3, [](const Point& x, const Point& y) { return x.value < y.value; });
    const double size = std::max(portable::Hypot(s[1].a - s[0].a, s[1].b - s[0].b), portable::Hypot(s[2].a - s[0].a, s[2].b - s[0].b));
    if (size < 1e-11 || std::abs(s[2].value - s[0].value) <= 1e-15 * std::abs(s[0].value)) break;
    const double ca = (s[0].a + s[1].a) / 2, cb = (s[0].b + s[1].b) / 2;
    const Point r = eval(2 * ca - s[2].a, 2 * cb - s[2].b);
    if (r.value < s[0].value) {
      const Point e = eval(3 * ca - 2 * s[2].a, 3 * cb - 2 * s[2].b);
      s[2] = e.value < r.value ? e : r;
    } else if (r.value < s[1].value) {
      s[2] = r;
    } else {
      const Point c = r.value < s[2].value ? eval(1.5 * ca - 0.5 * s[2].a, 1.5 * cb - 0.5 * s[2].b)
                                           : eval(0.5 * ca + 0.5 * s[2].a, 0.5 * cb + 0.5 * s[2].b);
      if (c.value < std::min(r.value, s[2].value)) {
        s[2] = c;
      } else {
        for (int k = 1; k < 3; ++k) s[k] = eval((s[k].a + s[0].a) / 2, (s[k].b + s[0].b) / 2);
      }
    }
  }
  std::sort(s, s + 3, [](const Point& x, const Point& y) { return x.value < y.value; });
  SphereExtreme out;
  out.direction = at(s[0].a, s[0].b);
  out.value = f(out.direction, &out.second);
  return out;
}

}  // namespace

SphereExtreme MinimumOnSphere(const SphereFunction& f, int points, int starts) {
  std::vector<std::pair<double, int>> grid(std::size_t(points), {0.0, 0});
  for (int i = 0; i < points; ++i) grid[std::size_t(i)] = {f(FibonacciDirection(i, points), nullptr), i};
  std::sort(grid.begin(), grid.end());
  const double apart = portable::Cos(8 * std::numbers::pi / 180);
  std::vector<Vector3> chosen;
  for (const auto& [value, i] : grid) {
    if (int(chosen.size()) == starts) break;
    const Vector3 n = FibonacciDirection(i, points);
    bool near = false;
    for (const Vector3& c : chosen) near = near || std::abs(Dot(c, n)) > apart;
    if (!near) chosen.push_back(n);
  }
  // The lattice spacing is about sqrt(4 pi / points) radians.
  const double step = std::sqrt(4 * std::numbers::pi / points);
  SphereExtreme best;
  bool first = true;
  for (const Vector3& c : chosen) {
    // A second pass from the first's end point, with a fresh simplex, so
    // that a simplex that collapsed early does not stop short.
    SphereExtreme e = Refine(f, c, step);
    const SphereExtreme again = Refine(f, e.direction, step / 20);
    if (again.value <= e.value) e = again;
    if (first || e.value < best.value) best = e;
    first = false;
  }
  return best;
}

SphereExtreme MaximumOnSphere(const SphereFunction& f, int points, int starts) {
  SphereExtreme e = MinimumOnSphere([&](const Vector3& n, Vector3* m) { return -f(n, m); }, points, starts);
  e.value = -e.value;
  return e;
}

}  // namespace ombrivax
