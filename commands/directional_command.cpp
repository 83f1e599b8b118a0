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

int RunDirectional(const Args& args) {
  const TensorType type = GetTensorType(args.positional[0]);
  const FrameOptions frame = ReadFrameOptions(args);
  TensorForm form = frame.group ? SolveForGroup(type, *frame.group) : SolveTensorForm(type, std::vector<CartesianOperation>{});
  ApplyNotationOption(args, form);
  const std::vector<Vector3> directions = DirectionValues(args, "direction", frame.lattice, true);
  const std::string& path = args.positional[1];
  const std::vector<double> t = ReadMeasuredFile(form, path, frame.group.has_value());
  const DirectionalReport r = AnalyzeDirectional(type, t, directions);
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
  if (!frame.group) WriteOwnSymmetry(own, form);
  return 0;
}

namespace {

const Parameter kDirectionalParameters[] = {
    {"direction", ParameterKind::kRepeat, "D",
     "a direction (repeatable): x,y,z Cartesian, or [uvw] ([uvtw] in hexagonal axes)\nin the crystal's axes, of --group or --cell"},
    {"group", ParameterKind::kValue, "GROUP",
     "the crystal's group: its axes for directions, its form for entries by name\n(without it, the symmetry the numbers have is searched in every orientation)"},
    {"cell", ParameterKind::kValue, "A,B,C[,AL,BE,GA]",
     "the crystal's cell (angles in degrees; 90, or gamma 120 for a hexagonal group,\nwhen left out): its axes for [uvw], and the extremes also as [uvw]\n(docs/frames.md)"},
    {"notation", ParameterKind::kValue, "N",
     "tables (the default) or components, for FILE",
     "tables|components"},
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: quantity, values [{direction, value}], min, min_direction,\nmax, max_direction, anisotropy; beside each direction KEY, KEY_crystal (in\nthe crystal's axes), and crystal_axes"},
};

}  // namespace

extern const Command kDirectionalCommand = {
    "directional",
    "directional TYPE FILE [--direction D]... [--group GROUP] [--cell CELL] [--json]",
    "Prints a tensor's value along directions and its minimum and maximum over all directions with\n"
    "where they occur: T(n) = T_ij n_i n_j for rank 2 (permittivity, thermal expansion, conductivity),\n"
    "the longitudinal d(n) = d_ijk n_i n_j n_k for rank 3 (any rank alike), Young's modulus E(n) for\n"
    "elastic and compliance. TYPE as for tensor; FILE read as symmetrize reads it.\n",
    kDirectionalParameters, 2, 2, RunDirectional};

}  // namespace ombrivax::commands
