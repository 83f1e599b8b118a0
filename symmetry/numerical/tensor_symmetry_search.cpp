#include "numerical/tensor_symmetry_search.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <mutex>
#include <numbers>

#include "core/error.hpp"
#include "groups/pointgroup.hpp"
#include "numerical/linalg.hpp"
#include "numerical/rotate.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax {

namespace {

// The 32 classes by system, each by the symbol of its standard orientation.
const struct {
  const char* system;
  std::vector<std::string> groups;
} kSystems[] = {
    {"triclinic", {"1", "-1"}},
    {"monoclinic", {"2", "m", "2/m"}},
    {"orthorhombic", {"222", "mm2", "mmm"}},
    {"tetragonal", {"4", "-4", "4/m", "422", "4mm", "-42m", "4/mmm"}},
    {"trigonal", {"3", "-3", "32", "3m", "-3m"}},
    {"hexagonal", {"6", "-6", "6/m", "622", "6mm", "-6m2", "6/mmm"}},
    {"cubic", {"23", "m-3", "432", "-43m", "m-3m"}},
};

constexpr RealMatrix3 kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// The active turn by `angle` radians about the unit vector n (Rodrigues).
RealMatrix3 Turn(const Vector3& n, double angle) {
  const double c = std::cos(angle), s = std::sin(angle), k = 1 - c;
  return {{{c + n[0] * n[0] * k, n[0] * n[1] * k - n[2] * s, n[0] * n[2] * k + n[1] * s},
           {n[1] * n[0] * k + n[2] * s, c + n[1] * n[1] * k, n[1] * n[2] * k - n[0] * s},
           {n[2] * n[0] * k - n[1] * s, n[2] * n[1] * k + n[0] * s, c + n[2] * n[2] * k}}};
}

RealMatrix3 MirrorNormalTo(const Vector3& n) {
  RealMatrix3 m = kIdentity;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) m[i][j] -= 2 * n[i] * n[j];
  return m;
}

double Distance(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0;
  for (std::size_t i = 0; i < a.size(); ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(s);
}

double MatrixDistance(const RealMatrix3& a, const RealMatrix3& b) {
  double d = 0;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) d = std::max(d, std::abs(a[i][j] - b[i][j]));
  return d;
}

// The operations the axes are searched with.
enum class Probe { kTwofold, kMirror, kThreefold };

RealMatrix3 ProbeOperation(Probe probe, const Vector3& n) {
  switch (probe) {
    case Probe::kTwofold: return Turn(n, std::numbers::pi);
    case Probe::kMirror: return MirrorNormalTo(n);
    case Probe::kThreefold: return Turn(n, 2 * std::numbers::pi / 3);
  }
  return kIdentity;
}

// A unit vector perpendicular to the unit vector n.
Vector3 Perpendicular(const Vector3& n) {
  const Vector3 helper = std::abs(n[0]) < 0.6 ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
  return Normalized(Cross(n, helper));
}

// The point groups in their standard orientation, as Cartesian matrices,
// from the highest order down; every distinct operation once in `operations`.
struct GroupCatalogue {
  std::vector<RealMatrix3> operations;
  struct Entry {
    std::string symbol;
    std::vector<std::size_t> operations;  // positions in `operations`
  };
  std::vector<Entry> groups;
};

const GroupCatalogue& Catalogue() {
  static std::once_flag once;
  static GroupCatalogue catalogue;
  std::call_once(once, [] {
    std::vector<std::string> symbols;
    for (const auto& system : kSystems) symbols.insert(symbols.end(), system.groups.begin(), system.groups.end());
    for (std::size_t k = symbols.size(); k-- > 0;) {
      GroupCatalogue::Entry entry{symbols[k], {}};
      for (const CartesianOperation& op : CartesianOperations(GeneratePointGroup(GetPointGroup(symbols[k])))) {
        RealMatrix3 m{};
        for (std::size_t i = 0; i < 3; ++i)
          for (std::size_t j = 0; j < 3; ++j) m[i][j] = op.matrix[i][j].to_double();
        std::size_t at = 0;
        while (at < catalogue.operations.size() && MatrixDistance(catalogue.operations[at], m) > 1e-12) ++at;
        if (at == catalogue.operations.size()) catalogue.operations.push_back(m);
        entry.operations.push_back(at);
      }
      catalogue.groups.push_back(std::move(entry));
    }
    std::stable_sort(catalogue.groups.begin(), catalogue.groups.end(),
                     [](const auto& a, const auto& b) { return a.operations.size() > b.operations.size(); });
  });
  return catalogue;
}

