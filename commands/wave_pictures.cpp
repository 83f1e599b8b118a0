// surface --property slowness or group-velocity: sections of the sheets of
// the three branches of an elastic stiffness.
#include <string>
#include <vector>

#include "commands/numeric_text.hpp"
#include "commands/picture_commands.hpp"
#include "numerical/rotate.hpp"
#include "numerical/surface.hpp"
#include "pictures/wave_picture.hpp"
#include "tensors/units.hpp"

namespace ombrivax::commands {

namespace {

// Half a degree: the cusps of a group-velocity sheet are sharp.
constexpr double kWaveSectionStep = 0.5;

// Whether `type` is the compliance; Error unless it is it or the stiffness.
bool CheckElasticType(const TensorType& type) {
  const std::string_view preset = type.preset ? type.preset->name : "";
  if (preset != "elastic" && preset != "compliance")
    Fail("the slowness and the group velocity are those of an elastic stiffness: give the type elastic or compliance, not " +
         Quoted(type.name));
  return preset == "compliance";
}

}  // namespace

Matrix6 StiffnessInGigapascals(const TensorType& type, const std::vector<double>& t, const StressUnit& unit) {
  const bool compliance = CheckElasticType(type);
  Matrix6 m = compliance ? ComplianceMatrix(t) : StiffnessMatrix(t);
  double largest = 0;
  for (std::size_t i = 0; i < 6; ++i) largest = std::max(largest, std::abs(m[i][i]));
  CheckStiffnessMagnitude(largest, unit, compliance);
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j) m[i][j] = (m[i][j] + m[j][i]) / 2;
  Matrix6 c = m;
  if (compliance && !Invert(m, c)) Fail("the compliance matrix is singular: it has no stiffness");
  // C in the unit (the inverse of S's), in GPa.
  for (auto& row : c)
    for (double& x : row) x *= unit.gpa;
  return c;
}

Drawing WaveSectionsPicture(const Matrix6& c, double density, WaveSurface surface,
                            const std::vector<std::pair<Vector3, std::string>>& planes) {
  if (planes.empty())
    throw UsageError("the slowness and the group velocity have three sheets and are drawn as sections: give " +
                     ParameterMention("section") + " planes");
  CheckSurfacePicture(kLeastPictureStep, planes.size());
  std::vector<WaveSection> sections;
  for (const auto& [normal, label] : planes) {
    sections.push_back(SampleWaveSection(c, density, surface, normal, kWaveSectionStep));
    sections.back().label = label;
  }
  return WaveSectionsDrawing(sections, surface, density);
}

int RunWaveSections(const Args& args, const TensorType& type, WaveSurface surface) {
  CheckElasticType(type);
  if (!args.has("density"))
    throw UsageError("the slowness and the group velocity need the crystal's " + ParameterMention("density"));
  if (args.has("step"))
    throw UsageError("the slowness and the group velocity are drawn as sections (sampled every half degree): " +
                     ParameterMention("step") + " is the grid of a surface");
  const double density = ReadDensity(args.get("density", ""));
  const FrameOptions frame = ReadFrameOptions(args);
  const std::vector<std::pair<Vector3, std::string>> planes = SectionPlanes(args, frame.lattice);
  TensorForm form = frame.group ? SolveForGroup(type, *frame.group) : SolveTensorForm(type, std::vector<CartesianOperation>{});
  ApplyNotationOption(args, form);
  const StressUnit* written = nullptr;
  const std::vector<double> t = ReadMeasuredFile(form, args.positional[0], frame.group.has_value(), &written);
  const Matrix6 c = StiffnessInGigapascals(type, t, written ? *written : GetStressUnit("GPa"));
  WritePicture(args, WaveSectionsPicture(c, density, surface, planes));
  return 0;
}

}  // namespace ombrivax::commands
