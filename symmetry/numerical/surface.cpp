#include "numerical/surface.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "numerical/directional.hpp"
#include "numerical/elastic.hpp"
#include "core/error.hpp"
#include "core/interrupt.hpp"
#include "exact/portablemath.hpp"
#include "numerical/magnitude.hpp"
#include "numerical/rotate.hpp"
#include "numerical/transverse.hpp"

namespace ombrivax {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr const char* kNotFinite =
    "the property is not a finite number in some direction: its tensor's entries are too far apart in magnitude";

const char* QuantityOf(SurfaceProperty p) {
  switch (p) {
    case SurfaceProperty::kYoung: return "E(n), Young's modulus";
    case SurfaceProperty::kCompressibility: return "beta(n), linear compressibility";
    case SurfaceProperty::kShearMin: return "min G(n, m) over m perpendicular to n, shear modulus";
    case SurfaceProperty::kShearMax: return "max G(n, m) over m perpendicular to n, shear modulus";
    case SurfaceProperty::kPoissonMin: return "min nu(n, m) over m perpendicular to n, Poisson's ratio";
    case SurfaceProperty::kPoissonMax: return "max nu(n, m) over m perpendicular to n, Poisson's ratio";
    case SurfaceProperty::kTransverseMin:
    case SurfaceProperty::kTransverseMax:
    case SurfaceProperty::kLongitudinal:
    case SurfaceProperty::kValue:
    case SurfaceProperty::kSlowness:
    case SurfaceProperty::kGroupVelocity: break;
  }
  return "";
}

// Moduli in the unit of the stiffness, GPa (the inverse of the
// compliance's, 1/GPa); compressibility in its inverse; Poisson's ratio is a
// pure number.
const char* UnitOf(SurfaceProperty p) {
  switch (p) {
    case SurfaceProperty::kCompressibility: return "1/GPa";
    case SurfaceProperty::kPoissonMin:
    case SurfaceProperty::kPoissonMax: return "";
    default: return "GPa";
  }
}

}  // namespace

// Steps that divide 180 degrees into a whole number of parts.
std::size_t SampleParts(double step_degrees, double span) {
  const double parts = span / step_degrees;
  if (!(step_degrees > 0) || std::abs(parts - std::round(parts)) > 1e-9 || parts < 2 || parts > 3600)
    Fail("the step " + SixDigits(step_degrees) + " degrees does not divide " + SixDigits(span) +
         " degrees into 2 to 3600 equal parts");
  return std::size_t(std::round(parts));
}

const SurfacePropertyName& GetSurfaceProperty(std::string_view name) {
  for (const SurfacePropertyName& p : SurfacePropertyList)
    if (name == p.name) return p;
  std::string list;
  for (const SurfacePropertyName& p : SurfacePropertyList) list += std::string(list.empty() ? "" : ", ") + p.name;
  Fail("unknown property " + Quoted(name) + ": one of " + list);
}

double DirectionalProperty::operator()(const Vector3& n) const {
  switch (property) {
    case SurfaceProperty::kYoung: return YoungModulus(s, n);
    case SurfaceProperty::kCompressibility: return LinearCompressibility(s, n);
    case SurfaceProperty::kShearMin: return ShearModulusRange(t, n).min;
    case SurfaceProperty::kShearMax: return ShearModulusRange(t, n).max;
    case SurfaceProperty::kPoissonMin: return PoissonRatioRange(s, t, n).min;
    case SurfaceProperty::kPoissonMax: return PoissonRatioRange(s, t, n).max;
    case SurfaceProperty::kTransverseMin: return TransverseRangeAt(t, field_index, n).min;
    case SurfaceProperty::kTransverseMax: return TransverseRangeAt(t, field_index, n).max;
    case SurfaceProperty::kLongitudinal:
    case SurfaceProperty::kValue: return LongitudinalValue(t, rank, n);
    case SurfaceProperty::kSlowness:
    case SurfaceProperty::kGroupVelocity: break;
  }
  return 0;
}

