// A surface picture as the command asks for it: the tensor type by the
// first byte, lines "KEY VALUE" (property, step, section, group, cell,
// size), then "--" and the measurement. A step under 10 degrees is taken as
// 10, so each run stays fast. The samples are finite, and the picture (SVG,
// and PNG at 16 to 80 pixels) is drawn and names its parts: RenderPicture
// fails only when Cairo does; or an error before drawing.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "commands/numeric_text.hpp"
#include "core/error.hpp"
#include "fuzz/args.hpp"
#include "fuzz/fuzz.hpp"
#include "pictures/canvas.hpp"
#include "pictures/surface_picture.hpp"
#include "tensors/measurement.hpp"

using namespace ombrivax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const char* const types[] = {"permittivity", "piezoelectric", "elastic", "compliance", "optical-activity"};
  const fuzz::LinesInput in = fuzz::ReadLines(fuzz::Bytes(data + 1, size - 1));
  const commands::Args& args = in.args;
  Drawing drawing;
  PictureSize picture;
  try {
    const TensorType type = GetTensorType(types[data[0] % std::size(types)]);
    const SurfaceProperty property = GetSurfaceProperty(args.get("property", "value")).property;
    const double step = std::max(10.0, commands::ParseNumbers(args.get("step", "10"), 1, "step")[0]);
    CheckSurfacePicture(step, args.all("section").size());
    const commands::FrameOptions frame = commands::ReadFrameOptions(args);
    const auto planes = commands::SectionPlanes(args, frame.lattice);
    const TensorForm form = frame.group ? commands::SolveForGroup(type, *frame.group)
                                        : SolveTensorForm(type, std::vector<CartesianOperation>{});
    const DirectionalProperty f = MakeDirectionalProperty(type, ReadMeasurement(form, in.body, "the input"), property);
    const SurfaceSamples samples = SampleSurface(f, step);
    for (double v : samples.values) OMBRIVAX_FUZZ_CHECK(std::isfinite(v));
    std::vector<SectionSamples> sections;
    for (const auto& [normal, label] : planes) {
      sections.push_back(SampleSection(f, normal, 5));
      for (double v : sections.back().values) OMBRIVAX_FUZZ_CHECK(std::isfinite(v));
      sections.back().label = label;
    }
    picture = ParsePictureSize(args.get("size", "800"));
    drawing = SurfaceDrawing(f, samples, sections);
  } catch (const commands::UsageError&) {
    return 0;
  } catch (const Error&) {
    return 0;
  }
  const std::string svg = RenderPicture(drawing, PictureFormat::kSvg, picture);
  OMBRIVAX_FUZZ_CHECK(svg.find("nan") == std::string::npos);
  PictureSize small;
  small.value = 16 + data[0] % 65;
  OMBRIVAX_FUZZ_CHECK(!RenderPicture(drawing, PictureFormat::kPng, small).empty());
  return 0;
}
