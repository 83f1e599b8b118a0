// directional: a tensor's value along directions and its extremes.
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "core/error.hpp"
#include "json/json.hpp"
#include "numerical/longitudinal.hpp"
#include "tensors/measurement.hpp"
#include "json/numeric_json.hpp"
#include "commands/numeric_text.hpp"
#include "commands/tensor_text.hpp"

namespace ombrivax::commands {

namespace {

void WriteTransverse(const TransverseReport& r) {
  WriteLine(r.quantity + ", in the units of the input:");
  for (const TransverseValue& v : r.values)
    WriteLine("  n " + UnitVectorText(v.direction) + ", m " + UnitVectorText(v.second) + ": " + NumberText(v.value));
  WriteLine("  over all n and m perpendicular to n (the extremes over m in closed form, over n searched and refined):");
  WriteLine("  min " + NumberText(r.min.value) + " at n " + UnitVectorText(r.min.direction) + ", m " + UnitVectorText(r.min.second));
  WriteLine("  max " + NumberText(r.max.value) + " at n " + UnitVectorText(r.max.direction) + ", m " + UnitVectorText(r.max.second));
}

}  // namespace

int RunDirectional(const Args& args) {
  const TensorType type = GetTensorType(args.positional[0]);
  const FrameOptions frame = ReadFrameOptions(args);
  TensorForm form = frame.group ? SolveForGroup(type, *frame.group) : SolveTensorForm(type, std::vector<CartesianOperation>{});
  ApplyNotationOption(args, form);
  std::vector<Vector3> directions;
  for (const std::string& d : args.all("direction")) directions.push_back(CartesianDirection(ParseDirection(d), frame.lattice));
  std::vector<Vector3> across;
  for (const std::string& d : args.all("across")) across.push_back(CartesianDirection(ParseDirection(d), frame.lattice));
  const std::string& path = args.positional[1];
  const std::vector<double> t = ReadMeasuredFile(form, path, frame.group.has_value());
  const DirectionalReport r = AnalyzeDirectional(type, t, directions, across);
  if (args.has("json")) {
    WriteLine(JsonText(ToJson(r)));
    return 0;
  }
  WriteLine(TypeHeading(type));
  WriteLine(r.quantity + (r.young ? " (in the units of the matrix given, or their inverse for a compliance)" : ""));
  for (const DirectionalValue& v : r.values) WriteLine("  along " + UnitVectorText(v.direction) + ": " + NumberText(v.value));
  WriteLine("over all directions (Cartesian axes: small indices where they fit to 1e-6, else a unit vector; searched, then refined to 1e-6 of the value or better):");
  if (r.isotropic) {
    WriteLine("  isotropic: " + NumberText(r.max.value) + " along every direction");
  } else {
    WriteLine("  min " + NumberText(r.min.value) + " along " + UnitVectorText(r.min.direction));
    WriteLine("  max " + NumberText(r.max.value) + " along " + UnitVectorText(r.max.direction));
    if (r.anisotropy) WriteLine("  max/min " + NumberText(*r.anisotropy));
  }
  if (r.transverse) WriteTransverse(*r.transverse);
  return 0;
}

namespace {

const Parameter kDirectionalParameters[] = {
    {"direction", ParameterKind::kRepeat, "D",
     "a direction (repeatable): u,v,w, Cartesian, or with --group in the crystal's\naxes (four indices in hexagonal axes)"},
    {"across", ParameterKind::kRepeat, "M",
     "(rank 3) a direction m perpendicular to the --direction of the same place\n(repeatable), for the transverse value d_ijk n_i m_j m_k (d31 along x3, x1)"},
    {"group", ParameterKind::kValue, "GROUP",
     "the crystal's group: its axes for directions, its form for entries by name"},
    {"cell", ParameterKind::kValue, "A,B,C",
     "the cell lengths, for a direction that depends on their ratio"},
    {"notation", ParameterKind::kValue, "N",
     "tables (the default) or components, for FILE",
     "tables|components"},
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: quantity, values [{direction, value}], min, min_direction,\nmax, max_direction, anisotropy; for rank 3 transverse {quantity, values\n[{direction, second, value}], min, max with their direction and second}"},
};

}  // namespace

extern const Command kDirectionalCommand = {
    "directional",
    "directional TYPE FILE [--direction U,V,W [--across M]]... [--group GROUP] [--json]",
    "Prints a tensor's value along directions and its minimum and maximum over all directions with\n"
    "where they occur: T(n) = T_ij n_i n_j for rank 2 (permittivity, thermal expansion, conductivity),\n"
    "the longitudinal d(n) = d_ijk n_i n_j n_k for rank 3 (any rank alike), Young's modulus E(n) for\n"
    "elastic and compliance; for rank 3 also the transverse value d_t(n, m) = d_ijk n_i m_j m_k (Nye,\n"
    "ch. VII: d31 = d_t(x3, x1); r_ijk m_i m_j n_k for the electro-optic r) and its extremes over all\n"
    "n and m perpendicular to n. TYPE as for tensor; FILE read as symmetrize reads it.\n",
    kDirectionalParameters, 2, 2, RunDirectional};

}  // namespace ombrivax::commands
