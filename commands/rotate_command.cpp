// rotate: a numeric tensor of any type turned into another frame.
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "core/error.hpp"
#include "json/json.hpp"
#include "tensors/measurement.hpp"
#include "json/numeric_json.hpp"
#include "commands/numeric_text.hpp"
#include "numerical/rotate.hpp"
#include "commands/tensor_text.hpp"

namespace ombrivax::commands {

namespace {

void WriteRotation(const RealMatrix3& r) {
  std::vector<std::vector<std::string>> cells;
  for (const auto& row : r) {
    cells.emplace_back();
    for (double x : row) cells.back().push_back(NumberText(std::abs(x) < 1e-15 ? 0.0 : x, 9));
  }
  WriteGrid(cells, {"x'", "y'", "z'"}, {"x", "y", "z"});
}

}  // namespace

int RunRotate(const Args& args) {
  const TensorType type = GetTensorType(args.positional[0]);
  const FrameOptions frame = ReadFrameOptions(args);
  TensorForm form = frame.group ? SolveForGroup(type, *frame.group) : SolveTensorForm(type, std::vector<CartesianOperation>{});
  ApplyNotationOption(args, form);
  const RotationOption rotation = ReadRotationOption(args, frame, true);
  const std::string& path = args.positional[1];
  const std::vector<double> t = ReadMeasuredFile(form, path, frame.group.has_value());
  const RealMatrix3& r = rotation.matrix;
  std::vector<double> turned = RotateTensor(t, type.rank, type.axial, r);
  // The 6 x 6 notation turns by the Bond matrices, which the contraction equals.
  const std::string_view preset = type.preset ? type.preset->name : "";
  if (preset == "elastic") turned = StiffnessTensor(RotateStiffness(StiffnessMatrix(t), r));
  if (preset == "compliance" && form.table_factors) turned = ComplianceTensor(RotateCompliance(ComplianceMatrix(t), r));
  RoundOffZeros(turned);
  // The named entries of the turned tensor, in the notation of the type with
  // no symmetry assumed.
  TensorForm out = SolveTensorForm(type, std::vector<CartesianOperation>{});
  if (form.table_factors) ApplyTableFactors(out);
  const double det = Determinant3(r);

  if (args.has("json")) {
    Json j = TensorJson(out, turned);
    j["rotation"] = ToJson(r);
    j["determinant"] = det;
    j["proper"] = det > 0;
    WriteLine(JsonText(j));
    return 0;
  }
  WriteLine(TypeHeading(type));
  WriteLine("rotation R from the " + rotation.given + "; rows: the new axes x', y', z' in the old frame:");
  WriteRotation(r);
  if (rotation.given == "matrix" && rotation.deviation > 0)
    WriteLine("(the matrix given was orthogonal to " + NumberText(rotation.deviation, 2) +
              "; the nearest orthogonal matrix is used)");
  if (det < 0)
    WriteLine(std::string("det R = -1: an improper rotation (a rotation with the inversion); ") +
              (type.axial ? "this axial tensor takes the factor det R = -1" : "a polar tensor takes no factor from it, "
                                                                            "an axial one would take det R = -1"));
  WriteLine("");
  WriteLine("in the new frame:");
  for (const std::string& line : NotationLines(out))
    if (!line.starts_with("free components")) WriteLine(line);
  WriteEntryGrid(out, EntriesOf(out, turned));
  return 0;
}

namespace {

const Parameter kRotateParameters[] = {
    {"rotation", ParameterKind::kValue, "R",
     "the 9 entries of R row by row, orthogonal to 1e-4 (the nearest orthogonal matrix\nis used); an improper one (det -1) is said, and axial tensors take det R"},
    {"axis", ParameterKind::kValue, "D",
     "with --angle: the new axes are the old ones turned by DEG about the axis, x,y,z\nCartesian or [uvw] in the crystal's axes"},
    {"angle", ParameterKind::kValue, "DEG",
     "the angle of the turn about --axis, in degrees"},
    {"euler", ParameterKind::kValue, "P1,P,P2",
     "Bunge's Euler angles in degrees (Z X Z: phi1 about z, Phi about the new x, phi2\nabout the new z); R is the orientation matrix g, sample to crystal axes"},
    {"axes", ParameterKind::kValue, "AXES",
     "new axes by directions, \"z=1,1,1 x=1,-1,0\" (two of x, y, z, the third\ncompleting a right-handed set, or all three): x,y,z Cartesian, or [uvw] in the\ncrystal's axes (of --group or --cell), hexagonal ones also [uvtw] (z=[0001])"},
    {"group", ParameterKind::kValue, "GROUP",
     "the crystal's group: its axes for directions, its form for entries by name"},
    {"cell", ParameterKind::kValue, "A,B,C[,AL,BE,GA]",
     "the crystal's cell (angles in degrees; 90, or gamma 120 for a hexagonal group,\nwhen left out), for [uvw] that depend on it ([101] of a tetragonal crystal)"},
    {"inverse", ParameterKind::kFlag, nullptr,
     "turn by R^T instead (crystal to sample axes, with --euler)"},
    {"notation", ParameterKind::kValue, "N",
     "tables (the default) or components",
     "tables|components"},
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: type, notation, matrix, entries, components [{indices,\nvalue}], rotation, determinant, proper"},
};

}  // namespace

extern const Command kRotateCommand = {
    "rotate",
    "rotate TYPE FILE (--rotation R | --axis U,V,W --angle DEG | --euler P1,P,P2 | --axes AXES) [--json]",
    "Turns a numeric tensor (TYPE as for tensor, FILE read as symmetrize reads it) into a new frame and\n"
    "prints it there, in the tables' matrix notation where the type has one. R's rows are the new axes\n"
    "written in the old frame: T'_ij.. = (det R)^axial R_ik R_jl .. T_kl.. (the 6 x 6 stiffness and\n"
    "compliance turn by the Bond matrices, C' = M C M^T and S' = N S N^T, with the same result).\n",
    kRotateParameters, 2, 2, RunRotate};

}  // namespace ombrivax::commands
