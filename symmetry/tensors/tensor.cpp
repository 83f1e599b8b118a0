#include "tensors/tensor.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "exact/cyclotomic.hpp"
#include "core/error.hpp"
#include "core/interrupt.hpp"
#include "tensors/isotropic.hpp"
#include "exact/linearalgebra.hpp"
#include "tensors/tensortuples.hpp"

// How the solver works. The tensors of the type are the vectors S of
// (C^3)^(x rank) fixed by the index symmetry and by every operation. In a
// basis f of C^3 where an operation maps each f_a to a root of unity times
// some f_b, it acts on index tuples monomially: f_J goes to zeta^k f_J'. The
// group of such operations, with the index symmetry, then has as invariants
// exactly the orbit sums of the tuples whose stabilizer acts trivially, so
// they are found by walking each orbit once. Cubic-axis operations are signed
// permutations, monomial in x, y, z; hexagonal-axis operations keep z and
// turn the plane by multiples of 30 degrees, monomial in f+ = x + iy,
// f- = x - iy, z (zeta = exp(2 pi i / 12)). Operations monomial in neither
// are imposed afterwards as exact linear constraints on the orbit sums, a
// high-order rotation through its generator (a derivation, sparse). The
// invariants are then written in Cartesian components, real and imaginary
// parts, and brought to reduced row echelon form with the columns in order of
// preference (sparse rows, so components that share no invariant never meet).
// A group that holds every rotation takes the isotropic tensors instead
// (isotropic.cpp).