void AddAxis(std::vector<Vector3>& axes, const Vector3& n) {
  for (const Vector3& a : axes)
    if (std::abs(Dot(a, n)) > std::cos(0.5 * std::numbers::pi / 180)) return;
  axes.push_back(n);
}

struct Search {
  std::vector<double> t;  // scaled to a largest entry of 1
  int rank = 0;
  bool axial = false;
  double norm = 0;

  std::vector<double> Turned(const RealMatrix3& r) const { return RotateTensor(t, rank, axial, r); }
  double OperationMisfit(const RealMatrix3& m) const { return Distance(Turned(m), t) / norm; }

  // Pattern search on the sphere for the axis where the probe's misfit is
  // least, from n.
  Vector3 Refine(Probe probe, Vector3 n, double& misfit) const {
    misfit = OperationMisfit(ProbeOperation(probe, n));
    // Rounding only (1e-13) ends it, and so does a bound on the steps: on a
    // circle of axes (a transversely isotropic tensor) it would creep along.
    double step = 0.03;
    for (int iteration = 0; iteration < 400 && step > 1e-10 && misfit > 1e-13; ++iteration) {
      const Vector3 u = Perpendicular(n), v = Cross(n, u);
      bool moved = false;
      for (const Vector3& d : {u, v})
        for (double sign : {1.0, -1.0}) {
          const Vector3 m = Normalized({n[0] + sign * step * d[0], n[1] + sign * step * d[1], n[2] + sign * step * d[2]});
          const double f = OperationMisfit(ProbeOperation(probe, m));
          if (f < misfit) misfit = f, n = m, moved = true;
        }
      if (!moved) step /= 2;
    }
    return n;
  }

  // Eigenvectors of the second-rank contractions: over all indices but one
  // (t t^T in each position), and for rank 4 C_ijkk and C_ikjk.
  std::vector<Vector3> ContractionAxes() const {
    std::vector<RealMatrix3> matrices;
    const std::size_t size = t.size();
    if (rank == 1) return {Normalized(Vector3{t[0] + 1e-300, t[1], t[2]})};
    std::size_t weight = 1;
    for (int p = rank - 1; p >= 0; --p, weight *= 3) {
      RealMatrix3 g{};
      for (std::size_t flat = 0; flat < size; ++flat) {
        const std::size_t a = flat / weight % 3, base = flat - a * weight;
        for (std::size_t b = 0; b < 3; ++b) g[a][b] += t[flat] * t[base + b * weight];
      }
      matrices.push_back(g);
    }
    if (rank == 4) {
      RealMatrix3 d{}, v{};
      for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
          for (std::size_t k = 0; k < 3; ++k) {
            d[i][j] += t[((i * 3 + j) * 3 + k) * 3 + k];
            v[i][j] += (t[((i * 3 + k) * 3 + j) * 3 + k] + t[((j * 3 + k) * 3 + i) * 3 + k]) / 2;
          }
      for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < i; ++j) d[i][j] = d[j][i] = (d[i][j] + d[j][i]) / 2;
      matrices.push_back(d);
      matrices.push_back(v);
    }
    std::vector<Vector3> axes;
    for (const RealMatrix3& m : matrices)
      for (const auto& e : EigenSymmetric(m).vectors) AddAxis(axes, e);
    const std::size_t found = axes.size();
    for (std::size_t i = 0; i < found; ++i)
      for (std::size_t j = 0; j < i; ++j) {
        const Vector3 a = axes[i], b = axes[j], c = Cross(a, b);
        if (Norm(c) > 1e-6) AddAxis(axes, Normalized(c));
        for (double sign : {1.0, -1.0}) {
          const Vector3 s{a[0] + sign * b[0], a[1] + sign * b[1], a[2] + sign * b[2]};
          if (Norm(s) > 1e-6) AddAxis(axes, Normalized(s));
        }
      }
    return axes;
  }

  // The lowest local minima of the probe's misfit on a grid of the half
  // sphere (Fibonacci's spiral), each lower than every point within 7 degrees.
  std::vector<Vector3> GridMinima(Probe probe) const {
    constexpr std::size_t kPoints = 1200, kKept = 16;
    std::vector<Vector3> grid(kPoints);
    std::vector<double> f(kPoints);
    const double golden = std::numbers::pi * (3 - std::sqrt(5.0));
    for (std::size_t i = 0; i < kPoints; ++i) {
      const double z = (double(i) + 0.5) / kPoints, r = std::sqrt(1 - z * z), phi = golden * double(i);
      grid[i] = {r * std::cos(phi), r * std::sin(phi), z};
      f[i] = OperationMisfit(ProbeOperation(probe, grid[i]));
    }
    const double near = std::cos(7 * std::numbers::pi / 180);
    std::vector<std::pair<double, std::size_t>> minima;
    for (std::size_t i = 0; i < kPoints; ++i) {
      bool lowest = true;
      for (std::size_t j = 0; j < kPoints && lowest; ++j)
        if (j != i && std::abs(Dot(grid[i], grid[j])) > near && (f[j] < f[i] || (f[j] == f[i] && j < i))) lowest = false;
      if (lowest) minima.emplace_back(f[i], i);
    }
    std::sort(minima.begin(), minima.end());
    std::vector<Vector3> seeds;
    for (std::size_t k = 0; k < minima.size() && k < kKept; ++k) seeds.push_back(grid[minima[k].second]);
    return seeds;
  }
};

