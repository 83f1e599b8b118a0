#include "numerical/elastic.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "core/error.hpp"
#include "exact/portablemath.hpp"
#include "numerical/magnitude.hpp"
#include "numerical/rotate.hpp"
#include "numerical/tensor_symmetry_search.hpp"
#include "tensors/symmetrize.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax {

namespace {

StabilityCondition Greater(std::string text, double left, double right) {
  return {std::move(text), left, right, false, left > right};
}
StabilityCondition Less(std::string text, double left, double right) {
  return {std::move(text), left, right, true, left < right};
}

// C_IJ with 1-based Voigt indices, as the conditions are written.
struct Entries {
  const Matrix6& c;
  double operator()(int i, int j) const { return c[std::size_t(i - 1)][std::size_t(j - 1)]; }
};

// The elastic form of a group, solved once.
const TensorForm& ElasticForm(const std::string& symbol) {
  static std::mutex mutex;
  static std::map<std::string, TensorForm> forms;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = forms.find(symbol);
  if (it == forms.end())
    it = forms.emplace(symbol, SolveTensorForm(GetTensorType("elastic"), GeneratePointGroup(GetPointGroup(symbol)))).first;
  return it->second;
}

// |C - nearest of the form| / |C| in the norm of the full tensor.
// A misfit of rounding only (1e-12) is 0.
double Misfit(const TensorForm& form, const Matrix6& c) {
  const Symmetrized s = Symmetrize(form, StiffnessTensor(c));
  const double misfit = s.norm == 0 ? 0 : portable::Hypot(s.asymmetric, s.forbidden) / s.norm;
  return misfit <= 1e-12 ? 0 : misfit;
}

// The matrix of the form nearest to C.
Matrix6 Projected(const TensorForm& form, const Matrix6& c) {
  const Symmetrized s = Symmetrize(form, StiffnessTensor(c));
  std::vector<double> t(form.places.size(), 0);
  for (std::size_t i = 0; i < t.size(); ++i) {
    const TensorPlace& p = form.places[i];
    if (p.sign != 0) t[i] = p.sign * s.entries[p.component] / form.components[p.component].factor.to_double();
  }
  return StiffnessMatrix(t);
}

// B_kl = sum over i, j of t_ijkl n_i n_j.
RealMatrix3 ContractFirst(const std::vector<double>& t, const Vector3& n) {
  RealMatrix3 b{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) b[k][l] += t[std::size_t(((i * 3 + j) * 3 + k) * 3 + l)] * n[i] * n[j];
  return b;
}

std::array<double, 6> StressOf(const Vector3& n) {
  return {n[0] * n[0], n[1] * n[1], n[2] * n[2], n[1] * n[2], n[2] * n[0], n[0] * n[1]};
}

DirectionalExtremes Extremes(const SphereFunction& low, const SphereFunction& high, bool second) {
  const SphereExtreme a = MinimumOnSphere(low), b = MaximumOnSphere(high);
  DirectionalExtremes e;
  e.min = a.value, e.max = b.value;
  e.min_direction = CanonicalAxis(a.direction), e.max_direction = CanonicalAxis(b.direction);
  e.has_second = second;
  if (second) e.min_second = CanonicalAxis(a.second), e.max_second = CanonicalAxis(b.second);
  if (e.min > 0) e.anisotropy = e.max / e.min;
  e.isotropic = SameAlongEveryDirection(e.min, e.max);
  return e;
}

// The highest class the numbers have in any orientation, its axes and C in
// them: the search's group is a Laue class, as a stiffness is even under the
// inversion; where the search finds 4/m, -3, m-3 or 6/m (which it cannot for
// a stiffness, whose form of those is turned to the higher one's) the class
// list is read from the top all the same.
void FindClassOfNumbers(ElasticReport& r, double tolerance) {
  const TensorSymmetry found = FindTensorSymmetry(StiffnessTensor(r.stiffness), 4, false, tolerance);
  r.laue = FindLaueClass(found.group);
  if (!r.laue) Fail("the symmetry search found " + found.group + ", which is no Laue class");
  r.symmetry_turned = !found.given_axes;
  r.symmetry_rotation = found.rotation;
  r.transversely_isotropic = found.transversely_isotropic;
  r.isotropic = found.isotropic;
  if (r.symmetry_turned) {
    r.axes_stiffness = RotateStiffness(r.stiffness, found.rotation);
    RoundOffZeros(r.axes_stiffness);
  }
  r.laue_misfit = Misfit(ElasticForm(r.laue->symbol), r.axes_stiffness);
  r.class_stiffness = Projected(ElasticForm(r.laue->symbol), r.axes_stiffness);
}

}  // namespace

