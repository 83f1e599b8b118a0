// A directional property of a numeric tensor sampled over the sphere (for a
// surface picture) and over great circles (for its sections): the values
// that `directional` and `elastic` give along one direction, on a grid.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numerical/linalg.hpp"
#include "tensors/tensortype.hpp"

namespace ombrivax {

enum class SurfaceProperty {
  kYoung,            // E(n)
  kCompressibility,  // the linear compressibility beta(n)
  kShearMin,         // min over m perpendicular to n of G(n, m)
  kShearMax,
  kPoissonMin,       // min over m perpendicular to n of nu(n, m)
  kPoissonMax,
  kTransverseMin,    // rank 3: min over m perpendicular to n of d_ijk n_i m_j m_k (transverse.hpp)
  kTransverseMax,
  kLongitudinal,     // T_ij.. n_i n_j ..
  kValue,            // what `directional` prints: E(n) for elastic tensors, else the longitudinal value
  // Three sheets each, drawn as sections (wave_sections.hpp), never one f(n).
  kSlowness,
  kGroupVelocity,
};

struct SurfacePropertyName {
  const char* name;  // as --property takes it
  SurfaceProperty property;
  bool elastic;      // needs the elastic stiffness or compliance
};
inline const SurfacePropertyName SurfacePropertyList[] = {
    {"young",           SurfaceProperty::kYoung,           true},
    {"compressibility", SurfaceProperty::kCompressibility, true},
    {"shear-min",       SurfaceProperty::kShearMin,        true},
    {"shear-max",       SurfaceProperty::kShearMax,        true},
    {"poisson-min",     SurfaceProperty::kPoissonMin,      true},
    {"poisson-max",     SurfaceProperty::kPoissonMax,      true},
    {"transverse-min",  SurfaceProperty::kTransverseMin,   false},
    {"transverse-max",  SurfaceProperty::kTransverseMax,   false},
    {"longitudinal",    SurfaceProperty::kLongitudinal,    false},
    {"value",           SurfaceProperty::kValue,           false},
    {"slowness",        SurfaceProperty::kSlowness,        true},
    {"group-velocity",  SurfaceProperty::kGroupVelocity,   true},
};
// Throws Error listing the names when `name` is none of them.
const SurfacePropertyName& GetSurfaceProperty(std::string_view name);

inline constexpr const char* kInputUnits = "in the units of the input";

// The property of a tensor as a function of the direction n (unit vector).
struct DirectionalProperty {
  std::string quantity;  // "E(n), Young's modulus"
  std::string name;      // "young"
  // The unit of its values: "GPa" for the moduli of a stiffness or
  // compliance (read in GPa and 1/GPa, as `elastic` reads them), "1/GPa",
  // "" for Poisson's ratio; for other tensors kInputUnits.
  std::string unit;
  bool even = true;      // f(-n) = f(n)
  std::vector<double> t;  // the 3^rank components (the compliance's for elastic properties)
  int rank = 0;
  int field_index = 0;  // of the transverse value (TransverseFieldIndex)
  bool elastic = false;
  SurfaceProperty property = SurfaceProperty::kValue;
  Matrix6 s{};  // the compliance matrix, for elastic properties
  double operator()(const Vector3& n) const;
};

// `t`: all 3^rank components in index order, as AnalyzeDirectional takes
// them. Throws Error for the slowness and the group velocity, rank 0, a
// transverse property of a rank other than 3, values that are not finite, an elastic
// property of a type that is neither elastic nor compliance, and a
// stiffness that is singular or not positive definite.
DirectionalProperty MakeDirectionalProperty(const TensorType& type, const std::vector<double>& t,
                                            SurfaceProperty property);

// f on the grid of polar angles theta = 0, step, ..., 180 degrees (rows) and
// azimuths phi = 0, step, ..., 360 degrees (columns; the last repeats the
// first): n = (sin theta cos phi, sin theta sin phi, cos theta).
struct SurfaceSamples {
  double step = 0;  // degrees
  std::size_t rows = 0, columns = 0;
  std::vector<double> values;  // rows x columns, row by row
  double min = 0, max = 0;
  double At(std::size_t row, std::size_t column) const { return values[row * columns + column]; }
  Vector3 Direction(std::size_t row, std::size_t column) const;
};
// Throws Error unless 180 / step_degrees is a whole number from 2 to 1800.
SurfaceSamples SampleSurface(const DirectionalProperty& f, double step_degrees);

// f along the great circle perpendicular to `normal`: n = cos a u + sin a v
// for a = 0, step, ..., 360 degrees, u and v a right-handed basis of the
// plane (u the plane's direction nearest x, or y when the normal is x).
struct SectionSamples {
  Vector3 normal{}, u{}, v{};
  std::string label;  // "(001)"
  double step = 0;
  std::vector<double> values;
};
SectionSamples SampleSection(const DirectionalProperty& f, const Vector3& normal, double step_degrees);
// The number of steps of `step_degrees` in `span` degrees; Error unless it
// is a whole number from 2 to 3600.
std::size_t SampleParts(double step_degrees, double span);
// That basis u, v of the plane perpendicular to the unit vector `normal`.
std::pair<Vector3, Vector3> SectionBasis(const Vector3& normal);

// What a picture of a surface takes: a grid of 1 degree or coarser (at most
// 180 x 360 faces, an SVG of about 15 MB) and a few sections beside it.
inline constexpr double kLeastPictureStep = 1;
inline constexpr std::size_t kMostSections = 8;
// Throws Error, naming the step and section parameters, beyond these.
void CheckSurfacePicture(double step_degrees, std::size_t sections);

}  // namespace ombrivax