namespace ombrivax {

namespace {

constexpr int kRoots = 12;  // exponents of zeta count modulo 12

// ---------------------------------------------------------------- index symmetry

// A move of index tuples: position k of the result holds target[J[image[k]]],
// and the coefficient is zeta^(global + sum over k of exponent[J[k]]).
struct TupleMove {
  std::array<int, 3> target{0, 1, 2};
  std::array<int, 3> exponent{0, 0, 0};
  std::vector<int> image;
  int global = 0;
};

std::pair<std::size_t, int> Apply(const TupleMove& m, const Digits& j) {
  std::size_t flat = 0;
  int k = m.global;
  for (std::size_t p = 0; p < j.size(); ++p) {
    flat = flat * 3 + std::size_t(m.target[std::size_t(j[std::size_t(m.image[p])])]);
    k += m.exponent[std::size_t(j[p])];
  }
  return {flat, k % kRoots};
}

TupleMove PermutationMove(const SignedPermutation& p) {
  TupleMove m;
  m.image = p.image;
  m.global = p.sign < 0 ? 6 : 0;
  return m;
}

// Orbits of the tuples under the moves, each tuple with the exponent of its
// coefficient in the orbit's invariant sum (the first tuple has 0). An orbit
// whose stabilizer acts by a nontrivial root has no invariant: `zero`.
struct Orbits {
  std::vector<std::size_t> orbit_of;  // per tuple
  std::vector<int> exponent;          // per tuple
  std::vector<std::vector<std::size_t>> members;
  std::vector<bool> zero;
};

Orbits FindOrbits(int rank, const std::vector<TupleMove>& moves) {
  const std::size_t tuples = Power3(rank);
  constexpr std::size_t kNone = std::size_t(-1);
  Orbits o;
  o.orbit_of.assign(tuples, kNone);
  o.exponent.assign(tuples, 0);
  for (std::size_t start = 0; start < tuples; ++start) {
    if (o.orbit_of[start] != kNone) continue;
    const std::size_t id = o.members.size();
    o.members.push_back({start});
    o.zero.push_back(false);
    o.orbit_of[start] = id;
    auto& members = o.members.back();
    for (std::size_t i = 0; i < members.size(); ++i) {
      const std::size_t j = members[i];
      const Digits digits = DigitsOf(j, rank);
      for (const TupleMove& m : moves) {
        const auto [to, k] = Apply(m, digits);
        const int value = (o.exponent[j] + k) % kRoots;
        if (o.orbit_of[to] == kNone) {
          o.orbit_of[to] = id;
          o.exponent[to] = value;
          members.push_back(to);
        } else if (o.exponent[to] != value) {
          o.zero[id] = true;
        }
      }
    }
  }
  return o;
}

// 11 22 33 23 31 12 -> 1 2 3 4 5 6, indices from 0.
int VoigtIndex(int i, int j) { return i == j ? i + 1 : 7 - i - j; }

constexpr std::array<std::array<int, 2>, 6> kVoigtPairs = {{{0, 0}, {1, 1}, {2, 2}, {1, 2}, {2, 0}, {0, 1}}};

// Matrix-notation blocks: from the right, neighbouring positions whose
// exchange is a symmetry form a pair. Kept for rank 3 with one pair and for
// types made only of pairs (rank 4 and up).
std::vector<std::vector<int>> VoigtBlocks(int rank, const Orbits& index_orbits) {
  const auto symmetric = [&](int a) {
    for (std::size_t flat = 0; flat < index_orbits.orbit_of.size(); ++flat) {
      Digits t = DigitsOf(flat, rank);
      std::swap(t[std::size_t(a)], t[std::size_t(a + 1)]);
      const std::size_t other = FlatOf(t);
      if (index_orbits.orbit_of[other] != index_orbits.orbit_of[flat] ||
          index_orbits.exponent[other] != index_orbits.exponent[flat])
        return false;
    }
    return true;
  };
  std::vector<std::vector<int>> blocks;
  for (int k = rank - 1; k >= 0;) {
    if (k >= 1 && symmetric(k - 1)) {
      blocks.insert(blocks.begin(), {k - 1, k});
      k -= 2;
    } else {
      blocks.insert(blocks.begin(), {k});
      k -= 1;
    }
  }
  const bool all_pairs = std::all_of(blocks.begin(), blocks.end(), [](const auto& b) { return b.size() == 2; });
  if ((rank == 3 && blocks.size() == 2) || (rank >= 4 && all_pairs)) return blocks;
  return {};
}

std::string Label(const Digits& t, const std::vector<std::vector<int>>& blocks) {
  std::string label;
  if (blocks.empty()) {
    for (int i : t) label += char('1' + i);
    return label;
  }
  for (const auto& b : blocks)
    label += b.size() == 1 ? char('1' + t[std::size_t(b[0])])
                           : char('0' + VoigtIndex(t[std::size_t(b[0])], t[std::size_t(b[1])]));
  return label;
}

// Components: the orbits of tuples under the index symmetry, named by the
// least label among their tuples, sorted by name.
void NameComponents(TensorForm& form) {
  const TensorType& type = form.type;
  std::vector<TupleMove> moves;
  for (const auto& p : type.symmetries) moves.push_back(PermutationMove(p));
  const Orbits o = FindOrbits(type.rank, moves);
  form.blocks = VoigtBlocks(type.rank, o);

  struct Named {
    std::string label;
    std::size_t rep;
    std::size_t orbit;
  };
  std::vector<Named> named;
  for (std::size_t id = 0; id < o.members.size(); ++id) {
    if (o.zero[id]) continue;
    Named best{"", 0, id};
    for (std::size_t flat : o.members[id]) {
      const std::string l = Label(DigitsOf(flat, type.rank), form.blocks);
      if (best.label.empty() || l < best.label || (l == best.label && flat < best.rep)) best.label = l, best.rep = flat;
    }
    named.push_back(best);
  }
  std::sort(named.begin(), named.end(), [](const Named& a, const Named& b) { return a.label < b.label; });
  std::vector<std::size_t> component_of_orbit(o.members.size(), 0);
  for (std::size_t c = 0; c < named.size(); ++c) {
    component_of_orbit[named[c].orbit] = c;
    TensorComponent comp{type.symbol + named[c].label, DigitsOf(named[c].rep, type.rank), 1};
    for (int& i : comp.indices) ++i;
    form.components.push_back(std::move(comp));
  }
  form.places.assign(o.orbit_of.size(), TensorPlace{});
  for (std::size_t flat = 0; flat < o.orbit_of.size(); ++flat) {
    const std::size_t id = o.orbit_of[flat];
    if (o.zero[id]) continue;
    const std::size_t c = component_of_orbit[id];
    const std::size_t rep = TupleIndex([&] {
      auto t = form.components[c].indices;
      for (int& i : t) --i;
      return t;
    }());
    // Exponents are 0 or 6 here: signs, relative to the named tuple.
    const int relative = (o.exponent[flat] - o.exponent[rep] + kRoots) % kRoots;
    form.places[flat] = {c, relative == 0 ? 1 : -1};
  }
}

// ---------------------------------------------------------------- operations

void CheckOperation(const CartesianOperation& op) {
  if (Product(op.matrix, Transposed(op.matrix)) != Identity3<Quadratic>() || (op.determinant != 1 && op.determinant != -1) ||
      Determinant3(op.matrix) != Quadratic(op.determinant))
    Fail("a symmetry operation given to the tensor solver is not an orthogonal matrix with the determinant "
         "given to it");
}

bool SameOperation(const CartesianOperation& a, const CartesianOperation& b) {
  return a.time_reversal == b.time_reversal && a.matrix == b.matrix;
}

CartesianOperation Compose(const CartesianOperation& a, const CartesianOperation& b) {
  return {Product(a.matrix, b.matrix), a.determinant * b.determinant, a.time_reversal != b.time_reversal};
}

// A small generating set of the distinct operations: each is kept only when
// the ones kept so far do not generate it. Groups larger than any
// crystallographic one (the limit groups' stand-ins) keep what is left.
std::vector<CartesianOperation> Generators(const std::vector<CartesianOperation>& operations) {
  constexpr std::size_t kLargestClosed = 96;  // m-3m with time reversal
  std::vector<CartesianOperation> distinct;
  for (const auto& op : operations)
    if (std::none_of(distinct.begin(), distinct.end(), [&](const auto& d) { return SameOperation(d, op); }))
      distinct.push_back(op);
  std::vector<CartesianOperation> generators;
  std::vector<CartesianOperation> closure{{Identity3<Quadratic>(), 1, false}};
  bool closed = true;
  const auto contains = [&](const CartesianOperation& op) {
    return std::any_of(closure.begin(), closure.end(), [&](const auto& c) { return SameOperation(c, op); });
  };
  for (const auto& op : distinct) {
    if (closed && contains(op)) continue;
    generators.push_back(op);
    if (!closed) continue;
    for (std::size_t i = 0; i < closure.size() && closed; ++i)
      for (const auto& g : generators) {
        CartesianOperation product = Compose(g, closure[i]);
        if (contains(product)) continue;
        if (closure.size() == kLargestClosed) {
          closed = false;
          break;
        }
        closure.push_back(std::move(product));
      }
  }
  return generators;
}

// The operations without time reversal of the group that the operations
// generate: what restricts a V2* type, which time reversal takes to another
// tensor. Products of two operations with time reversal are among them.
std::vector<CartesianOperation> WithoutTimeReversal(const std::vector<CartesianOperation>& operations) {
  constexpr std::size_t kLargestClosed = 96;  // m-3m with time reversal
  if (std::none_of(operations.begin(), operations.end(), [](const auto& op) { return op.time_reversal; }))
    return operations;
  std::vector<CartesianOperation> closure{{Identity3<Quadratic>(), 1, false}};
  const auto contains = [&](const CartesianOperation& op) {
    return std::any_of(closure.begin(), closure.end(), [&](const auto& c) { return SameOperation(c, op); });
  };
  for (std::size_t i = 0; i < closure.size(); ++i)
    for (const auto& g : operations) {
      CartesianOperation product = Compose(g, closure[i]);
      if (contains(product)) continue;
      if (closure.size() == kLargestClosed)
        Fail("operations with time reversal that generate more than 96 operations are no magnetic point group");
      closure.push_back(std::move(product));
    }
  std::erase_if(closure, [](const CartesianOperation& op) { return op.time_reversal; });
  return closure;
}

// ---------------------------------------------------------------- bases of C^3

enum class Basis { kCartesian, kCircular };

// C f_a = zeta^exponent[a] f_target[a], when C is monomial in the basis.
struct Monomial {
  std::array<int, 3> target{0, 1, 2};
  std::array<int, 3> exponent{0, 0, 0};
};

std::optional<int> UnitExponent(const Quadratic& q) {
  if (q == Quadratic(1)) return 0;
  if (q == Quadratic(-1)) return 6;
  return std::nullopt;
}

std::optional<Monomial> MonomialIn(Basis basis, const QuadraticMatrix3& c) {
  Monomial m;
  if (basis == Basis::kCartesian) {
    for (std::size_t a = 0; a < 3; ++a) {
      int found = 0;
      for (std::size_t b = 0; b < 3; ++b) {
        if (c[b][a].is_zero()) continue;
        const auto k = UnitExponent(c[b][a]);
        if (!k || ++found > 1) return std::nullopt;
        m.target[a] = int(b);
        m.exponent[a] = *k;
      }
      if (found != 1) return std::nullopt;
    }
    return m;
  }
  // f+ = x + iy, f- = x - iy, z: z must go to +-z and the plane to itself by
  // a rotation or reflection through a multiple of 30 degrees.
  if (!c[0][2].is_zero() || !c[1][2].is_zero() || !c[2][0].is_zero() || !c[2][1].is_zero()) return std::nullopt;
  const auto kz = UnitExponent(c[2][2]);
  if (!kz) return std::nullopt;
  const bool rotation = c[1][0] == -c[0][1] && c[1][1] == c[0][0];
  const bool reflection = c[1][0] == c[0][1] && c[1][1] == -c[0][0];
  if (!rotation && !reflection) return std::nullopt;
  // C f+ = (C_xx + i C_xy) f+ for a rotation, f- for a reflection.
  std::optional<int> k;
  for (int r = 0; r < kRoots && !k; ++r) {
    const Cyclotomic root = Cyclotomic::RootOfUnity(r);
    if (root.real() == c[0][0] && root.imag() == c[0][1]) k = r;
  }
  if (!k) return std::nullopt;
  m.target = rotation ? std::array<int, 3>{0, 1, 2} : std::array<int, 3>{1, 0, 2};
  m.exponent = {*k, (kRoots - *k) % kRoots, *kz};
  return m;
}

// f_b as Cartesian columns, and its inverse.
using CyclotomicMatrix3 = Matrix3<Cyclotomic>;

CyclotomicMatrix3 InBasis(Basis basis, const QuadraticMatrix3& c) {
  CyclotomicMatrix3 out{};
  for (std::size_t r = 0; r < 3; ++r)
    for (std::size_t s = 0; s < 3; ++s) out[r][s] = Cyclotomic(c[r][s]);
  if (basis == Basis::kCartesian) return out;
  const Cyclotomic i(0, 1), half(Quadratic(Rational(1, 2)));
  const CyclotomicMatrix3 f = {{{1, 1, 0}, {i, -i, 0}, {0, 0, 1}}};
  const CyclotomicMatrix3 inverse = {{{half, -i * half, 0}, {half, i * half, 0}, {0, 0, 1}}};
  return Product(inverse, Product(out, f));
}

// ---------------------------------------------------------------- operations on tuples

// s = (det C)^axial (-1)^(time_odd and time reversal)
int OperationSign(const TensorType& type, const CartesianOperation& g) {
  int s = type.axial ? g.determinant : 1;
  if (type.time_odd && g.time_reversal) s = -s;
  return s;
}

std::vector<int> InverseImage(const SignedPermutation& p) {
  std::vector<int> inverse(p.image.size());
  for (std::size_t k = 0; k < p.image.size(); ++k) inverse[std::size_t(p.image[k])] = int(k);
  return inverse;
}

// The basis in which more of the generators are monomial.
Basis PreferredBasis(const std::vector<CartesianOperation>& generators) {
  std::size_t cartesian = 0, circular = 0;
  for (const auto& g : generators) {
    cartesian += MonomialIn(Basis::kCartesian, g.matrix).has_value();
    circular += MonomialIn(Basis::kCircular, g.matrix).has_value();
  }
  return circular > cartesian ? Basis::kCircular : Basis::kCartesian;
}

// An operation monomial in the basis as a move of index tuples; with time
// reversal the positions are permuted too.
TupleMove OperationMove(const TensorType& type, const CartesianOperation& g, const Monomial& m) {
  TupleMove move;
  move.target = m.target;
  move.exponent = m.exponent;
  move.image = IdentityPermutation(type.rank).image;
  move.global = OperationSign(type, g) < 0 ? 6 : 0;
  if (g.time_reversal) {
    move.image = InverseImage(type.time_reversal);
    if (type.time_reversal.sign < 0) move.global = (move.global + 6) % kRoots;
  }
  return move;
}

// ---------------------------------------------------------------- sparse vectors

template <typename T>
SparseVector<T> FromMap(std::unordered_map<std::size_t, T>& map) {
  SparseVector<T> out;
  for (auto& [k, v] : map)
    if (!v.is_zero()) out.emplace_back(k, std::move(v));
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

// ---------------------------------------------------------------- invariants

// A rotation of order above the rank, taken as the continuous rotation about
// its axis.
bool IsContinuousStandIn(const CartesianOperation& g, int rank) {
  if (g.determinant != 1 || g.time_reversal || g.matrix == Transposed(g.matrix)) return false;
  QuadraticMatrix3 power = g.matrix;
  for (int k = 1; k <= rank; ++k, power = Product(power, g.matrix))
    if (power == Identity3<Quadratic>()) return false;
  return true;
}

// Two rotations that stand in for continuous ones, about different axes,
// generate every rotation.
bool ContainsAllRotations(const std::vector<CartesianOperation>& generators, int rank) {
  std::vector<std::array<Quadratic, 3>> axes;
  for (const auto& g : generators) {
    if (!IsContinuousStandIn(g, rank)) continue;
    const auto& m = g.matrix;
    axes.push_back({m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1]});
  }
  for (std::size_t a = 0; a < axes.size(); ++a)
    for (std::size_t b = a + 1; b < axes.size(); ++b)
      for (std::size_t i = 0; i < 3; ++i)
        if (!(axes[a][(i + 1) % 3] * axes[b][(i + 2) % 3] - axes[a][(i + 2) % 3] * axes[b][(i + 1) % 3]).is_zero())
          return true;
  return false;
}

// Per component touched, the count of each power of zeta in the orbit's
// invariant written in Cartesian components (at the named tuples).
using Counts = std::array<std::int64_t, kRoots>;

// sum over k of n_k zeta^k: real and imaginary parts, (a + b sqrt 3) / 2 each.
std::pair<Quadratic, Quadratic> Value(const Counts& n) {
  static const int kCos[12][2] = {{2, 0}, {0, 1}, {1, 0}, {0, 0}, {-1, 0}, {0, -1},
                                  {-2, 0}, {0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}};
  std::int64_t re[2] = {0, 0}, im[2] = {0, 0};
  for (std::size_t k = 0; k < kRoots; ++k) {
    if (n[k] == 0) continue;
    for (std::size_t h = 0; h < 2; ++h) {
      re[h] += n[k] * kCos[k][h];
      im[h] += n[k] * kCos[(k + 9) % kRoots][h];
    }
  }
  return {Quadratic(Rational(re[0], 2), Rational(re[1], 2)), Quadratic(Rational(im[0], 2), Rational(im[1], 2))};
}

// The reduced row echelon form of the real invariants, with the columns in
// order of preference (the longitudinal components first, then by name),
// written into the form: the free components are the pivots, listed by name,
// and every component gets its value in them.
void WriteEchelonForm(TensorForm& form, const std::vector<SparseVector<Quadratic>>& real) {
  const std::size_t n = form.components.size();
  std::vector<std::size_t> preference(n), rank_of(n);
  std::iota(preference.begin(), preference.end(), 0);
  std::stable_partition(preference.begin(), preference.end(), [&](std::size_t c) {
    const auto& i = form.components[c].indices;
    return std::adjacent_find(i.begin(), i.end(), std::not_equal_to<>()) == i.end();
  });
  for (std::size_t r = 0; r < n; ++r) rank_of[preference[r]] = r;

  std::vector<SparseVector<Quadratic>> ranked;  // columns by preference
  for (const auto& v : real) {
    SparseVector<Quadratic> row;
    for (const auto& [c, value] : v) row.emplace_back(rank_of[c], value);
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ranked.push_back(std::move(row));
  }
  std::vector<SparseVector<Quadratic>> rows = ReducedRows(std::move(ranked));
  for (auto& row : rows)
    for (auto& [c, value] : row) c = preference[c];
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.front().first < b.front().first; });
  form.values.assign(n, {});
  for (std::size_t f = 0; f < rows.size(); ++f) {
    form.free.push_back(rows[f].front().first);
    for (const auto& [c, value] : rows[f]) form.values[c].push_back({f, value});
  }
}