// The branches along n: the quasi-longitudinal one (polarized most nearly
// along n), then the fast and slow quasi-shear ones, as positions in the
// ascending eigenvalues of the Christoffel matrix.
std::array<std::size_t, 3> BranchOrder(const SymmetricEigen<3>& e, const Vector3& n) {
  std::size_t longitudinal = 0;
  for (std::size_t k = 1; k < 3; ++k)
    if (std::abs(Dot(e.vectors[k], n)) > std::abs(Dot(e.vectors[longitudinal], n))) longitudinal = k;
  std::array<std::size_t, 3> b{longitudinal, 0, 0};
  std::size_t next = 1;
  for (std::size_t k = 3; k-- > 0;)
    if (k != longitudinal) b[next++] = k;
  return b;
}

// A_jl = sum over i, k of t_ijkl n_i n_k (the 81 components t).
RealMatrix3 ContractOuter(const std::vector<double>& t, const Vector3& n) {
  RealMatrix3 a{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) a[j][l] += t[std::size_t(((i * 3 + j) * 3 + k) * 3 + l)] * n[i] * n[k];
  return a;
}

const LaueClass* FindLaueClass(std::string_view symbol) {
  for (const LaueClass& l : LaueClassList)
    if (symbol == l.symbol) return &l;
  return nullptr;
}

const LaueClass& LaueClassOf(const PointGroup& group) {
  std::vector<Matrix3i> matrices = group.operations;
  matrices.push_back({{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}});
  const std::string_view cls = PointGroupClass(GeneratePointGroup(matrices, group.hexagonal));
  const LaueClass* l = FindLaueClass(cls == "-3m1" ? "-3m" : cls);
  if (!l) Fail("the point group has no Laue class among the eleven");
  return *l;
}

std::vector<StabilityCondition> StabilityConditions(const LaueClass& laue, const Matrix6& m) {
  const Entries C{m};
  const std::string_view system = laue.system;
  std::vector<StabilityCondition> out;
  if (system == "cubic") {
    out.push_back(Greater("C11 - C12 > 0", C(1, 1) - C(1, 2), 0));
    out.push_back(Greater("C11 + 2 C12 > 0", C(1, 1) + 2 * C(1, 2), 0));
    out.push_back(Greater("C44 > 0", C(4, 4), 0));
  } else if (system == "hexagonal" || system.starts_with("tetragonal")) {
    out.push_back(Greater("C11 > |C12|", C(1, 1), std::abs(C(1, 2))));
    out.push_back(Less("2 C13^2 < C33 (C11 + C12)", 2 * C(1, 3) * C(1, 3), C(3, 3) * (C(1, 1) + C(1, 2))));
    out.push_back(Greater("C44 > 0", C(4, 4), 0));
    if (system == "tetragonal I") out.push_back(Greater("C66 > 0", C(6, 6), 0));
    if (system == "tetragonal II")
      out.push_back(Less("2 C16^2 < C66 (C11 - C12)", 2 * C(1, 6) * C(1, 6), C(6, 6) * (C(1, 1) - C(1, 2))));
  } else if (system.starts_with("rhombohedral")) {
    out.push_back(Greater("C11 > |C12|", C(1, 1), std::abs(C(1, 2))));
    out.push_back(Greater("C44 > 0", C(4, 4), 0));
    out.push_back(Less("C13^2 < C33 (C11 + C12)/2", C(1, 3) * C(1, 3), C(3, 3) * (C(1, 1) + C(1, 2)) / 2));
    if (system == "rhombohedral I")
      out.push_back(Less("C14^2 < C44 (C11 - C12)/2", C(1, 4) * C(1, 4), C(4, 4) * (C(1, 1) - C(1, 2)) / 2));
    else
      out.push_back(Less("C14^2 + C15^2 < C44 (C11 - C12)/2", C(1, 4) * C(1, 4) + C(1, 5) * C(1, 5),
                         C(4, 4) * (C(1, 1) - C(1, 2)) / 2));
  } else if (system == "orthorhombic") {
    out.push_back(Greater("C11 > 0", C(1, 1), 0));
    out.push_back(Greater("C11 C22 > C12^2", C(1, 1) * C(2, 2), C(1, 2) * C(1, 2)));
    out.push_back(Greater("C11 C22 C33 + 2 C12 C13 C23 - C11 C23^2 - C22 C13^2 - C33 C12^2 > 0",
                          PrincipalMinor(m, {0, 1, 2}), 0));
    out.push_back(Greater("C44 > 0", C(4, 4), 0));
    out.push_back(Greater("C55 > 0", C(5, 5), 0));
    out.push_back(Greater("C66 > 0", C(6, 6), 0));
  } else if (system == "monoclinic") {
    out.push_back(Greater("C11 > 0", C(1, 1), 0));
    out.push_back(Greater("det(C_IJ, I, J = 1 2) > 0", PrincipalMinor(m, {0, 1}), 0));
    out.push_back(Greater("det(C_IJ, I, J = 1 2 3) > 0", PrincipalMinor(m, {0, 1, 2}), 0));
    out.push_back(Greater("det(C_IJ, I, J = 1 2 3 5) > 0", PrincipalMinor(m, {0, 1, 2, 4}), 0));
    out.push_back(Greater("C44 > 0", C(4, 4), 0));
    out.push_back(Greater("C44 C66 - C46^2 > 0", PrincipalMinor(m, {3, 5}), 0));
  } else {
    for (int k = 1; k <= 6; ++k) {
      std::vector<int> indices;
      std::string list;
      for (int i = 0; i < k; ++i) {
        indices.push_back(i);
        if (i) list += ' ';
        list += char('1' + i);
      }
      std::string text = "det(C_IJ, I, J = ";
      text += list;
      text += ") > 0";
      out.push_back(Greater(k == 1 ? std::string("C11 > 0") : text, PrincipalMinor(m, indices), 0));
    }
  }
  return out;
}

