// Pictures from Python: stereograms and property surfaces as SVG text or
// files, and the sampled values as NumPy arrays.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <sstream>

#include "core/atomicfile.hpp"
#include "python/bindings.hpp"
#include "pictures/canvas.hpp"
#include "numerical/descentstereogram.hpp"
#include "core/error.hpp"
#include "commands/numeric_text.hpp"
#include "commands/picture_commands.hpp"
#include "numerical/rotate.hpp"
#include "pictures/stereogram_picture.hpp"
#include "pictures/surface_picture.hpp"
#include "tensors/tensor.hpp"
#include "tensors/units.hpp"

namespace ombrivax::python {

namespace {

using Array = py::array_t<double, py::array::c_style | py::array::forcecast>;

DirectionalProperty Property(const std::string& type_name, const Array& tensor, const std::string& property) {
  const TensorType type = GetTensorType(type_name);
  return MakeDirectionalProperty(type, FullTensor(type, tensor), GetSurfaceProperty(property).property);
}

// With --group or --notation the tensor is read as the command line reads
// FILE: in the group's form and the notation.
std::vector<double> Components(const TensorType& type, const Array& tensor, const commands::FrameOptions& frame,
                               const commands::Args& args) {
  if (!frame.group && !args.has("notation")) return FullTensor(type, tensor);
  TensorForm form = frame.group ? commands::SolveForGroup(type, *frame.group)
                                : SolveTensorForm(type, std::vector<CartesianOperation>{});
  commands::ApplyNotationOption(args, form);
  return Measured(form, tensor);
}

DirectionalProperty Property(const std::string& type_name, const Array& tensor, const std::string& property,
                             const commands::FrameOptions& frame, const commands::Args& args) {
  const TensorType type = GetTensorType(type_name);
  return MakeDirectionalProperty(type, Components(type, tensor, frame, args), GetSurfaceProperty(property).property);
}

// The path of `file`, empty for None.
std::string FileArgument(const py::object& file) { return file.is_none() ? std::string() : PathArgument(file, "file"); }

// The picture `draw` makes, drawn without the interpreter's lock: SVG text
// when `file` is empty, else written there (its format by the extension)
// and None; `dpi` as --dpi ("" for the default).
template <typename Draw>
py::object Write(Draw&& draw, const std::string& size, const std::string& file, const std::string& dpi) {
  const PictureSize s = ParsePictureSize(size, dpi);
  std::string svg;
  {
    py::gil_scoped_release release;
    if (file.empty())
      svg = RenderPicture(draw(), PictureFormat::kSvg, s);
    else
      WriteFileAtomically(file, RenderPicture(draw(), FormatOfPath(file), s));
  }
  if (file.empty()) return py::str(svg);
  return py::none();
}

// A plane's normal: three finite numbers, not all zero.
Vector3 Direction(const py::object& normal, const char* key) {
  if (py::isinstance<py::str>(normal) || !py::isinstance<py::sequence>(normal) || py::len(normal) != 3)
    throw py::type_error(std::string(key) + "= takes normals of three numbers each");
  const py::sequence s = normal;
  const std::string what = "a value in " + std::string(key) + "=";
  const Vector3 v{NumberArgument(s[0], what), NumberArgument(s[1], what), NumberArgument(s[2], what)};
  if (Norm(v) == 0) Fail("the normal (0, 0, 0) of a section is zero: it points nowhere");
  return v;
}

}  // namespace

void BindPictures(py::module_& m) {
  m.def("_stereogram", [](const py::object& name, const std::string& panels, const std::vector<std::string>& poles,
                          const std::string& size, const py::object& file_name, const std::vector<std::string>& subgroup,
                          std::size_t pair, const std::vector<std::string>& forms, const std::optional<std::string>& cell,
                          const std::string& dpi) {
    const GroupArgument group = ReadGroup(name);
    const std::string file = FileArgument(file_name);
    if (pair > 0 && subgroup.empty()) Fail("pair draws the walls of a pair of domain states of the descent to subgroup: give it");
    StereogramRequest request;
    request.subgroup = subgroup;
    request.pair = pair;
    request.poles = poles;
    request.forms = forms;
    if (cell) {
      Lattice given;
      commands::ReadCellOption(KeywordOptions({{"cell", cell}}), given);
      request.lengths = given.lengths, request.angles = given.angles;
    }
    if (panels != "both" && panels != "positions" && panels != "elements")
      Fail("panels takes both, positions or elements, not " + Quoted(panels));
    const StereogramPanels p = panels == "positions"  ? StereogramPanels::kPositions
                               : panels == "elements" ? StereogramPanels::kElements
                                                      : StereogramPanels::kBoth;
    return Write([&] { return StereogramDrawing(AssembleStereogram(group, request), p); }, size, file, dpi);
  });
  m.def("_stereogram_classes", [](bool positions, const std::string& size, const py::object& file,
                                  const std::string& dpi) {
    return Write([&] { return commands::ClassesSheet(positions); }, size, FileArgument(file), dpi);
  });
  m.def("_surface", [](const std::string& type, const py::object& tensor_value, const std::string& property,
                       const std::vector<py::object>& sections, double step, const std::string& size,
                       const py::object& file, const std::vector<std::string>& section,
                       const std::optional<std::string>& group, const std::optional<std::string>& cell,
                       const std::optional<std::string>& notation, const std::string& dpi,
                       const std::optional<std::string>& density) {
    // section, group, cell and notation as --section, --group, --cell and
    // --notation: planes (hkl) in the crystal's axes, the tensor read in the
    // group's form and the notation.
    const Array tensor = ArrayArgument(tensor_value, "tensor");
    commands::Args args = KeywordOptions({{"group", group}, {"cell", cell}, {"notation", notation}});
    for (const std::string& hkl : section) args.given.emplace_back("section", hkl);
    const commands::FrameOptions frame = commands::ReadFrameOptions(args);
    std::vector<std::pair<Vector3, std::string>> planes;
    for (const py::object& normal : sections) {
      const Vector3 n = Direction(normal, "sections");
      std::ostringstream label;
      label << "normal " << n[0] << "," << n[1] << "," << n[2];  // Cartesian numbers, as --section writes them
      planes.emplace_back(n, label.str());
    }
    for (auto& plane : commands::SectionPlanes(args, frame.lattice)) planes.push_back(std::move(plane));
    // slowness and group-velocity as with --density: three sheets, drawn as sections.
    const SurfaceProperty chosen = GetSurfaceProperty(property).property;
    if (chosen == SurfaceProperty::kSlowness || chosen == SurfaceProperty::kGroupVelocity) {
      if (!density) Fail("the slowness and the group velocity need the crystal's " + ParameterMention("density"));
      const TensorType tensor_type = GetTensorType(type);
      const Matrix6 c = commands::StiffnessInGigapascals(tensor_type, Components(tensor_type, tensor, frame, args),
                                                         GetStressUnit("GPa"));
      const double rho = ReadDensity(*density);
      const WaveSurface surface = chosen == SurfaceProperty::kSlowness ? WaveSurface::kSlowness : WaveSurface::kGroupVelocity;
      return Write([&] { return commands::WaveSectionsPicture(c, rho, surface, planes); }, size, FileArgument(file), dpi);
    }
    if (density) Fail(ParameterMention("density") + " goes with the properties slowness and group-velocity");
    const DirectionalProperty f = Property(type, tensor, property, frame, args);
    return Write([&] {
      std::vector<SectionSamples> cuts;
      for (const auto& [normal, label] : planes) {
        cuts.push_back(SampleSection(f, normal, std::min(step, 1.0)));
        cuts.back().label = label;
      }
      return SurfaceDrawing(f, SampleSurface(f, step), cuts);
    }, size, FileArgument(file), dpi);
  });
  m.def("_surface_values", [](const std::string& type, const py::object& tensor, const std::string& property,
                              double step) {
    const DirectionalProperty f = Property(type, ArrayArgument(tensor, "tensor"), property);
    SurfaceSamples s;
    {
      py::gil_scoped_release release;
      s = SampleSurface(f, step);
    }
    Array theta(py::ssize_t(s.rows)), phi(py::ssize_t(s.columns)), values({s.rows, s.columns});
    for (std::size_t r = 0; r < s.rows; ++r) theta.mutable_at(py::ssize_t(r)) = double(r) * s.step;
    for (std::size_t c = 0; c < s.columns; ++c) phi.mutable_at(py::ssize_t(c)) = double(c) * s.step;
    for (std::size_t r = 0; r < s.rows; ++r)
      for (std::size_t c = 0; c < s.columns; ++c) values.mutable_at(py::ssize_t(r), py::ssize_t(c)) = s.At(r, c);
    return py::make_tuple(theta, phi, values);
  });
  m.def("_section_values", [](const std::string& type, const py::object& tensor, const std::string& property,
                              const py::object& normal, double step) {
    const DirectionalProperty f = Property(type, ArrayArgument(tensor, "tensor"), property);
    const Vector3 n = Direction(normal, "normal");
    SectionSamples s;
    {
      py::gil_scoped_release release;
      s = SampleSection(f, n, step);
    }
    Array angle(py::ssize_t(s.values.size())), values(py::ssize_t(s.values.size()));
    for (std::size_t i = 0; i < s.values.size(); ++i) {
      angle.mutable_at(py::ssize_t(i)) = double(i) * s.step;
      values.mutable_at(py::ssize_t(i)) = s.values[i];
    }
    return py::make_tuple(angle, values, py::make_tuple(s.u[0], s.u[1], s.u[2]), py::make_tuple(s.v[0], s.v[1], s.v[2]));
  });
}

}  // namespace ombrivax::python