// ---------------------------------------------------------------- the solver

class Solver {
 public:
  Solver(TensorForm& form, const std::vector<CartesianOperation>& operations) : form_(form), type_(form.type) {
    rank_ = type_.rank;
    tuples_ = Power3(rank_);
    for (const auto& op : operations) CheckOperation(op);
    generators_ = Generators(operations);
    ChooseBasis();
  }

  void Run() {
    StageOrbits();
    const std::vector<SparseVector<Quadratic>> real = ContainsAllRotations(generators_, rank_) ? RotationInvariants()
                                                      : rest_.empty() ? OrbitInvariants()
                                                                      : ConstrainedInvariants();
    WriteEchelonForm(form_, real);
  }

 private:
  void ChooseBasis() {
    basis_ = PreferredBasis(generators_);
    for (const auto& p : type_.symmetries) moves_.push_back(PermutationMove(p));
    for (const auto& g : generators_) {
      if (const auto m = MonomialIn(basis_, g.matrix)) moves_.push_back(OperationMove(type_, g, *m));
      else rest_.push_back(g);
    }
  }

  int Sign(const CartesianOperation& g) const { return OperationSign(type_, g); }

  void StageOrbits() {
    orbits_ = FindOrbits(rank_, moves_);
    is_rep_.assign(tuples_, false);
    for (const auto& c : form_.components) {
      auto t = c.indices;
      for (int& i : t) --i;
      is_rep_[TupleIndex(t)] = true;
    }
  }

