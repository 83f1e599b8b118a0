// stereogram and surface: pictures of a point group and of a tensor
// property, through the pictures library.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "atomicfile.hpp"
#include "canvas.hpp"
#include "cli.hpp"
#include "descentstereogram.hpp"
#include "error.hpp"
#include "magneticgroup.hpp"
#include "measurement.hpp"
#include "numeric_text.hpp"
#include "stereogram_picture.hpp"
#include "surface_picture.hpp"
#include "tensor_text.hpp"

namespace ombrivax::cli {

namespace {

constexpr std::size_t kAnyNumber = 1000;

// Words separated by spaces.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The picture to standard output (SVG only) or to -o FILE in the format of
// its extension, at --size (default 800 pixels wide).
void WritePicture(const Args& args, const Drawing& drawing) {
  const PictureSize size = ParsePictureSize(args.get("--size", "800"));
  if (!args.has("-o")) {
    WriteOut(RenderPicture(drawing, PictureFormat::kSvg, size));
    return;
  }
  const std::string path = args.get("-o", "");
  if (path.empty()) throw UsageError("-o takes a file name");
  WriteFileAtomically(path, RenderPicture(drawing, FormatOfPath(path), size));
}

}  // namespace

int RunStereogram(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words,
                              {{"-o", true}, {"--size", true}, {"--elements", false}, {"--positions", false},
                               {"--poles", true}, {"--form", true}, {"--subgroup", true}, {"--cell", true},
                               {"--classes", false}, {"--pair", true}},
                              0, kAnyNumber);
  if (args.has("--classes")) {
    if (!args.positional.empty() || args.has("--subgroup") || args.has("--poles") || args.has("--form") ||
        args.has("--pair"))
      throw UsageError("--classes draws the 32 classes and takes no GROUP, --subgroup, --pair, --poles or --form");
    std::vector<StereogramReport> reports;
    std::vector<std::string> titles;
    for (const MagneticPointGroup& type : MagneticGroupTypes()) {
      if (type.kind != MagneticKind::kOrdinary) continue;
      reports.push_back(MakeStereogram(ParseGroupArgument({type.symbol})));
      titles.push_back(type.symbol);
    }
    const bool positions = args.has("--positions");
    WritePicture(args, StereogramSheet(reports, titles, positions ? "the general positions of the 32 classes"
                                                                  : "the symmetry elements of the 32 classes",
                                       positions));
    return 0;
  }
  if (args.positional.empty()) throw UsageError("missing argument");
  if (args.has("--elements") && args.has("--positions"))
    throw UsageError("--elements and --positions each draw one of the two; leave both out for both");
  if (args.has("--pair") && !args.has("--subgroup"))
    throw UsageError("--pair J draws the walls of the pair {S1, SJ} of the descent to the --subgroup F: give F");
  const GroupArgument group = ParseGroupArgument(args.positional);
  std::size_t pair = 0;
  if (args.has("--pair")) {
    const double j = ParseNumbers(args.get("--pair", ""), 1, "--pair")[0];
    if (!(j >= 1 && j <= 48 && j == std::floor(j))) Fail("--pair takes a whole number j, the domain state Sj of a pair {S1, Sj}");
    pair = std::size_t(j);
  }
  StereogramReport report = args.has("--subgroup")
                                ? MakeDescentStereogram(group, Words(args.get("--subgroup", "")), pair)
                                : MakeStereogram(group);
  Lattice lattice;
  lattice.family = FamilyOf(group.group.group);
  if (args.has("--cell")) {
    const std::vector<double> v = ParseNumbers(args.get("--cell", ""), 3, "--cell");
    for (double x : v)
      if (!(x > 0)) Fail("--cell takes the three cell lengths a,b,c, each positive");
    lattice.lengths = {v[0], v[1], v[2]};
  }
  for (const std::string& list : args.all("--poles"))
    for (const std::string& word : Words(list)) AddPoles(report, group, lattice, ParsePole(word, false, lattice));
  for (const std::string& list : args.all("--form"))
    for (const std::string& word : Words(list)) AddPoles(report, group, lattice, ParsePole(word, true, lattice));
  const StereogramPanels panels = args.has("--elements")    ? StereogramPanels::kElements
                                  : args.has("--positions") ? StereogramPanels::kPositions
                                                            : StereogramPanels::kBoth;
  WritePicture(args, StereogramDrawing(report, panels));
  return 0;
}

int RunSurface(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words,
                              {{"-o", true}, {"--size", true}, {"--type", true}, {"--property", true},
                               {"--section", true}, {"--group", true}, {"--cell", true}, {"--notation", true},
                               {"--step", true}},
                              1, 1);
  if (!args.has("--type")) throw UsageError("--type TYPE is needed: the tensor FILE holds (elastic, piezoelectric, ...)");
  const TensorType type = GetTensorType(args.get("--type", ""));
  const SurfaceProperty property = GetSurfaceProperty(args.get("--property", "value")).property;
  const FrameOptions frame = ReadFrameOptions(args);
  const double step = ParseNumbers(args.get("--step", "3"), 1, "--step")[0];
  std::vector<SectionSamples> sections;
  std::vector<std::pair<Vector3, std::string>> planes;
  for (const std::string& hkl : args.all("--section")) {
    std::string text = hkl;
    if (text.size() > 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
    planes.push_back({CartesianPlaneNormal(ParseDirection(text), frame.lattice), "(" + text + ")"});
  }
  TensorForm form = frame.group ? SolveForGroup(type, *frame.group) : SolveTensorForm(type, std::vector<CartesianOperation>{});
  ApplyNotationOption(args, form);
  const std::string& path = args.positional[0];
  const std::vector<double> t = ReadMeasurement(form, ReadInputFile(path), InputName(path));
  const DirectionalProperty f = MakeDirectionalProperty(type, t, property);
  const SurfaceSamples samples = SampleSurface(f, step);
  for (const auto& [normal, label] : planes) {
    sections.push_back(SampleSection(f, normal, std::min(step, 1.0)));
    sections.back().label = label;
  }
  WritePicture(args, SurfaceDrawing(f, samples, sections));
  return 0;
}

}  // namespace ombrivax::cli
