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

namespace ombrivax::python {

namespace {

using Array = py::array_t<double, py::array::c_style | py::array::forcecast>;

// The full tensor: its array of shape (3,) * rank, or for elastic and
// compliance the 6 x 6 matrix.
std::vector<double> FullTensor(const TensorType& type, const Array& a) {
  if (type.rank == 4 && a.ndim() == 2 && a.shape(0) == 6 && a.shape(1) == 6) {
    Matrix6 m{};
    for (py::ssize_t i = 0; i < 6; ++i)
      for (py::ssize_t j = 0; j < 6; ++j) m[std::size_t(i)][std::size_t(j)] = a.at(i, j);
    return type.name == "compliance" ? ComplianceTensor(m) : StiffnessTensor(m);
  }
  bool full = a.ndim() == type.rank;
  for (py::ssize_t i = 0; i < a.ndim(); ++i) full = full && a.shape(i) == 3;
  if (!full)
    Fail("give the " + type.name + " tensor as its full array, of shape (3,) * " + std::to_string(type.rank) +
         (type.rank == 4 ? ", or its 6 x 6 matrix" : ""));
  return std::vector<double>(a.data(), a.data() + a.size());
}

DirectionalProperty Property(const std::string& type_name, const Array& tensor, const std::string& property) {
  const TensorType type = GetTensorType(type_name);
  return MakeDirectionalProperty(type, FullTensor(type, tensor), GetSurfaceProperty(property).property);
}

// With --group or --notation the tensor is read as the command line reads
// FILE: in the group's form and the notation.
DirectionalProperty Property(const std::string& type_name, const Array& tensor, const std::string& property,
                             const commands::FrameOptions& frame, const commands::Args& args) {
  if (!frame.group && !args.has("notation")) return Property(type_name, tensor, property);
  const TensorType type = GetTensorType(type_name);
  TensorForm form = frame.group ? commands::SolveForGroup(type, *frame.group)
                                : SolveTensorForm(type, std::vector<CartesianOperation>{});
  commands::ApplyNotationOption(args, form);
  return MakeDirectionalProperty(type, Measured(form, tensor), GetSurfaceProperty(property).property);
}

// SVG text when `file` is empty, else the picture written there (its format
// by the extension) and None; `dpi` as --dpi ("" for the default).
py::object Write(const Drawing& drawing, const std::string& size, const std::string& file, const std::string& dpi) {
  const PictureSize s = ParsePictureSize(size, dpi);
  if (file.empty()) return py::str(RenderPicture(drawing, PictureFormat::kSvg, s));
  WriteFileAtomically(file, RenderPicture(drawing, FormatOfPath(file), s));
  return py::none();
}

Vector3 Direction(const std::vector<double>& v) {
  if (v.size() != 3) Fail("a direction has three components");
  return {v[0], v[1], v[2]};
}

}  // namespace

void BindPictures(py::module_& m) {
  m.def("_stereogram", [](const py::object& name, const std::string& panels, const std::vector<std::string>& poles,
                          const std::string& size, const std::string& file, const std::vector<std::string>& subgroup,
                          std::size_t pair, const std::vector<std::string>& forms, const std::optional<std::string>& cell,
                          const std::string& dpi) {
    const GroupArgument group = ReadGroup(name);
    if (pair > 0 && subgroup.empty()) Fail("pair draws the walls of a pair of domain states of the descent to subgroup: give it");
    StereogramRequest request;
    request.subgroup = subgroup;
    request.pair = pair;
    request.poles = poles;
    request.forms = forms;
    if (cell) request.lengths = commands::CellOption(KeywordOptions({{"cell", cell}}));
    const StereogramReport report = AssembleStereogram(group, request);
    if (panels != "both" && panels != "positions" && panels != "elements")
      Fail("panels takes both, positions or elements, not " + Quoted(panels));
    const StereogramPanels p = panels == "positions"  ? StereogramPanels::kPositions
                               : panels == "elements" ? StereogramPanels::kElements
                                                      : StereogramPanels::kBoth;
    return Write(StereogramDrawing(report, p), size, file, dpi);
  });
  m.def("_stereogram_classes", [](bool positions, const std::string& size, const std::string& file,
                                  const std::string& dpi) {
    return Write(commands::ClassesSheet(positions), size, file, dpi);
  });
  m.def("_surface", [](const std::string& type, const Array& tensor, const std::string& property,
                       const std::vector<std::vector<double>>& sections, double step, const std::string& size,
                       const std::string& file, const std::vector<std::string>& section,
                       const std::optional<std::string>& group, const std::optional<std::string>& cell,
                       const std::optional<std::string>& notation, const std::string& dpi) {
    // section, group, cell and notation as --section, --group, --cell and
    // --notation: planes (hkl) in the crystal's axes, the tensor read in the
    // group's form and the notation.
    commands::Args args = KeywordOptions({{"group", group}, {"cell", cell}, {"notation", notation}});
    for (const std::string& hkl : section) args.given.emplace_back("section", hkl);
    const commands::FrameOptions frame = commands::ReadFrameOptions(args);
    const auto planes = commands::SectionPlanes(args, frame.lattice);
    const DirectionalProperty f = Property(type, tensor, property, frame, args);
    std::vector<SectionSamples> cuts;
    for (const std::vector<double>& normal : sections) {
      cuts.push_back(SampleSection(f, Direction(normal), std::min(step, 1.0)));
      std::ostringstream label;
      label << "normal [" << normal[0] << " " << normal[1] << " " << normal[2] << "]";
      cuts.back().label = label.str();
    }
    for (const auto& [normal, label] : planes) {
      cuts.push_back(SampleSection(f, normal, std::min(step, 1.0)));
      cuts.back().label = label;
    }
    return Write(SurfaceDrawing(f, SampleSurface(f, step), cuts), size, file, dpi);
  });
  m.def("_surface_values", [](const std::string& type, const Array& tensor, const std::string& property, double step) {
    const SurfaceSamples s = SampleSurface(Property(type, tensor, property), step);
    Array theta(py::ssize_t(s.rows)), phi(py::ssize_t(s.columns)), values({s.rows, s.columns});
    for (std::size_t r = 0; r < s.rows; ++r) theta.mutable_at(py::ssize_t(r)) = double(r) * s.step;
    for (std::size_t c = 0; c < s.columns; ++c) phi.mutable_at(py::ssize_t(c)) = double(c) * s.step;
    for (std::size_t r = 0; r < s.rows; ++r)
      for (std::size_t c = 0; c < s.columns; ++c) values.mutable_at(py::ssize_t(r), py::ssize_t(c)) = s.At(r, c);
    return py::make_tuple(theta, phi, values);
  });
  m.def("_section_values", [](const std::string& type, const Array& tensor, const std::string& property,
                              const std::vector<double>& normal, double step) {
    const SectionSamples s = SampleSection(Property(type, tensor, property), Direction(normal), step);
    Array angle(py::ssize_t(s.values.size())), values(py::ssize_t(s.values.size()));
    for (std::size_t i = 0; i < s.values.size(); ++i) {
      angle.mutable_at(py::ssize_t(i)) = double(i) * s.step;
      values.mutable_at(py::ssize_t(i)) = s.values[i];
    }
    return py::make_tuple(angle, values, py::make_tuple(s.u[0], s.u[1], s.u[2]), py::make_tuple(s.v[0], s.v[1], s.v[2]));
  });
}

}  // namespace ombrivax::python
