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
#include "commands/tensor_symmetry_text.hpp"

namespace ombrivax::commands {

namespace {

void WriteTransverse(const TransverseReport& r, const Lattice& lattice) {
  const auto at = [&](const Vector3& n, const Vector3& m) {
    return "n " + UnitVectorText(n, lattice) + ", m " + UnitVectorText(m, lattice);
  };
  WriteLine(r.quantity + ", in the units of the input:");
  for (const TransverseValue& v : r.values) WriteLine("  " + at(v.direction, v.second) + ": " + NumberText(v.value));
  WriteLine("  over all n and m perpendicular to n (the extremes over m in closed form, over n searched and refined):");
  WriteLine("  min " + NumberText(r.min.value) + " at " + at(r.min.direction, r.min.second));
  WriteLine("  max " + NumberText(r.max.value) + " at " + at(r.max.direction, r.max.second));
}

}  // namespace

int RunDirectional(const Args& args) {
  const TensorType type = GetTensorType(args.positional[0]);
  const FrameOptions frame = ReadFrameOptions(args);
  TensorForm form = frame.group ? SolveForGroup(type, *frame.group) : SolveTensorForm(type, std::vector<CartesianOperation>{});
  ApplyNotationOption(args, form);
  const std::vector<Vector3> directions = DirectionValues(args, "direction", frame.lattice, true);
  const std::vector<Vector3> across = DirectionValues(args, "across", frame.lattice, true);
  const std::string& path = args.positional[1];
  const std::vector<double> t = ReadMeasuredFile(form, path, frame.group.has_value());
  const DirectionalReport r = AnalyzeDirectional(type, t, directions, across);
  const std::optional<TensorSymmetry> own = frame.group ? std::nullopt : OwnSymmetry(type, t);
  if (args.has("json")) {
    Json j = ToJson(r, own);
    AddCrystalReadings(j, frame.lattice);
    WriteLine(JsonText(j));
    return 0;
  }
  WriteLine(TypeHeading(type));
  WriteLine(r.quantity + (r.young ? " (in the units of the matrix given, or their inverse for a compliance)" : ""));
  if (!r.values.empty()) WriteLine("along the directions given (" + DirectionsHeading(frame.lattice) + "):");
  for (const DirectionalValue& v : r.values)
    WriteLine("  along " + UnitVectorText(v.direction, frame.lattice) + ": " + NumberText(v.value));
  WriteLine("over all directions (" + DirectionsHeading(frame.lattice) + "; searched, then refined to 1e-6 of the value or better):");
  if (r.isotropic) {
    WriteLine("  isotropic: " + NumberText(r.max.value) + " along every direction");
  } else {
    WriteLine("  min " + NumberText(r.min.value) + " along " + UnitVectorText(r.min.direction, frame.lattice));
    WriteLine("  max " + NumberText(r.max.value) + " along " + UnitVectorText(r.max.direction, frame.lattice));
    if (r.anisotropy) WriteLine("  max/min " + NumberText(*r.anisotropy));
  }
  if (r.transverse) WriteTransverse(*r.transverse, frame.lattice);
  if (!frame.group) WriteOwnSymmetry(own, form);
  return 0;
}

namespace {

const Parameter kDirectionalParameters[] = {
    {"direction", ParameterKind::kRepeat, "D",
     "a direction (repeatable): x,y,z Cartesian, or [uvw] ([uvtw] in hexagonal axes)\nin the crystal's axes, of --group or --cell"},
    {"across", ParameterKind::kRepeat, "M",
     "(rank 3) a direction m perpendicular to the --direction of the same place\n(repeatable, written as --direction is), for the transverse value\nd_ijk n_i m_j m_k (d31 along x3, x1)"},
    {"group", ParameterKind::kValue, "GROUP",
     "the crystal's group: its axes for directions, its form for entries by name\n(without it, the symmetry the numbers have is searched in every orientation)"},
    {"cell", ParameterKind::kValue, "A,B,C[,AL,BE,GA]",
     "the crystal's cell (angles in degrees; 90, or gamma 120 for a hexagonal group,\nwhen left out): its axes for [uvw], and the extremes also as [uvw]\n(docs/frames.md)"},
    {"notation", ParameterKind::kValue, "N",
     "tables (the default) or components, for FILE",
     "tables|components"},
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: quantity, values [{direction, value}], min, min_direction,\nmax, max_direction, anisotropy; for rank 3 transverse {quantity, values\n[{direction, second, value}], min, max with their direction and second};\nbeside each direction KEY, KEY_crystal (in the crystal's axes), and\ncrystal_axes"},
};

}  // namespace

extern const Command kDirectionalCommand = {
    "directional",
    "directional TYPE FILE [--direction D [--across M]]... [--group GROUP] [--cell CELL] [--json]",
    "Prints a tensor's value along directions and its minimum and maximum over all directions with\n"
    "where they occur: T(n) = T_ij n_i n_j for rank 2 (permittivity, thermal expansion, conductivity),\n"
    "the longitudinal d(n) = d_ijk n_i n_j n_k for rank 3 (any rank alike), Young's modulus E(n) for\n"
    "elastic and compliance; for rank 3 also the transverse value d_t(n, m) = d_ijk n_i m_j m_k (Nye,\n"
    "ch. VII: d31 = d_t(x3, x1); r_ijk m_i m_j n_k for the electro-optic r) and its extremes over all\n"
    "n and m perpendicular to n. TYPE as for tensor; FILE read as symmetrize reads it.\n",
    kDirectionalParameters, 2, 2, RunDirectional};

}  // namespace ombrivax::commands
