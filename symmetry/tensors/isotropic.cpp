#include "tensors/isotropic.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

#include "tensors/tensortuples.hpp"

namespace ombrivax {

namespace {

// A product of Kronecker deltas over pairs of positions, times one
// Levi-Civita symbol over a triple for odd ranks: these span the tensors
// that every rotation leaves unchanged (the first fundamental theorem of
// invariant theory for SO(3)).
struct Isotropic {
  std::vector<int> triple;                // ascending, or empty
  std::vector<std::array<int, 2>> pairs;  // each ascending, sorted
  friend bool operator<(const Isotropic& a, const Isotropic& b) {
    return std::tie(a.triple, a.pairs) < std::tie(b.triple, b.pairs);
  }
};

void Matchings(std::vector<int> left, std::vector<std::array<int, 2>>& pairs, const std::vector<int>& triple,
               std::vector<Isotropic>& out) {
  if (left.empty()) {
    Isotropic e{triple, pairs};
    std::sort(e.pairs.begin(), e.pairs.end());
    out.push_back(std::move(e));
    return;
  }
  const int first = left.front();
  for (std::size_t k = 1; k < left.size(); ++k) {
    std::vector<int> rest;
    for (std::size_t j = 1; j < left.size(); ++j)
      if (j != k) rest.push_back(left[j]);
    pairs.push_back({first, left[k]});
    Matchings(rest, pairs, triple, out);
    pairs.pop_back();
  }
}

std::vector<Isotropic> IsotropicSpan(int rank) {
  std::vector<Isotropic> out;
  std::vector<std::array<int, 2>> pairs;
  std::vector<int> all(static_cast<std::size_t>(rank));
  std::iota(all.begin(), all.end(), 0);
  if (rank % 2 == 0) {
    Matchings(all, pairs, {}, out);
    return out;
  }
  for (int a = 0; a < rank; ++a)
    for (int b = a + 1; b < rank; ++b)
      for (int c = b + 1; c < rank; ++c) {
        std::vector<int> rest;
        for (int k : all)
          if (k != a && k != b && k != c) rest.push_back(k);
        Matchings(rest, pairs, {a, b, c}, out);
      }
  return out;
}

// T_p(I) for T = e, as another element and a sign (the triple re-sorted).
std::pair<Isotropic, int> Moved(const Isotropic& e, const std::vector<int>& image) {
  // (B T)_I = T_p(I), and p(I)[k] = I[image[k]]: position k of e reads image[k].
  Isotropic out;
  int sign = 1;
  if (!e.triple.empty()) {
    std::vector<int> t;
    for (int k : e.triple) t.push_back(image[std::size_t(k)]);
    for (std::size_t i = 0; i < t.size(); ++i)
      for (std::size_t j = i + 1; j < t.size(); ++j)
        if (t[i] > t[j]) std::swap(t[i], t[j]), sign = -sign;
    out.triple = t;
  }
  for (const auto& pr : e.pairs) {
    std::array<int, 2> q = {image[std::size_t(pr[0])], image[std::size_t(pr[1])]};
    if (q[0] > q[1]) std::swap(q[0], q[1]);
    out.pairs.push_back(q);
  }
  std::sort(out.pairs.begin(), out.pairs.end());
  return {out, sign};
}

// The values of sign * e at the named tuples (is_rep), added per component.
void AddIsotropic(const TensorForm& form, const std::vector<bool>& is_rep, const Isotropic& e, int sign,
                  std::map<std::size_t, std::int64_t>& at) {
  static const int kEpsilon[6][4] = {{0, 1, 2, 1}, {1, 2, 0, 1}, {2, 0, 1, 1},
                                     {0, 2, 1, -1}, {2, 1, 0, -1}, {1, 0, 2, -1}};
  const int rank = form.type.rank;
  const std::size_t choices = Power3(int(e.pairs.size()));
  for (int eps = 0; eps < (e.triple.empty() ? 1 : 6); ++eps)
    for (std::size_t choice = 0; choice < choices; ++choice) {
      Digits d(static_cast<std::size_t>(rank));
      int value = sign;
      if (!e.triple.empty()) {
        for (std::size_t k = 0; k < 3; ++k) d[std::size_t(e.triple[k])] = kEpsilon[eps][k];
        value *= kEpsilon[eps][3];
      }
      std::size_t c = choice;
      for (const auto& pr : e.pairs) {
        d[std::size_t(pr[0])] = d[std::size_t(pr[1])] = int(c % 3);
        c /= 3;
      }
      const std::size_t flat = FlatOf(d);
      if (is_rep[flat]) at[form.places[flat].component] += value;
    }
}

}  // namespace

// Under a rotation these tensors stay; an operation acts as a sign, with
// time reversal permuting positions too; the index symmetry permutes
// positions. Orbit sums of the span under those moves.
std::vector<SparseVector<Quadratic>> IsotropicInvariants(const TensorForm& form, const std::vector<PositionMove>& moves) {
  const int rank = form.type.rank;
  std::vector<bool> is_rep(Power3(rank), false);
  for (const auto& c : form.components) {
    Digits t = c.indices;
    for (int& i : t) --i;
    is_rep[FlatOf(t)] = true;
  }
  const std::vector<Isotropic> span = IsotropicSpan(rank);
  std::map<Isotropic, int> sign_of;  // in the current orbit
  std::set<Isotropic> done;
  std::vector<SparseVector<Quadratic>> real;
  for (const Isotropic& start : span) {
    if (done.count(start)) continue;
    std::vector<Isotropic> orbit{start};
    sign_of = {{start, 1}};
    bool zero = false;
    for (std::size_t i = 0; i < orbit.size(); ++i)
      for (const PositionMove& m : moves) {
        auto [to, s] = Moved(orbit[i], m.image);
        const int value = sign_of[orbit[i]] * s * m.sign;
        const auto it = sign_of.find(to);
        if (it == sign_of.end()) {
          sign_of.emplace(to, value);
          orbit.push_back(to);
        } else if (it->second != value) {
          zero = true;
        }
      }
    for (const auto& e : orbit) done.insert(e);
    if (zero) continue;
    std::map<std::size_t, std::int64_t> at;  // component -> value at its named tuple
    for (const auto& e : orbit) AddIsotropic(form, is_rep, e, sign_of[e], at);
    SparseVector<Quadratic> v;
    for (const auto& [c, value] : at)
      if (value != 0) v.emplace_back(c, Quadratic(value));
    if (!v.empty()) real.push_back(std::move(v));
  }
  return real;
}

}  // namespace ombrivax