  std::vector<std::pair<std::size_t, Counts>> CartesianCounts(std::size_t orbit) {
    std::unordered_map<std::size_t, Counts> counts;
    for (std::size_t j : orbits_.members[orbit]) {
      const Digits d = DigitsOf(j, rank_);
      const int k = orbits_.exponent[j];
      if (basis_ == Basis::kCartesian) {
        if (is_rep_[j]) ++counts[form_.places[j].component][std::size_t(k)];
        continue;
      }
      // f+ and f- are x (1) or y (i, -i); z is z.
      std::size_t base = 0;
      std::vector<std::pair<std::size_t, int>> plane;  // place value, exponent of the y choice
      std::size_t place = 1;
      for (int p = rank_ - 1; p >= 0; --p, place *= 3) {
        const int digit = d[std::size_t(p)];
        if (digit == 2) base += 2 * place;
        else plane.emplace_back(place, digit == 0 ? 3 : 9);
      }
      for (std::size_t mask = 0; mask < (std::size_t(1) << plane.size()); ++mask) {
        std::size_t flat = base;
        int e = k;
        for (std::size_t b = 0; b < plane.size(); ++b)
          if (mask >> b & 1) flat += plane[b].first, e += plane[b].second;
        if (is_rep_[flat]) ++counts[form_.places[flat].component][std::size_t(e % kRoots)];
      }
    }
    std::vector<std::pair<std::size_t, Counts>> out(counts.begin(), counts.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
  }

  static void AddPart(std::vector<SparseVector<Quadratic>>& out, SparseVector<Quadratic> v) {
    if (!v.empty()) out.push_back(std::move(v));
  }

  // Without further constraints every orbit sum is an invariant; a conjugate
  // orbit gives the conjugate invariant, so one of each pair is enough.
  std::vector<SparseVector<Quadratic>> OrbitInvariants() {
    std::vector<SparseVector<Quadratic>> real;
    for (std::size_t o = 0; o < orbits_.members.size(); ++o) {
      PollInterrupt();
      if (orbits_.zero[o]) continue;
      if (basis_ == Basis::kCircular && orbits_.orbit_of[Conjugate(orbits_.members[o].front())] < o) continue;
      SparseVector<Quadratic> re, im;
      for (const auto& [c, n] : CartesianCounts(o)) {
        auto [r, i] = Value(n);
        if (!r.is_zero()) re.emplace_back(c, std::move(r));
        if (!i.is_zero()) im.emplace_back(c, std::move(i));
      }
      AddPart(real, std::move(re));
      AddPart(real, std::move(im));
    }
    return real;
  }

  std::size_t Conjugate(std::size_t flat) const {
    Digits d = DigitsOf(flat, rank_);
    for (int& x : d)
      if (x < 2) x = 1 - x;
    return FlatOf(d);
  }

  // The operations monomial in neither basis, imposed on the orbit sums.
  std::vector<SparseVector<Quadratic>> ConstrainedInvariants() {
    std::vector<std::size_t> columns;  // orbits with an invariant
    for (std::size_t o = 0; o < orbits_.members.size(); ++o)
      if (!orbits_.zero[o]) columns.push_back(o);
    std::unordered_map<std::size_t, SparseVector<Cyclotomic>> rows;  // tuple -> entries per column
    std::vector<SparseVector<Cyclotomic>> equations;
    for (const auto& g : rest_) {
      for (std::size_t col = 0; col < columns.size(); ++col) {
        PollInterrupt();
        std::unordered_map<std::size_t, Cyclotomic> image = Constraint(g, columns[col]);
        for (auto& [tuple, v] : image)
          if (!v.is_zero()) rows[tuple].emplace_back(col, std::move(v));
      }
      // Rows of one operation are complete; keep them apart from the next
      // operation's, which share tuples.
      for (auto& [tuple, row] : rows) equations.push_back(std::move(row));
      rows.clear();
    }
    const std::vector<SparseVector<Cyclotomic>> kernel = NullSpace(std::move(equations), columns.size());
    std::vector<SparseVector<Quadratic>> real;
    std::vector<std::vector<std::pair<std::size_t, Counts>>> cache(orbits_.members.size());
    for (const auto& x : kernel) {
      std::unordered_map<std::size_t, Cyclotomic> t;
      for (const auto& [col, coefficient] : x) {
        auto& counts = cache[columns[col]];
        if (counts.empty()) counts = CartesianCounts(columns[col]);
        for (const auto& [c, n] : counts) {
          auto [r, i] = Value(n);
          t[c] += coefficient * Cyclotomic(r, i);
        }
      }
      SparseVector<Quadratic> re, im;
      for (auto& [c, v] : FromMap(t)) {
        if (!v.real().is_zero()) re.emplace_back(c, v.real());
        if (!v.imag().is_zero()) im.emplace_back(c, v.imag());
      }
      AddPart(real, std::move(re));
      AddPart(real, std::move(im));
    }
    return real;
  }

  // (A_g - 1) applied to an orbit sum, or the generator of a rotation of
  // order above the rank applied to it: a map from tuples (in the basis f).
  std::unordered_map<std::size_t, Cyclotomic> Constraint(const CartesianOperation& g, std::size_t orbit) {
    std::unordered_map<std::size_t, Cyclotomic> out;
    const bool lie = IsContinuousStandIn(g, rank_);
    const CyclotomicMatrix3 m =
        InBasis(basis_, lie ? [&] {
          QuadraticMatrix3 l = g.matrix;
          for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) l[i][j] = g.matrix[i][j] - g.matrix[j][i];
          return l;
        }()
                            : g.matrix);
    const int sign = Sign(g);
    const std::vector<int> tau_inverse = InverseImage(type_.time_reversal);
    for (std::size_t j : orbits_.members[orbit]) {
      const Digits d = DigitsOf(j, rank_);
      const Cyclotomic coefficient = Cyclotomic::RootOfUnity(orbits_.exponent[j]);
      if (lie) {
        // sum over positions p of the generator acting on index p alone
        std::size_t place = 1;
        for (int p = rank_ - 1; p >= 0; --p, place *= 3) {
          const int b = d[std::size_t(p)];
          for (int a = 0; a < 3; ++a)
            if (!m[std::size_t(a)][std::size_t(b)].is_zero())
              out[j + std::size_t(a) * place - std::size_t(b) * place] += coefficient * m[std::size_t(a)][std::size_t(b)];
        }
        continue;
      }
      std::vector<std::pair<Digits, Cyclotomic>> terms{{{}, sign < 0 ? -coefficient : coefficient}};
      for (int p = 0; p < rank_; ++p) {
        std::vector<std::pair<Digits, Cyclotomic>> next;
        const int b = d[std::size_t(p)];
        for (const auto& [digits, value] : terms)
          for (int a = 0; a < 3; ++a) {
            if (m[std::size_t(a)][std::size_t(b)].is_zero()) continue;
            Digits longer = digits;
            longer.push_back(a);
            next.emplace_back(std::move(longer), value * m[std::size_t(a)][std::size_t(b)]);
          }
        terms = std::move(next);
      }
      for (auto& [digits, value] : terms) {
        Digits moved = digits;
        if (g.time_reversal) {
          for (std::size_t k = 0; k < moved.size(); ++k) moved[k] = digits[std::size_t(tau_inverse[k])];
          if (type_.time_reversal.sign < 0) value = -value;
        }
        out[FlatOf(moved)] += value;
      }
      out[j] -= coefficient;
    }
    return out;
  }

