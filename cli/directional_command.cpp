// directional: a tensor's value along directions and its extremes.
#include <string>
#include <vector>

#include "cli.hpp"
#include "error.hpp"
#include "json.hpp"
#include "longitudinal.hpp"
#include "measurement.hpp"
#include "numeric_json.hpp"
#include "numeric_text.hpp"
#include "tensor_text.hpp"

namespace ombrivax::cli {

int RunDirectional(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words,
                              {{"--json", false}, {"--direction", true}, {"--group", true}, {"--cell", true},
                               {"--notation", true}},
                              2, 2);
  const TensorType type = GetTensorType(args.positional[0]);
  const FrameOptions frame = ReadFrameOptions(args);
  TensorForm form = frame.group ? SolveForGroup(type, *frame.group) : SolveTensorForm(type, std::vector<CartesianOperation>{});
  ApplyNotationOption(args, form);
  std::vector<Vector3> directions;
  for (const std::string& d : args.all("--direction")) directions.push_back(CartesianDirection(ParseDirection(d), frame.lattice));
  const std::string& path = args.positional[1];
  const std::vector<double> t = ReadMeasurement(form, ReadInputFile(path), InputName(path));
  const DirectionalReport r = AnalyzeDirectional(type, t, directions);
  if (args.has("--json")) {
    WriteLine(JsonText(ToJson(r)));
    return 0;
  }
  WriteLine(TypeHeading(type));
  WriteLine(r.quantity + (r.young ? " (in the units of the matrix given, or their inverse for a compliance)" : ""));
  for (const DirectionalValue& v : r.values) WriteLine("  along " + UnitVectorText(v.direction) + ": " + NumberText(v.value));
  WriteLine("over all directions (Cartesian axes: small indices where they fit to 1e-6, else a unit vector; searched, then refined to 1e-6 of the value or better):");
  WriteLine("  min " + NumberText(r.min.value) + " along " + UnitVectorText(r.min.direction));
  WriteLine("  max " + NumberText(r.max.value) + " along " + UnitVectorText(r.max.direction));
  if (r.anisotropy) WriteLine("  max/min " + NumberText(*r.anisotropy));
  return 0;
}

}  // namespace ombrivax::cli