Moduli FromBulkShear(double bulk, double shear) {
  Moduli m;
  m.bulk = bulk, m.shear = shear;
  m.young = 9 * bulk * shear / (3 * bulk + shear);
  m.poisson = (3 * bulk - 2 * shear) / (2 * (3 * bulk + shear));
  return m;
}

Moduli VoigtAverage(const Matrix6& c) {
  const double a = c[0][0] + c[1][1] + c[2][2], b = c[0][1] + c[1][2] + c[2][0], d = c[3][3] + c[4][4] + c[5][5];
  return FromBulkShear((a + 2 * b) / 9, (a - b + 3 * d) / 15);
}

Moduli ReussAverage(const Matrix6& s) {
  const double a = s[0][0] + s[1][1] + s[2][2], b = s[0][1] + s[1][2] + s[2][0], d = s[3][3] + s[4][4] + s[5][5];
  return FromBulkShear(1 / (a + 2 * b), 15 / (4 * a - 4 * b + 3 * d));
}

double YoungModulus(const Matrix6& s, const Vector3& n) {
  const auto a = StressOf(n);
  double q = 0;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) q += a[std::size_t(i)] * s[std::size_t(i)][std::size_t(j)] * a[std::size_t(j)];
  return 1 / q;
}

double LinearCompressibility(const Matrix6& s, const Vector3& n) {
  const auto a = StressOf(n);
  double q = 0;
  for (int i = 0; i < 6; ++i) q += a[std::size_t(i)] * (s[std::size_t(i)][0] + s[std::size_t(i)][1] + s[std::size_t(i)][2]);
  return q;
}

double ShearModulus(const Matrix6& s, const Vector3& n, const Vector3& m) {
  const RealMatrix3 a = ContractOuter(ComplianceTensor(s), n);
  double q = 0;
  for (int j = 0; j < 3; ++j)
    for (int l = 0; l < 3; ++l) q += m[j] * a[j][l] * m[l];
  return 1 / (4 * q);
}

double PoissonRatio(const Matrix6& s, const Vector3& n, const Vector3& m) {
  const RealMatrix3 b = ContractFirst(ComplianceTensor(s), n);
  double q = 0;
  for (int k = 0; k < 3; ++k)
    for (int l = 0; l < 3; ++l) q += m[k] * b[k][l] * m[l];
  return -q * YoungModulus(s, n);
}

PerpendicularRange ShearModulusRange(const std::vector<double>& st, const Vector3& n) {
  // 1/G(n, m) = 4 s_ijkl n_i m_j n_k m_l: the larger eigenvalue gives the smaller G.
  const PlaneEigen e = InPlane(ContractOuter(st, n), n);
  return {1 / (4 * e.high), 1 / (4 * e.low), e.high_vector, e.low_vector};
}