  // Every rotation is in the group: the isotropic tensors, on which an
  // operation acts as a sign, (det C)^rank s, with time reversal permuting
  // positions too.
  std::vector<SparseVector<Quadratic>> RotationInvariants() const {
    std::vector<PositionMove> moves;
    for (const auto& p : type_.symmetries) moves.push_back({p.image, p.sign});
    for (const auto& g : generators_) {
      int sign = Sign(g) * (rank_ % 2 == 1 ? g.determinant : 1);
      std::vector<int> image = IdentityPermutation(rank_).image;
      if (g.time_reversal) image = type_.time_reversal.image, sign *= type_.time_reversal.sign;
      moves.push_back({image, sign});
    }
    return IsotropicInvariants(form_, moves);
  }

  TensorForm& form_;
  const TensorType& type_;
  int rank_ = 0;
  std::size_t tuples_ = 1;
  std::vector<CartesianOperation> generators_;
  Basis basis_ = Basis::kCartesian;
  std::vector<TupleMove> moves_;         // index symmetry and the monomial operations
  std::vector<CartesianOperation> rest_;  // the others
  Orbits orbits_;
  std::vector<bool> is_rep_;
};

}  // namespace

std::vector<CartesianOperation> CartesianOperations(const PointGroup& group) {
  std::vector<CartesianOperation> ops;
  for (const Matrix3i& m : group.operations) ops.push_back({CartesianMatrix(m, group.hexagonal), Determinant(m), false});
  return ops;
}

