// rotate: a numeric tensor of any type turned into another frame.
#include <string>
#include <vector>

#include "cli.hpp"
#include "error.hpp"
#include "json.hpp"
#include "measurement.hpp"
#include "numeric_json.hpp"
#include "numeric_text.hpp"
#include "rotate.hpp"
#include "tensor_text.hpp"

namespace ombrivax::cli {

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

int RunRotate(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words,
                              {{"--json", false}, {"--rotation", true}, {"--axis", true}, {"--angle", true},
                               {"--euler", true}, {"--axes", true}, {"--group", true}, {"--cell", true},
                               {"--inverse", false}, {"--notation", true}},
                              2, 2);
  const TensorType type = GetTensorType(args.positional[0]);
  const FrameOptions frame = ReadFrameOptions(args);
  TensorForm form = frame.group ? SolveForGroup(type, *frame.group) : SolveTensorForm(type, std::vector<CartesianOperation>{});
  ApplyNotationOption(args, form);
  const RotationOption rotation = ReadRotationOption(args, frame);
  const std::string& path = args.positional[1];
  const std::vector<double> t = ReadMeasurement(form, ReadInputFile(path), InputName(path));
  const RealMatrix3& r = rotation.matrix;
  std::vector<double> turned = RotateTensor(t, type.rank, type.axial, r);
  // The 6 x 6 notation turns by the Bond matrices, which the contraction equals.
  const std::string_view preset = type.preset ? type.preset->name : "";
  if (preset == "elastic") turned = StiffnessTensor(RotateStiffness(StiffnessMatrix(t), r));
  if (preset == "compliance" && form.table_factors) turned = ComplianceTensor(RotateCompliance(ComplianceMatrix(t), r));
  // The named entries of the turned tensor, in the notation of the type with
  // no symmetry assumed.
  TensorForm out = SolveTensorForm(type, std::vector<CartesianOperation>{});
  if (form.table_factors) ApplyTableFactors(out);
  const double det = Determinant3(r);

  if (args.has("--json")) {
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

}  // namespace ombrivax::cli