PerpendicularRange PoissonRatioRange(const Matrix6& s, const std::vector<double>& st, const Vector3& n) {
  const PlaneEigen e = InPlane(ContractFirst(st, n), n);
  const double young = YoungModulus(s, n);
  return {-e.high * young, -e.low * young, e.high_vector, e.low_vector};
}

WaveVelocities Christoffel(const Matrix6& c, double density, const Vector3& n, double gpa_per_unit) {
  const std::vector<double> ct = StiffnessTensor(c);
  const RealMatrix3 gamma = ContractOuter(ct, n);  // C_ijkl n_i n_k, symmetric in j, l
  const SymmetricEigen<3> e = EigenSymmetric(gamma);
  // GPa / (g/cm^3) = 10^6 m^2/s^2 = (km/s)^2.
  std::array<double, 3> modulus{}, v{};
  for (std::size_t k = 0; k < 3; ++k) {
    modulus[k] = e.values[k] * gpa_per_unit;
    v[k] = std::sqrt(std::max(0.0, modulus[k] / density));
  }
  const std::array<std::size_t, 3> b = BranchOrder(e, n);
  WaveVelocities w;
  w.direction = n;
  w.longitudinal = v[b[0]], w.longitudinal_modulus = modulus[b[0]];
  w.longitudinal_polarization = CanonicalAxis(e.vectors[b[0]]);
  w.shear_fast = v[b[1]], w.fast_modulus = modulus[b[1]], w.fast_polarization = CanonicalAxis(e.vectors[b[1]]);
  w.shear_slow = v[b[2]], w.slow_modulus = modulus[b[2]], w.slow_polarization = CanonicalAxis(e.vectors[b[2]]);
  // From the eigenvectors as found: the canonical ones are rounded.
  w.energy = EnergyFlows(ct, density, n, {modulus[b[0]], modulus[b[1]], modulus[b[2]]},
                         {e.vectors[b[0]], e.vectors[b[1]], e.vectors[b[2]]}, gpa_per_unit);
  return w;
}

std::vector<std::string> MeaninglessAverages(const ElasticReport& r) {
  if (r.stable) return {};
  std::vector<std::string> out = {"reuss", "hill", "universal_anisotropy"};
  if (r.zener) out.push_back("zener");
  return out;
}

namespace {

// The velocities along the directions with the piezoelectric field's stiffening.
void AddStiffening(ElasticReport& r, const ElasticOptions& options) {
  if (!options.piezoelectric) return;
  CheckPiezoelectricMedium(*options.piezoelectric);
  r.piezoelectric = options.piezoelectric;
  for (WaveVelocities& w : r.waves)
    w.stiffened = StiffenedChristoffel(r.stiffness, *options.piezoelectric, *options.density, w.direction, options.gpa_per_unit);
}

// Every figure of the report, which the checks of the input keep finite.
void CheckElasticFigures(const ElasticReport& r, const std::string& what) {
  std::vector<double> x(r.stiffness[0].begin(), r.stiffness[5].end());
  x.insert(x.end(), r.compliance[0].begin(), r.compliance[5].end());
  x.insert(x.end(), r.eigenvalues.begin(), r.eigenvalues.end());
  for (const Moduli& m : {r.voigt, r.reuss, r.hill}) x.insert(x.end(), {m.bulk, m.shear, m.young, m.poisson});
  x.push_back(r.universal_anisotropy);
  if (r.zener) x.push_back(*r.zener);
  for (const StabilityCondition& c : r.conditions) x.insert(x.end(), {c.left, c.right});
  for (const DirectionalExtremes& e : {r.young, r.linear_compressibility, r.shear, r.poisson}) x.insert(x.end(), {e.min, e.max});
  x.insert(x.end(), r.class_eigenvalues.begin(), r.class_eigenvalues.end());
  for (const WaveVelocities& w : r.waves)
    x.insert(x.end(), {w.longitudinal, w.shear_fast, w.shear_slow, w.longitudinal_modulus, w.fast_modulus, w.slow_modulus});
  for (const WaveVelocities& w : r.waves) {
    for (const BranchEnergy& e : w.energy) x.insert(x.end(), {e.group_speed, e.power_flow_angle});
    if (w.stiffened)
      for (const StiffenedBranch& b : w.stiffened->branches) x.insert(x.end(), {b.modulus, b.coupling_squared});
  }
  if (r.velocity_extremes)
    for (const DirectionalExtremes& e : *r.velocity_extremes) x.insert(x.end(), {e.min, e.max});
  CheckFinite(x, "the " + what + " matrix's entries are too far apart in magnitude to analyse");
}

}  // namespace