std::vector<CartesianOperation> CartesianOperations(const LimitGroupSymbol& group) {
  static_assert(kMaxTensorRank <= kLimitGroupMaxRank, "the 12-fold stand-ins hold below rank 12");
  std::vector<CartesianOperation> ops;
  for (const QuadraticMatrix3& m : LimitGroupGenerators(group))
    ops.push_back({m, Determinant3(m) == Quadratic(1) ? 1 : -1, false});
  return ops;
}

std::size_t TupleIndex(const std::vector<int>& indices) { return FlatOf(indices); }

TensorForm SolveTensorForm(const TensorType& type, const std::vector<CartesianOperation>& operations) {
  if (type.rank < 0 || type.rank > kMaxTensorRank)
    Fail("a tensor of rank " + std::to_string(type.rank) + " is beyond what the solver takes: ranks 0 to " +
         std::to_string(kMaxTensorRank));
  TensorForm form;
  form.type = type;
  NameComponents(form);
  if (!type.time_reversal_relates) {
    Solver(form, operations).Run();
    return form;
  }
  Solver(form, WithoutTimeReversal(operations)).Run();
  return form;
}

TensorForm SolveTensorForm(const TensorType& type, const PointGroup& group) {
  return SolveTensorForm(type, CartesianOperations(group));
}