// Right-handed frames (rows x, y, z) with z along a and x along b made
// perpendicular to it, and their cyclic relabellings (a along x or y).
void AddFrames(std::vector<RealMatrix3>& frames, const Vector3& a, const Vector3& b) {
  const double along = Dot(a, b);
  const Vector3 x = Normalized({b[0] - along * a[0], b[1] - along * a[1], b[2] - along * a[2]}), y = Cross(a, x);
  for (const RealMatrix3& f : {RealMatrix3{x, y, a}, RealMatrix3{y, a, x}, RealMatrix3{a, x, y}}) {
    const bool known =
        std::any_of(frames.begin(), frames.end(), [&](const RealMatrix3& g) { return MatrixDistance(g, f) < 1e-9; });
    if (!known) frames.push_back(f);
  }
}

// The misfit of the group (positions in the catalogue's operations) in the
// frame r: |T' - mean of g T'| / |T| with T' the tensor in the frame.
double GroupMisfit(const Search& s, const std::vector<std::size_t>& group, const RealMatrix3& r) {
  const std::vector<double> turned = s.Turned(r);
  std::vector<double> mean(turned.size(), 0);
  const auto& operations = Catalogue().operations;
  for (std::size_t g : group) {
    const std::vector<double> image = RotateTensor(turned, s.rank, s.axial, operations[g]);
    for (std::size_t i = 0; i < mean.size(); ++i) mean[i] += image[i];
  }
  for (double& x : mean) x /= double(group.size());
  return Distance(turned, mean) / s.norm;
}

// Small turns of the frame that lower the group's misfit, 400 rounds at
// most, as Refine: a misfit that keeps falling by rounding-sized amounts
// would otherwise keep the step from ever shrinking (seconds, for a matrix
// one entry of which dwarfs the rest).
RealMatrix3 Polish(const Search& s, const std::vector<std::size_t>& group, RealMatrix3 r, double& misfit) {
  misfit = GroupMisfit(s, group, r);
  double step = 0.01;
  for (int round = 0; round < 400 && step > 1e-10 && misfit > 1e-14; ++round) {
    bool moved = false;
    for (std::size_t axis = 0; axis < 3; ++axis)
      for (double sign : {1.0, -1.0}) {
        Vector3 e{0, 0, 0};
        e[axis] = 1;
        const RealMatrix3 turned = Product(Turn(e, sign * step), r);
        const double f = GroupMisfit(s, group, turned);
        if (f < misfit) misfit = f, r = turned, moved = true;
      }
    if (!moved) step /= 2;
  }
  return r;
}

// Of the frames g r, g a proper operation of the group (in which the tensor
// is the same), the one nearest the axes given: the largest trace.
RealMatrix3 NearestToGiven(const std::vector<std::size_t>& group, const RealMatrix3& r) {
  RealMatrix3 best = r;
  double best_trace = -HUGE_VAL;
  for (std::size_t g : group) {
    const RealMatrix3& m = Catalogue().operations[g];
    if (Determinant3(m) < 0) continue;
    const RealMatrix3 turned = Product(m, r);
    const double trace = turned[0][0] + turned[1][1] + turned[2][2];
    if (trace > best_trace + 1e-9) best_trace = trace, best = turned;
  }
  return best;
}

}  // namespace

std::string CrystalSystemOf(const std::string& group) {
  for (const auto& s : kSystems)
    if (std::find(s.groups.begin(), s.groups.end(), group) != s.groups.end()) return s.system;
  Fail("no crystal system has the point group " + group);
}