ElasticReport AnalyzeElastic(const Matrix6& given, const ElasticOptions& options) {
  ElasticReport r;
  r.given = given;
  const std::string what = options.compliance ? "compliance" : "stiffness";
  const char letter = options.compliance ? 'S' : 'C';
  CheckMagnitudes(std::span(given[0].data(), 36), "the " + what + " matrix");
  double scale = 0;
  for (const auto& row : given)
    for (double x : row) scale = std::max(scale, std::abs(x));
  if (!(options.tolerance > 0 && options.tolerance < 1)) Fail("the tolerance must be between 0 and 1");
  if (options.density && !(*options.density > 0 && std::isfinite(*options.density)))
    Fail("the density must be a positive number (g/cm^3), not " + SixDigits(*options.density));
  if (options.density) CheckMagnitude(*options.density, "the density (g/cm^3)");
  if (options.piezoelectric && (!options.density || options.directions.empty()))
    Fail("the piezoelectric stiffening is that of the velocities along directions: give " + ParameterMention("density") +
         " and " + ParameterMention("direction"));
  Matrix6 sym{};
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j) {
      const double d = std::abs(given[i][j] - given[j][i]);
      if (d > options.tolerance * scale)
        Fail("the " + what + " matrix is not symmetric: " + letter + std::to_string(i + 1) + std::to_string(j + 1) +
             " = " + SixDigits(given[i][j]) + " but " + letter + std::to_string(j + 1) + std::to_string(i + 1) + " = " +
             SixDigits(given[j][i]) + " (they may differ by " + SixDigits(options.tolerance) + " of the largest entry at most)");
      r.asymmetry = std::max(r.asymmetry, d);
      sym[i][j] = (given[i][j] + given[j][i]) / 2;
    }
  r.symmetric = r.asymmetry == 0;

  const SymmetricEigen<6> own = EigenSymmetric(sym);
  const double largest = std::max(std::abs(own.values[0]), std::abs(own.values[5]));
  double smallest = largest;
  for (double x : own.values) smallest = std::min(smallest, std::abs(x));
  Matrix6 inverse{};
  if (largest == 0 || smallest <= 1e-12 * largest || !Invert(sym, inverse))
    Fail("the " + what + " matrix is singular (its eigenvalues run from " + SixDigits(own.values[0]) + " to " +
         SixDigits(own.values[5]) + "): it has no inverse, and no crystal has it");
  r.stiffness = options.compliance ? inverse : sym;
  r.compliance = options.compliance ? sym : inverse;
  // The inverse of a symmetric matrix is symmetric; rounding is evened out.
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < i; ++j) {
      r.stiffness[i][j] = r.stiffness[j][i] = (r.stiffness[i][j] + r.stiffness[j][i]) / 2;
      r.compliance[i][j] = r.compliance[j][i] = (r.compliance[i][j] + r.compliance[j][i]) / 2;
    }
  RoundOffZeros(r.stiffness);
  RoundOffZeros(r.compliance);
  const SymmetricEigen<6> eigen = EigenSymmetric(r.stiffness);
  r.eigenvalues = eigen.values;
  r.stable = eigen.values[0] > 0;

  r.axes_stiffness = r.stiffness;
  // The Laue class: the one of the given group, or the highest whose form
  // the numbers have in any orientation.
  if (options.group) {
    r.laue_given = true;
    r.group = options.group->symbol;
    r.laue = &LaueClassOf(*options.group);
    r.laue_misfit = Misfit(SolveTensorForm(GetTensorType("elastic"), *options.group), r.stiffness);
    if (r.laue_misfit > options.tolerance)
      Fail("the stiffness matrix does not have the symmetry of the group " +
           (r.group.empty() ? std::string("given") : r.group) + ": " + SixDigits(100 * r.laue_misfit) +
           " % of it is forbidden there (tolerance " + SixDigits(100 * options.tolerance) +
           " %); leave out " + ParameterMention("group") + " to find the symmetry it has");
    r.standard_setting = Misfit(ElasticForm(r.laue->symbol), r.stiffness) <= options.tolerance;
    r.class_stiffness = Projected(SolveTensorForm(GetTensorType("elastic"), *options.group), r.stiffness);
  } else {
    FindClassOfNumbers(r, options.tolerance);
  }
  // The conditions are necessary and sufficient for a matrix of the form:
  // evaluated on the symmetrized one, they agree with its eigenvalues.
  // Where the projection differs from C by rounding only, C's entry is kept.
  double largest_entry = 0;
  for (const auto& row : r.stiffness)
    for (double x : row) largest_entry = std::max(largest_entry, std::abs(x));
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j)
      if (std::abs(r.class_stiffness[i][j] - r.axes_stiffness[i][j]) <= 1e-12 * largest_entry)
        r.class_stiffness[i][j] = r.axes_stiffness[i][j];
  r.class_eigenvalues = EigenSymmetric(r.class_stiffness).values;
  r.class_stable = r.class_eigenvalues[0] > 0;
  r.conditions =
      StabilityConditions(r.standard_setting ? *r.laue : LaueClassList[std::size(LaueClassList) - 1], r.class_stiffness);

  r.voigt = VoigtAverage(r.stiffness);
  r.reuss = ReussAverage(r.compliance);
  r.hill = FromBulkShear((r.voigt.bulk + r.reuss.bulk) / 2, (r.voigt.shear + r.reuss.shear) / 2);
  r.universal_anisotropy = 5 * r.voigt.shear / r.reuss.shear + r.voigt.bulk / r.reuss.bulk - 6;
  if (std::string_view(r.laue->system) == "cubic" && r.standard_setting)
    r.zener = 2 * r.axes_stiffness[3][3] / (r.axes_stiffness[0][0] - r.axes_stiffness[0][1]);

  AnalyzeScalars(r, options);

  for (const Vector3& d : options.directions) CheckDirection(d);
  if (options.density) {
    r.density = options.density;
    for (const Vector3& d : options.directions)
      r.waves.push_back(Christoffel(r.stiffness, *options.density, Normalized(d), options.gpa_per_unit));
    AddStiffening(r, options);
  }
  if (!r.stable) {  // E(n) passes through infinity, a velocity turns imaginary
    CheckElasticFigures(r, what);
    return r;
  }
  r.directional = true;
  const Matrix6& s = r.compliance;
  const std::vector<double> st = ComplianceTensor(s);
  r.young = Extremes([&](const Vector3& n, Vector3*) { return YoungModulus(s, n); },
                     [&](const Vector3& n, Vector3*) { return YoungModulus(s, n); }, false);
  r.linear_compressibility = Extremes([&](const Vector3& n, Vector3*) { return LinearCompressibility(s, n); },
                                      [&](const Vector3& n, Vector3*) { return LinearCompressibility(s, n); }, false);
  // 1/G(n, m) = 4 s_ijkl n_i m_j n_k m_l is a quadratic form in m: over m
  // perpendicular to n its extremes are the eigenvalues in that plane.
  r.shear = Extremes(
      [&](const Vector3& n, Vector3* m) {
        const PlaneEigen e = InPlane(ContractOuter(st, n), n);
        if (m) *m = e.high_vector;
        return 1 / (4 * e.high);
      },
      [&](const Vector3& n, Vector3* m) {
        const PlaneEigen e = InPlane(ContractOuter(st, n), n);
        if (m) *m = e.low_vector;
        return 1 / (4 * e.low);
      },
      true);
  // nu(n, m) = -E(n) s_ijkl n_i n_j m_k m_l, likewise.
  r.poisson = Extremes(
      [&](const Vector3& n, Vector3* m) {
        const PlaneEigen e = InPlane(ContractFirst(st, n), n);
        if (m) *m = e.high_vector;
        return -e.high * YoungModulus(s, n);
      },
      [&](const Vector3& n, Vector3* m) {
        const PlaneEigen e = InPlane(ContractFirst(st, n), n);
        if (m) *m = e.low_vector;
        return -e.low * YoungModulus(s, n);
      },
      true);

  if (options.density) {
    const double rho = *options.density;
    const std::vector<double> ct = StiffnessTensor(r.stiffness);
    std::array<DirectionalExtremes, 3> v;
    for (std::size_t branch = 0; branch < 3; ++branch) {
      // Branches by polarization: the quasi-longitudinal, then the
      // quasi-shear ones by speed.
      const auto speed = [&, branch](const Vector3& n, Vector3*) {
        const SymmetricEigen<3> e = EigenSymmetric(ContractOuter(ct, n));
        return std::sqrt(std::max(0.0, e.values[BranchOrder(e, n)[branch]] * options.gpa_per_unit / rho));
      };
      v[branch] = Extremes(speed, speed, false);
    }
    r.velocity_extremes = v;
  }
  CheckElasticFigures(r, what);
  return r;
}

}  // namespace ombrivax