namespace {

// Free components that the tables name otherwise than the rule (the
// longitudinal first, then the earliest by name) does: where the form makes
// `rule_name` equal to `table_name`, the tables keep `table_name` free.
// Nye, ch. XIII, gives r42 = r51 for 4, 4mm, 6, 6mm, 3 and 3m; the tables
// of BaTiO3 (4mm) and LiNbO3 (3m) quote r51.
struct TableName {
  const char* preset;
  const char* rule_name;
  const char* table_name;
};

const TableName kTableNames[] = {
    {"electro-optic", "r42", "r51"},
};

std::size_t ComponentNamed(const TensorForm& form, std::string_view name) {
  for (std::size_t i = 0; i < form.components.size(); ++i)
    if (form.components[i].name == name) return i;
  return form.components.size();
}

// Component c, which the form gives as s times one free component (s = 1
// or -1), becomes free in its place; the free components stay in the order
// of the components.
void MakeFree(TensorForm& form, std::size_t c) {
  const std::size_t k = form.values[c][0].free;
  const Quadratic s = form.values[c][0].coefficient;
  for (auto& terms : form.values)
    for (TensorTerm& t : terms)
      if (t.free == k) t.coefficient = t.coefficient * s;
  form.free[k] = c;
  std::vector<std::size_t> order(form.free.size());
  std::iota(order.begin(), order.end(), std::size_t(0));
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return form.free[a] < form.free[b]; });
  std::vector<std::size_t> position(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) position[order[i]] = i;
  std::vector<std::size_t> sorted;
  for (std::size_t i : order) sorted.push_back(form.free[i]);
  form.free = sorted;
  for (auto& terms : form.values)
    for (TensorTerm& t : terms) t.free = position[t.free];
}