TensorSymmetry FindTensorSymmetry(const std::vector<double>& t, int rank, bool axial, double tolerance) {
  std::size_t size = 1;
  for (int k = 0; k < rank; ++k) size *= 3;
  if (rank < 1 || t.size() != size) Fail("a tensor of rank " + std::to_string(rank) + " has 3^rank components");
  if (!(tolerance > 0 && tolerance < 1)) Fail("the tolerance of the symmetry search lies between 0 and 1");
  double largest = 0;
  for (double x : t) {
    if (!std::isfinite(x)) Fail("the tensor has an entry that is not a finite number");
    largest = std::max(largest, std::abs(x));
  }
  TensorSymmetry result;
  result.tolerance = tolerance;
  result.rotation = kIdentity;
  result.turned = t;
  if (largest == 0) {  // zero has every symmetry
    result.group = "m-3m", result.given_axes = true, result.isotropic = true;
    return result;
  }
  Search s{t, rank, axial, 0};
  for (double& x : s.t) x /= largest;
  for (double x : s.t) s.norm += x * x;
  s.norm = std::sqrt(s.norm);

  const auto invariant_under = [&](const RealMatrix3& m) { return s.OperationMisfit(m) <= tolerance; };
  // Any turn (two turns about unrelated axes by angles of no finite group):
  // every frame is as good as the one given, which alone is tried (m-3m, or
  // 432 for an odd tensor the inversion changes).
  result.isotropic =
      invariant_under(Turn(Normalized({1, 2, 3}), 1.0)) && invariant_under(Turn(Normalized({3, -1, 2}), 0.7));

  // The axes: refined from the contractions' axes and the grid's minima.
  std::vector<Vector3> axes;
  const bool inversion_trivial = rank % 2 == 0 && !axial;
  const std::vector<Vector3> contraction = result.isotropic ? std::vector<Vector3>{} : s.ContractionAxes();
  for (Probe probe : {Probe::kTwofold, Probe::kMirror, Probe::kThreefold}) {
    if (result.isotropic) break;
    if (probe == Probe::kMirror && inversion_trivial) continue;  // the mirror acts as the 2-fold rotation
    std::vector<Vector3> seeds = contraction;
    for (const Vector3& g : s.GridMinima(probe)) seeds.push_back(g);
    for (const Vector3& seed : seeds) {
      // Within a few degrees of an axis the misfit is a few tenths at most.
      if (s.OperationMisfit(ProbeOperation(probe, seed)) > 0.5) continue;
      double misfit = 0;
      const Vector3 n = s.Refine(probe, seed, misfit);
      if (misfit <= 2 * tolerance) AddAxis(axes, n);
    }
  }
  for (const Vector3& a : axes)
    if (invariant_under(Turn(a, 1.0)) && invariant_under(Turn(a, 0.37))) result.transversely_isotropic = !result.isotropic;

  std::vector<RealMatrix3> frames{kIdentity};
  for (const Vector3& a : axes) {
    AddFrames(frames, a, Perpendicular(a));
    for (const Vector3& b : axes)
      if (std::abs(Dot(a, b)) < 0.05) AddFrames(frames, a, b);
  }

  // The last group, 1, fits in the axes given: the loop ends with a group.
  for (const auto& group : Catalogue().groups) {
    if (GroupMisfit(s, group.operations, kIdentity) <= tolerance) {
      result.group = group.symbol, result.given_axes = true;
      break;
    }
    std::size_t best = 0;
    double best_misfit = HUGE_VAL;
    for (std::size_t f = 0; f < frames.size(); ++f) {
      const double m = GroupMisfit(s, group.operations, frames[f]);
      if (m < best_misfit) best_misfit = m, best = f;
    }
    if (best_misfit > 10 * tolerance) continue;
    double polished = 0;
    const RealMatrix3 r = Polish(s, group.operations, frames[best], polished);
    if (polished <= tolerance) {
      result.group = group.symbol, result.rotation = NearestToGiven(group.operations, r);
      break;
    }
  }
  for (const auto& group : Catalogue().groups)
    if (group.symbol == result.group) result.misfit = GroupMisfit(s, group.operations, result.rotation);
  if (result.misfit <= 1e-12) result.misfit = 0;  // rounding only
  if (!result.given_axes) {
    result.turned = s.Turned(result.rotation);  // scaled: a huge or tiny tensor keeps its size
    RoundOffZeros(result.turned);
    for (double& x : result.turned) x *= largest;
  }
  return result;
}

}  // namespace ombrivax
