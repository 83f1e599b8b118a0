// stereogram and surface: pictures of a point group and of a tensor
// property, through the pictures library.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/atomicfile.hpp"
#include "pictures/canvas.hpp"
#include "commands/command.hpp"
#include "commands/picture_commands.hpp"
#include "numerical/descentstereogram.hpp"
#include "core/error.hpp"
#include "magnetic/magneticgroup.hpp"
#include "tensors/measurement.hpp"
#include "commands/numeric_text.hpp"
#include "pictures/stereogram_picture.hpp"
#include "pictures/surface_picture.hpp"
#include "commands/tensor_text.hpp"

namespace ombrivax::commands {

namespace {

// A group is named in a few words; more are a mistake.
constexpr std::size_t kMostGroupWords = 1000;

// Words separated by spaces.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

void WritePicture(const Args& args, const Drawing& drawing) {
  const PictureSize size = ParsePictureSize(args.get("size", "800"), args.get("dpi", ""));
  if (!args.has("output")) {
    WriteOut(RenderPicture(drawing, PictureFormat::kSvg, size));
    return;
  }
  const std::string path = args.get("output", "");
  if (path.empty()) throw UsageError("-o takes a file name");
  WriteFileAtomically(path, RenderPicture(drawing, FormatOfPath(path), size));
}

Drawing ClassesSheet(bool positions) {
  std::vector<StereogramReport> reports;
  std::vector<std::string> titles;
  for (const MagneticPointGroup& type : MagneticGroupTypes()) {
    if (type.kind != MagneticKind::kOrdinary) continue;
    reports.push_back(MakeStereogram(ParseGroupArgument({type.symbol})));
    titles.push_back(type.symbol);
  }
  return StereogramSheet(reports, titles,
                         positions ? "the general positions of the 32 classes" : "the symmetry elements of the 32 classes",
                         positions);
}

int RunStereogram(const Args& args) {
  if (args.has("classes")) {
    if (!args.positional.empty() || args.has("subgroup") || args.has("poles") || args.has("form") ||
        args.has("pair"))
      throw UsageError(ParameterMention("classes") + " draws the 32 classes and takes no GROUP, " + ParameterMention("subgroup") + ", " + ParameterMention("pair") + ", " + ParameterMention("poles") + " or " + ParameterMention("form"));
    WritePicture(args, ClassesSheet(args.has("positions")));
    return 0;
  }
  if (args.positional.empty()) throw UsageError("missing argument");
  if (args.has("elements") && args.has("positions"))
    throw UsageError(ParameterMention("elements") + " and " + ParameterMention("positions") + " each draw one of the two; leave both out for both");
  if (args.has("pair") && !args.has("subgroup"))
    throw UsageError(ParameterMention("pair") + " J draws the walls of the pair {S1, SJ} of the descent to the " + ParameterMention("subgroup") + " F: give F");
  const GroupArgument group = ParseGroupArgument(args.positional);
  StereogramRequest request;
  if (args.has("pair")) {
    const double j = ParseNumbers(args.get("pair", ""), 1, ParameterMention("pair"))[0];
    if (!(j >= 1 && j <= 48 && j == std::floor(j))) Fail(ParameterMention("pair") + " takes a whole number j, the domain state Sj of a pair {S1, Sj}");
    request.pair = std::size_t(j);
  }
  if (args.has("subgroup")) request.subgroup = Words(args.get("subgroup", ""));
  if (args.has("cell")) {
    Lattice cell;
    ReadCellOption(args, cell);
    request.lengths = cell.lengths, request.angles = cell.angles;
  }
  for (const std::string& list : args.all("poles"))
    for (const std::string& word : Words(list)) request.poles.push_back(word);
  for (const std::string& list : args.all("form"))
    for (const std::string& word : Words(list)) request.forms.push_back(word);
  const StereogramReport report = AssembleStereogram(group, request);
  const StereogramPanels panels = args.has("elements")    ? StereogramPanels::kElements
                                  : args.has("positions") ? StereogramPanels::kPositions
                                                            : StereogramPanels::kBoth;
  WritePicture(args, StereogramDrawing(report, panels));
  return 0;
}

int RunSurface(const Args& args) {
  if (!args.has("type")) throw UsageError(ParameterMention("type") + " TYPE is needed: the tensor FILE holds (elastic, piezoelectric, ...)");
  const TensorType type = GetTensorType(args.get("type", ""));
  const SurfaceProperty property = GetSurfaceProperty(args.get("property", "value")).property;
  if (property == SurfaceProperty::kSlowness || property == SurfaceProperty::kGroupVelocity)
    return RunWaveSections(args, type, property == SurfaceProperty::kSlowness ? WaveSurface::kSlowness : WaveSurface::kGroupVelocity);
  if (args.has("density"))
    throw UsageError(ParameterMention("density") + " goes with the properties slowness and group-velocity");
  const FrameOptions frame = ReadFrameOptions(args);
  const double step = ParseNumbers(args.get("step", "3"), 1, ParameterMention("step"))[0];
  std::vector<SectionSamples> sections;
  CheckSurfacePicture(step, args.all("section").size());
  const std::vector<std::pair<Vector3, std::string>> planes = SectionPlanes(args, frame.lattice);
  TensorForm form = frame.group ? SolveForGroup(type, *frame.group) : SolveTensorForm(type, std::vector<CartesianOperation>{});
  ApplyNotationOption(args, form);
  const std::string& path = args.positional[0];
  const std::vector<double> t = ReadMeasuredFile(form, path, frame.group.has_value());
  const DirectionalProperty f = MakeDirectionalProperty(type, t, property);
  const SurfaceSamples samples = SampleSurface(f, step);
  for (const auto& [normal, label] : planes) {
    sections.push_back(SampleSection(f, normal, std::min(step, 1.0)));
    sections.back().label = label;
  }
  WritePicture(args, SurfaceDrawing(f, samples, sections));
  return 0;
}

namespace {

const Parameter kStereogramParameters[] = {
    {"output", ParameterKind::kValue, "FILE",
     "where to write it: .svg, .pdf or .png by the extension; an existing file is replaced,\nand only by a whole picture", nullptr, "-o"},
    {"size", ParameterKind::kValue, "SIZE",
     "the width: pixels (800, the default, or 800px) or millimetres (120mm); 96 pixels an inch"},
    {"dpi", ParameterKind::kValue, "DPI",
     "a PNG's resolution, written into it: dots an inch (default 300 for a width in mm; a width\nin pixels is that many pixels)"},
    {"elements", ParameterKind::kFlag, nullptr,
     "only the symmetry elements"},
    {"positions", ParameterKind::kFlag, nullptr,
     "only the general positions"},
    {"poles", ParameterKind::kValue, "POLES",
     "directions [uvw] and planes (hkl) in the group's axes, or Cartesian x,y,z, separated by\nspaces (\"1,0,0 [111] (110)\"), each a grey dot above the plane or open circle below it, with its\nlabel placed clear of the others (four indices kept as written: [2-1-10], (10-10))"},
    {"form", ParameterKind::kValue, "FORMS",
     "the same with every direction or plane normal equivalent under the group: \"{110}\",\n\"<111>\""},
    {"cell", ParameterKind::kValue, "A,B,C[,AL,BE,GA]",
     "the crystal's cell (angles in degrees; 90, or gamma 120 for a hexagonal group,\nwhen left out), for poles that depend on it (docs/frames.md)"},
    {"subgroup", ParameterKind::kValue, "F",
     "a subgroup of GROUP, named as species names F: its elements drawn over the group's\nin light blue (of a grey GROUP G1', a magnetic F: its primed elements magenta)",
     "F"},
    {"pair", ParameterKind::kValue, "J",
     "with --subgroup F: the walls of the domain pair {S1, SJ} (J a pair that species G F\n--pairs shows; G ordinary or grey): each W wall as the great circle of its plane in\ngreen, solid where neutral, dashed where charged, its (hkl) or (hkil) on its trace,\nand in brown the elements of SJ's symmetry that S1's lacks; walls of any orientation and\nS walls, which turn with the strain, in the caption. In the SVG each wall is a <g> of\nclass \"wall neutral\" or \"wall charged\", with data-x, data-y (the pole of its plane)\nand data-label"},
    {"classes", ParameterKind::kFlag, nullptr,
     "instead of GROUP, the 32 classes on one sheet: their symmetry elements, or with\n--positions their general positions"},
};

}  // namespace

extern const Command kStereogramCommand = {
    "stereogram",
    "stereogram GROUP... [-o FILE] [--elements | --positions] [--size SIZE] [--dpi DPI] [--poles POLES] [--form FORMS] [--subgroup F [--pair J]]",
    "Draws the stereographic projections of a point group (GROUP as for tensor, magnetic groups too) in the\n"
    "style of International Tables, Vol. A, chapter 10.1: the general positions of a general point (a dot\n"
    "above the plane of projection, an open circle below it, a dot in a circle where two coincide) and the\n"
    "symmetry elements by their graphical symbols (2-, 3-, 4-, 6-fold axes as a filled lens, triangle,\n"
    "square, hexagon at their poles; -3 a triangle with a small circle, -4 an open square with a lens, -6 an\n"
    "open hexagon with a triangle; a small circle in a symbol or at the centre for the centre of symmetry;\n"
    "mirrors as heavy great circles, the primitive heavy when the plane of projection is one), side by\n"
    "side, with the group's symbol, order and axes as a caption. z points at the viewer, x to the right.\n"
    "In a magnetic group, operations and positions with time reversal are red; a grey group has every\n"
    "position twice, the one with time reversal as a red halo, and says so in the caption.\n"
    "Without -o the SVG is written to standard output. In the SVG each general position is a <g> of class\n"
    "\"position upper\" or \"position lower\" (and \"time-reversed\"), each symmetry element one of class\n"
    "\"element\" and its kind (mirror, axis-2, axis-3, axis-4, axis-6, rotoinversion-3, rotoinversion-4,\n"
    "rotoinversion-6, inversion; \"primed\" with time reversal), with data-x and data-y, its place in the\n"
    "unit circle.\n",
    kStereogramParameters, 0, kMostGroupWords, RunStereogram};

namespace {

const Parameter kSurfaceParameters[] = {
    {"property", ParameterKind::kValue, "P",
     "value (the default: what directional prints, Young's modulus for elastic tensors, else\nthe longitudinal value), longitudinal, for rank 3 transverse-min and transverse-max\n(the extremes of d_ijk n_i m_j m_k over m perpendicular to n), and for elastic and compliance: young,\ncompressibility, shear-min, shear-max, poisson-min, poisson-max (the extremes of G(n, m)\nand nu(n, m) over m perpendicular to n), slowness (s/km) and group-velocity (km/s)",
     "PROPERTY"},
    {"density", ParameterKind::kValue, "RHO",
     "for slowness and group-velocity (the sheets of the three branches of an elastic\nstiffness, drawn as sections only): the density, as elastic takes it"},
    {"section", ParameterKind::kRepeat, "PLANE",
     "the plane whose section to plot (repeatable, 8 at most): (hkl) or (hkil) in the\ncrystal's axes, of --group or --cell, or its normal as Cartesian numbers x,y,z"},
    {"group", ParameterKind::kValue, "GROUP",
     "the crystal's group: its form for entries by name, its axes for planes"},
    {"cell", ParameterKind::kValue, "A,B,C[,AL,BE,GA]",
     "the crystal's cell (angles in degrees; 90, or gamma 120 for a hexagonal group,\nwhen left out): its axes for planes (hkl) (docs/frames.md)"},
    {"notation", ParameterKind::kValue, "N",
     "tables (the default) or components, for FILE",
     "tables|components"},
    {"step", ParameterKind::kValue, "DEG",
     "the grid of the surface (default 3 degrees, 1 at least; sections are sampled every\ndegree)"},
    {"type", ParameterKind::kValue, "TYPE",
     "the tensor's type (as for tensor)"},
    {"output", ParameterKind::kValue, "FILE",
     ".svg, .pdf or .png", nullptr, "-o"},
    {"size", ParameterKind::kValue, "SIZE",
     "as for stereogram"},
    {"dpi", ParameterKind::kValue, "DPI",
     "as for stereogram"},
};

}  // namespace

extern const Command kSurfaceCommand = {
    "surface",
    "surface FILE --type TYPE [--property PROPERTY] [--density RHO] [--section PLANE]... [-o FILE] [--size SIZE] [--dpi DPI]",
    "Draws a directional property of a measured tensor (FILE read as symmetrize reads it, TYPE as for tensor)\n"
    "as a shaded surface, the radius |f(n)| along each direction n, coloured by the value with a scale,\n"
    "seen from above the first octant with the Cartesian axes; and the sections of --section as polar plots\n"
    "(positive values solid red, negative ones dashed blue, as in the surface; a section where the property\n"
    "vanishes is marked \"0 in this plane\"). Scales carry the unit: GPa and 1/GPa for elastic properties\n"
    "(the stiffness read in GPa), else the units of the input. Without -o the SVG goes to standard output.\n"
    "The slowness n/v and the group (energy) velocity of an elastic stiffness with --density have three\n"
    "sheets, the branches of Christoffel's equation: they are drawn as the sections of --section only, the\n"
    "three sheets in each, on one scale in s/km or km/s.\n",
    kSurfaceParameters, 1, 1, RunSurface};

}  // namespace ombrivax::commands