DirectionalProperty MakeDirectionalProperty(const TensorType& type, const std::vector<double>& t,
                                            SurfaceProperty property) {
  if (type.rank == 0) Fail("a scalar has the same value in every direction");
  if (property == SurfaceProperty::kSlowness || property == SurfaceProperty::kGroupVelocity)
    Fail("the slowness and the group velocity have three sheets, one for each branch: they are drawn as sections, with " +
         ParameterMention("density") + " and " + ParameterMention("section"));
  CheckMagnitudes(t, "the tensor");
  const std::string_view preset = type.preset ? type.preset->name : "";
  const bool stiffness = preset == "elastic", compliance = preset == "compliance";
  DirectionalProperty f;
  f.rank = type.rank;
  f.property = property;
  for (const SurfacePropertyName& p : SurfacePropertyList)
    if (p.property == property) f.name = p.name, f.elastic = p.elastic;
  if (property == SurfaceProperty::kValue && (stiffness || compliance)) {
    f.property = property = SurfaceProperty::kYoung;
    f.elastic = true;
  }
  if (property == SurfaceProperty::kTransverseMin || property == SurfaceProperty::kTransverseMax) {
    if (type.rank != 3)
      Fail("the property " + Quoted(f.name) + " is one of a tensor of rank 3 (piezoelectric, electro-optic), not of rank " +
           std::to_string(type.rank));
    f.t = t;
    f.even = false;  // d_t(-n, m) = -d_t(n, m)
    f.field_index = TransverseFieldIndex(type);
    const std::string& d = type.symbol;
    const std::string contraction = f.field_index == 0 ? "_ijk n_i m_j m_k" : "_ijk m_i m_j n_k";
    f.quantity = std::string(property == SurfaceProperty::kTransverseMin ? "min" : "max") + " over m perpendicular to n of " +
                 d + "_t(n, m) = " + d + contraction + ", the transverse value";
    f.unit = kInputUnits;
    return f;
  }
  if (!f.elastic) {
    f.t = t;
    f.even = type.rank % 2 == 0;
    f.quantity = type.symbol + "(n), the longitudinal value";
    f.unit = kInputUnits;
    return f;
  }
  if (!stiffness && !compliance)
    Fail("the property " + Quoted(f.name) + " is one of an elastic tensor: give the type elastic or compliance, not " +
         Quoted(type.name));
  if (compliance) {
    f.s = ComplianceMatrix(t);
  } else {
    const Matrix6 c = StiffnessMatrix(t);
    Matrix6 sym{};
    for (std::size_t i = 0; i < 6; ++i)
      for (std::size_t j = 0; j < 6; ++j) sym[i][j] = (c[i][j] + c[j][i]) / 2;
    if (!Invert(sym, f.s)) Fail("the stiffness matrix is singular: it has no compliance, so E(n) is undefined");
  }
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < i; ++j) f.s[i][j] = f.s[j][i] = (f.s[i][j] + f.s[j][i]) / 2;
  if (!(EigenSymmetric(f.s).values[0] > 0))
    Fail("the elastic tensor is not positive definite: its moduli change sign or pass through infinity (elastic FILE "
         "tells its eigenvalues)");
  f.t = ComplianceTensor(f.s);
  f.rank = 4;
  f.quantity = QuantityOf(property);
  f.unit = UnitOf(property);
  return f;
}

Vector3 SurfaceSamples::Direction(std::size_t row, std::size_t column) const {
  const double theta = double(row) * step * kDegree, phi = double(column) * step * kDegree;
  return {portable::Sin(theta) * portable::Cos(phi), portable::Sin(theta) * portable::Sin(phi), portable::Cos(theta)};
}

SurfaceSamples SampleSurface(const DirectionalProperty& f, double step_degrees) {
  SurfaceSamples s;
  s.step = step_degrees;
  s.rows = SampleParts(step_degrees, 180) + 1;
  s.columns = 2 * (s.rows - 1) + 1;
  s.values.resize(s.rows * s.columns);
  for (std::size_t r = 0; r < s.rows; ++r)
    for (std::size_t c = 0; c < s.columns; ++c) {
      // The poles and the seam: one value for one direction.
      PollInterrupt();
      const bool repeat = (c > 0 && (r == 0 || r + 1 == s.rows)) || c + 1 == s.columns;
      s.values[r * s.columns + c] = repeat ? s.values[r * s.columns + (c + 1 == s.columns ? 0 : c - 1)]
                                           : f(s.Direction(r, c));
    }
  CheckFinite(s.values, kNotFinite);
  const auto [low, high] = std::minmax_element(s.values.begin(), s.values.end());
  s.min = *low, s.max = *high;
  return s;
}

void CheckSurfacePicture(double step_degrees, std::size_t sections) {
  if (!(step_degrees >= kLeastPictureStep - 1e-9))
    Fail("a surface is drawn on a grid of " + SixDigits(kLeastPictureStep) + " degree or coarser, not " +
         SixDigits(step_degrees) + ": give " + ParameterMention("step") + " 1 or more (a finer grid is no finer to the eye, "
         "and makes a picture of hundreds of megabytes)");
  if (sections > kMostSections)
    Fail("a surface is drawn with " + std::to_string(kMostSections) + " sections at most, not " +
         std::to_string(sections) + ": give fewer " + ParameterMention("section") + " planes");
}

std::pair<Vector3, Vector3> SectionBasis(const Vector3& normal) {
  const Vector3 helper = std::abs(normal[0]) > 0.9 ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
  const double along = Dot(helper, normal);
  const Vector3 u = Normalized({helper[0] - along * normal[0], helper[1] - along * normal[1], helper[2] - along * normal[2]});
  return {u, Cross(normal, u)};
}

SectionSamples SampleSection(const DirectionalProperty& f, const Vector3& normal, double step_degrees) {
  SectionSamples s;
  s.normal = Normalized(normal);
  s.step = step_degrees;
  std::tie(s.u, s.v) = SectionBasis(s.normal);
  const std::size_t parts = SampleParts(step_degrees, 360);
  for (std::size_t i = 0; i <= parts; ++i) {
    PollInterrupt();
    const double a = double(i) * step_degrees * kDegree;
    s.values.push_back(f({portable::Cos(a) * s.u[0] + portable::Sin(a) * s.v[0], portable::Cos(a) * s.u[1] + portable::Sin(a) * s.v[1],
                          portable::Cos(a) * s.u[2] + portable::Sin(a) * s.v[2]}));
  }
  CheckFinite(s.values, kNotFinite);
  return s;
}

}  // namespace ombrivax
