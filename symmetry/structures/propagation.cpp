// The propagation vectors that a magnetic lattice implies. The crystal's
// translations T (its lattice modulo the file's cell) and the magnetic
// lattice's M (the translations without time reversal, a subgroup of T):
// the vectors k of the file's reciprocal lattice with exp(2 pi i k.t) = 1
// on M, modulo the crystal's reciprocal lattice (those with k.t whole on
// all of T), are the Fourier components the moments may have; k = 0 aside,
// they are listed in the reciprocal basis of the standard conventional cell.
#include <algorithm>
#include <cmath>

#include "structures/structure.hpp"

namespace ombrivax {

namespace {

bool Whole(double x) { return std::abs(x - std::round(x)) < 1e-4; }

bool WholeOn(const Vector3& k, const std::vector<Vector3>& translations) {
  return std::all_of(translations.begin(), translations.end(), [&](const Vector3& t) { return Whole(Dot(k, t)); });
}

// The smallest n with n t_i whole for every t (at most the count of them).
int Period(const std::vector<Vector3>& translations, std::size_t axis) {
  for (int n = 1; n <= static_cast<int>(translations.size()); ++n)
    if (std::all_of(translations.begin(), translations.end(), [&](const Vector3& t) { return Whole(n * t[axis]); }))
      return n;
  return static_cast<int>(translations.size());
}

// The shortest of k + g over the crystal's reciprocal lattice, nonnegative
// components preferred: (1/2, 1/2, 1/2) rather than (-1/2, 1/2, -1/2).
Vector3 Shortest(const Vector3& k, const std::vector<Vector3>& lattice_standard) {
  Vector3 best = k;
  const auto score = [](const Vector3& v) {
    int negative = 0;
    for (double x : v) negative += x < -1e-9 ? 1 : 0;
    return std::make_pair(std::round(Dot(v, v) * 1e6), negative);
  };
  for (int a = -2; a <= 2; ++a)
    for (int b = -2; b <= 2; ++b)
      for (int c = -2; c <= 2; ++c) {
        const Vector3 g{double(a), double(b), double(c)};
        if (!WholeOn(g, lattice_standard)) continue;
        const Vector3 v{k[0] + a, k[1] + b, k[2] + c};
        if (score(v) < score(best)) best = v;
      }
  return best;
}

}  // namespace

std::vector<Vector3> PropagationVectors(const std::vector<Vector3>& crystal, const std::vector<Vector3>& magnetic,
                                        const RealMatrix3& p, bool& known) {
  known = true;
  std::vector<Vector3> found;  // in the file's reciprocal basis
  const int n[3] = {Period(crystal, 0), Period(crystal, 1), Period(crystal, 2)};
  if (static_cast<long>(n[0]) * n[1] * n[2] > 100000) {
    known = false;
    return {};
  }
  for (int h = 0; h < n[0]; ++h)
    for (int k = 0; k < n[1]; ++k)
      for (int l = 0; l < n[2]; ++l) {
        const Vector3 v{double(h), double(k), double(l)};
        if (!WholeOn(v, magnetic) || WholeOn(v, crystal)) continue;
        const bool seen = std::any_of(found.begin(), found.end(), [&](const Vector3& f) {
          return WholeOn(Vector3{v[0] - f[0], v[1] - f[1], v[2] - f[2]}, crystal);
        });
        if (!seen) found.push_back(v);
      }
  // k_s = k (a_s, b_s, c_s) = to_standard^T k; the crystal's lattice in the
  // standard basis, x_s = p x: its translations and the file's cell vectors.
  const RealMatrix3 to_standard = Inverse(p);
  std::vector<Vector3> lattice_standard;
  for (const Vector3& t : crystal) {
    Vector3 ts{};
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j) ts[i] += p[i][j] * t[j];
    lattice_standard.push_back(ts);
  }
  for (std::size_t j = 0; j < 3; ++j) lattice_standard.push_back(Column(p, j));
  std::vector<Vector3> out;
  for (const Vector3& f : found) {
    Vector3 ks{};
    for (std::size_t j = 0; j < 3; ++j)
      for (std::size_t i = 0; i < 3; ++i) ks[j] += to_standard[i][j] * f[i];
    Vector3 k = Shortest(ks, lattice_standard);
    // Whole multiples of 1/48 as they are, not their rounding (the JSON).
    for (double& x : k)
      if (Whole(x * 48)) x = std::round(x * 48) / 48;
    out.push_back(k);
  }
  return out;
}

}  // namespace ombrivax