void UseTableNames(TensorForm& form) {
  for (const TableName& n : kTableNames) {
    if (form.type.name != n.preset) continue;
    const std::size_t rule = ComponentNamed(form, n.rule_name), table = ComponentNamed(form, n.table_name);
    if (rule == form.components.size() || table == form.components.size()) continue;
    const auto& v = form.values[table];
    if (v.size() == 1 && form.free[v[0].free] == rule && v[0].coefficient == Quadratic(1)) MakeFree(form, table);
  }
}

}  // namespace

std::string TableNameRule(const TensorForm& form) {
  if (!form.table_factors) return {};
  for (const TableName& n : kTableNames) {
    if (form.type.name != n.preset) continue;
    const std::size_t table = ComponentNamed(form, n.table_name);
    if (table < form.components.size() && std::find(form.free.begin(), form.free.end(), table) != form.free.end() &&
        ComponentNamed(form, n.rule_name) < form.components.size() && !form.values[ComponentNamed(form, n.rule_name)].empty())
      return std::string(n.table_name) + " rather than the equal " + n.rule_name;
  }
  return {};
}

void ApplyTableFactors(TensorForm& form) {
  if (form.table_factors || !form.type.preset) return;
  form.table_factors = true;
  UseTableNames(form);
  if (!*form.type.preset->weights || form.blocks.empty()) return;
  const std::string weights = form.type.preset->weights;
  for (auto& c : form.components) {
    Rational factor = 1;
    for (std::size_t b = 0; b < form.blocks.size() && b < weights.size(); ++b) {
      const auto& block = form.blocks[b];
      if (block.size() == 2 && c.indices[std::size_t(block[0])] != c.indices[std::size_t(block[1])])
        factor = factor * Rational(weights[b] - '0');
    }
    c.factor = factor;
  }
  for (std::size_t c = 0; c < form.components.size(); ++c)
    for (TensorTerm& t : form.values[c])
      t.coefficient = t.coefficient * Quadratic(form.components[c].factor / form.components[form.free[t.free]].factor);
}

std::vector<std::vector<TensorPlace>> TensorMatrix(const TensorForm& form) {
  const int rank = form.type.rank;
  const auto at = [&](const Digits& t) { return form.places[FlatOf(t)]; };
  std::vector<std::vector<TensorPlace>> grid;
  if (rank == 0) return {{at({})}};
  if (rank == 1) return {{at({0}), at({1}), at({2})}};
  if (rank == 2) {
    for (int i = 0; i < 3; ++i) grid.push_back({at({i, 0}), at({i, 1}), at({i, 2})});
    return grid;
  }
  if (form.blocks.size() != 2) return grid;
  const bool first_pair = form.blocks[0].size() == 2, second_pair = form.blocks[1].size() == 2;
  const auto values = [](bool pair, int v) {
    return pair ? Digits{kVoigtPairs[std::size_t(v)][0], kVoigtPairs[std::size_t(v)][1]} : Digits{v};
  };
  for (int a = 0; a < (first_pair ? 6 : 3); ++a) {
    std::vector<TensorPlace> row;
    for (int b = 0; b < (second_pair ? 6 : 3); ++b) {
      Digits t = values(first_pair, a);
      const Digits tail = values(second_pair, b);
      t.insert(t.end(), tail.begin(), tail.end());
      row.push_back(at(t));
    }
    grid.push_back(std::move(row));
  }
  return grid;
}

}  // namespace ombrivax
