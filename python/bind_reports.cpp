// The reports of representations, subgroups, descents, measurements, numeric
// tensors and crystals, each as the JSON value the command-line tool prints:
// ombrivax/__init__.py wraps them as Report objects.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>

#include "python/bindings.hpp"
#include "representations/charactersreport.hpp"
#include "representations/decompositionreport.hpp"
#include "json/wyckoff_json.hpp"
#include "groups/wyckoff.hpp"
#include "json/descent_json.hpp"
#include "transitions/descentreport.hpp"
#include "magnetic/allowsreport.hpp"
#include "numerical/elastic.hpp"
#include "commands/elastic_scalars_text.hpp"
#include "core/error.hpp"
#include "transitions/ferroic.hpp"
#include "numerical/frame.hpp"
#include "numerical/longitudinal.hpp"
#include "commands/numeric_text.hpp"
#include "commands/tensor_symmetry_text.hpp"
#include "json/numeric_json.hpp"
#include "representations/productreport.hpp"
#include "json/representation_json.hpp"
#include "numerical/rotate.hpp"
#include "numerical/wallstrain.hpp"
#include "transitions/species.hpp"
#include "json/species_json.hpp"
#include "json/subgroups_json.hpp"
#include "transitions/subgroupsreport.hpp"
#include "tensors/symmetrize.hpp"
#include "tensors/units.hpp"
#include "json/tensor_json.hpp"
#include "magnetic/tensorreport.hpp"
#if OMBRIVAX_HAVE_STRUCTURES
#include "structures/crystal.hpp"
#include "commands/crystal_command.hpp"
#endif

namespace ombrivax::python {

namespace {

using Array = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Runs `make` without the interpreter's lock and gives its JSON as Python
// objects.
template <typename Make>
py::object Released(Make&& make) {
  Json json;
  {
    py::gil_scoped_release release;
    json = make();
  }
  return ToPython(json);
}

py::object Characters(const py::object& name, bool matrices) {
  const GroupArgument group = ReadGroup(name);
  return Released([&] {
    if (!HasCoRepresentations(group)) return ToJson(MakeCharacterTableReport(group, matrices));
    if (matrices) Fail("--matrices takes an ordinary point group: co-representations come without matrices here");
    return ToJson(MakeCoRepresentationReport(group));
  });
}

py::object Species(const py::object& g_name, const std::vector<std::string>& f, const std::vector<std::string>& tensors,
                   bool pairs, bool first, const std::optional<std::string>& strain) {
  const GroupArgument g = ReadGroup(g_name, "g");
  std::vector<TensorType> types;
  for (const std::string& t : tensors) types.push_back(GetDescentTensorType(t));
  std::vector<StrainValue> values;
  if (strain) {
    if (!pairs)
      Fail(ParameterMention("strain") + " gives the values at which the walls of the domain pairs are written out: give " +
           ParameterMention("pairs") + " too");
    values = ParseStrainValues(*strain);
  }
  return Released([&] {
    DescentReport r = MakeDescentReport(g, f, std::move(types), first ? SubgroupChoice::kFirst : SubgroupChoice::kAsk, pairs);
    if (!values.empty() && r.pairs) ApplyStrainValues(*r.pairs, values);
    return ToJson(r);
  });
}

py::object Subgroups(const py::object& name) {
  const GroupArgument g = ReadGroup(name);
  return Released([&] { return g.magnetic ? ToJson(MakeMagneticSubgroupsReport(g)) : ToJson(MakeSubgroupsReport(g)); });
}

std::vector<double> Flat(const Array& a) { return std::vector<double>(a.data(), a.data() + a.size()); }

py::object SymmetrizeArray(const std::string& type_name, const py::object& group_name, const py::object& measured,
                           const std::string& notation) {
  const TensorType type = GetTensorType(type_name);
  const GroupArgument group = ReadGroup(group_name);
  const TensorNotation n = ParseTensorNotation(notation);
  const Array array = ArrayArgument(measured, "measured");
  TensorForm form;
  Symmetrized s;
  {
    py::gil_scoped_release release;
    form = SolveTensorForm(type, group, n);
  }
  const std::vector<double> numbers = Measured(form, array);
  {
    py::gil_scoped_release release;
    s = Symmetrize(form, numbers);
  }
  py::dict out;
  std::optional<TensorSymmetry> own;
  {
    py::gil_scoped_release release;
    own = commands::OwnSymmetry(type, numbers);
  }
  out["report"] = ToPython(SymmetrizedJson(form, s, own));
  std::vector<double> full(form.places.size());
  for (std::size_t i = 0; i < form.places.size(); ++i) {
    const TensorPlace& p = form.places[i];
    full[i] = p.sign == 0 ? 0.0 : p.sign * s.entries[p.component] / form.components[p.component].factor.to_double();
  }
  Array nearest(std::vector<py::ssize_t>(std::size_t(type.rank), 3));
  std::copy(full.begin(), full.end(), nearest.mutable_data());
  out["nearest"] = nearest;
  return out;
}

RealMatrix3 Rotation(const Array& r) {
  if (r.ndim() != 2 || r.shape(0) != 3 || r.shape(1) != 3) Fail("a rotation is a 3 x 3 matrix");
  RealMatrix3 m{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) m[i][j] = r.at(i, j);
  return GetRotation(m);
}

Matrix6 Six(const Array& a) {
  if (a.ndim() != 2 || a.shape(0) != 6 || a.shape(1) != 6) Fail("give the 6 x 6 matrix");
  Matrix6 m{};
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j) m[i][j] = a.at(i, j);
  return m;
}

Array FromSix(const Matrix6& m) {
  Array a({6, 6});
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j) a.mutable_at(i, j) = m[i][j];
  return a;
}

// Without the other keywords the rotation is the matrix ROTATION; with them
// the keywords are read as the command line's options (axis with angle,
// euler, axes in the axes of group and cell, inverse), rotation then its
// nine numbers.
Array Rotate(const py::object& tensor_value, const py::object& rotation_value, bool axial, const std::string& matrix,
             const std::optional<std::string>& axis, const std::optional<std::string>& angle,
             const std::optional<std::string>& euler, const std::optional<std::string>& axes,
             const std::optional<std::string>& group, const std::optional<std::string>& cell, bool inverse) {
  const Array tensor = ArrayArgument(tensor_value, "tensor");
  std::optional<Array> rotation;
  if (!rotation_value.is_none()) rotation = ArrayArgument(rotation_value, "rotation");
  const bool options = axis || angle || euler || axes || group || cell || inverse;
  if (rotation && (rotation->ndim() != 2 || rotation->shape(0) != 3 || rotation->shape(1) != 3))
    Fail("a rotation is a 3 x 3 matrix");
  RealMatrix3 r{};
  if (rotation && !options) {
    r = Rotation(*rotation);
  } else {
    std::optional<std::string> numbers;
    if (rotation) {
      numbers.emplace();
      for (std::size_t i = 0; i < 9; ++i) numbers->append(i ? "," : "").append(Json(rotation->at(i / 3, i % 3)).dump());
    }
    const commands::Args args = KeywordOptions({{"rotation", numbers}, {"axis", axis}, {"angle", angle}, {"euler", euler},
                                                {"axes", axes}, {"group", group}, {"cell", cell},
                                                {"inverse", inverse ? std::optional<std::string>("") : std::nullopt}});
    r = commands::ReadRotationOption(args, commands::ReadFrameOptions(args)).matrix;
  }
  if (matrix == "stiffness") return FromSix(RotateStiffness(Six(tensor), r));
  if (matrix == "compliance") return FromSix(RotateCompliance(Six(tensor), r));
  if (!matrix.empty()) Fail("matrix takes stiffness or compliance, not '" + matrix + "'");
  if (std::any_of(tensor.shape(), tensor.shape() + tensor.ndim(), [](py::ssize_t n) { return n != 3; }))
    Fail("give the full tensor, of shape (3,) * rank, or a 6 x 6 matrix with matrix='stiffness' or 'compliance'");
  const std::vector<double> turned = RotateTensor(Flat(tensor), int(tensor.ndim()), axial, r);
  Array out(std::vector<py::ssize_t>(tensor.shape(), tensor.shape() + tensor.ndim()));
  std::copy(turned.begin(), turned.end(), out.mutable_data());
  return out;
}

Vector3 Unit(const std::vector<double>& d) {
  if (d.size() != 3) Fail("a direction has 3 components");
  const Vector3 v{d[0], d[1], d[2]};
  if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
    Fail("a direction has a component that is not finite");
  if (Norm(v) == 0) Fail("the direction (0, 0, 0) is zero");
  return Normalized(v);
}

// group_word, cell and direction as --group, --cell and --direction: the
// directions in the crystal's axes.
py::object Elastic(const py::object& matrix, bool compliance, const py::object& group, const py::object& density,
                   const std::vector<std::vector<double>>& directions, std::optional<double> tolerance,
                   const std::string& units, const std::optional<std::string>& group_word,
                   const std::optional<std::string>& cell, const std::vector<std::string>& direction,
                   const std::optional<std::string>& pressure, const std::optional<std::string>& atoms,
                   const py::object& piezoelectric, const py::object& dielectric) {
  ElasticOptions options;
  // piezoelectric and dielectric as --piezoelectric and --dielectric: e_iL
  // (C/m^2) and eps^S / eps0, each the full array or the type's matrix.
  if (piezoelectric.is_none() != dielectric.is_none())
    Fail(ParameterMention(piezoelectric.is_none() ? "dielectric" : "piezoelectric") + " goes with " +
         ParameterMention(piezoelectric.is_none() ? "piezoelectric" : "dielectric") +
         " (the stiffening needs both e and the permittivity)");
  if (!piezoelectric.is_none()) {
    PiezoelectricMedium medium;
    medium.e = FullTensor(GetTensorType("piezoelectric-stress"), ArrayArgument(piezoelectric, "piezoelectric"));
    const std::vector<double> eps = FullTensor(GetTensorType("permittivity"), ArrayArgument(dielectric, "dielectric"));
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j) medium.permittivity[i][j] = eps[i * 3 + j];
    options.piezoelectric = medium;
  }
  options.compliance = compliance;
  const StressUnit& unit = GetStressUnit(units);
  options.gpa_per_unit = unit.gpa;
  if (!group.is_none()) options.group = ReadGroup(group).group.group;
  // A number in g/cm^3, or a text with its unit as --density takes it.
  if (!density.is_none()) options.density = ReadDensity(py::str(density).cast<std::string>());
  if (tolerance) options.tolerance = *tolerance;
  // pressure and atoms as --pressure and --atoms take them.
  const std::optional<std::string> density_given = density.is_none() ? std::nullopt : std::optional<std::string>("");
  commands::ReadElasticScalarOptions(KeywordOptions({{"pressure", pressure}, {"atoms", atoms}, {"density", density_given}}),
                                     unit.gpa, options);
  for (const auto& d : directions) options.directions.push_back(Unit(d));
  const commands::FrameOptions frame = commands::ReadFrameOptions(KeywordOptions({{"group", group_word}, {"cell", cell}}));
  for (const Vector3& d : CrystalDirections(direction, frame.lattice)) options.directions.push_back(d);
  const Matrix6 m = Six(ArrayArgument(matrix, "matrix"));
  double largest = 0;
  for (std::size_t i = 0; i < 6; ++i) largest = std::max(largest, std::abs(m[i][i]));
  CheckStiffnessMagnitude(largest, unit, compliance);
  return Released([&] {
    Json j = ElasticJson(AnalyzeElastic(m, options), unit.name, compliance);
    AddCrystalReadings(j, frame.lattice);
    return j;
  });
}

// The tensor of `directional` as all 3^rank components, and the directions
// of `direction` (as --direction) in the crystal's Cartesian frame. With
// group, cell or notation (as --group, --cell, --notation) the tensor is read
// in the form of the group and notation, and `direction` is in the crystal's
// axes.
struct DirectionalInput {
  TensorType type;
  std::vector<double> tensor;
  std::vector<Vector3> crystal_directions;
  Lattice lattice;  // the crystal's axes, to read the directions found in
};

DirectionalInput ReadDirectionalInput(const std::string& type_name, const py::object& tensor_value,
                                      const std::optional<std::string>& group, const std::optional<std::string>& cell,
                                      const std::optional<std::string>& notation,
                                      const std::vector<std::string>& direction) {
  const MeasuredArray tensor = ArrayArgument(tensor_value, "tensor");
  DirectionalInput in{GetTensorType(type_name), {}, {}, {}};
  const TensorType& type = in.type;
  const commands::Args args = KeywordOptions({{"group", group}, {"cell", cell}, {"notation", notation}});
  const commands::FrameOptions frame = commands::ReadFrameOptions(args);
  in.crystal_directions = CrystalDirections(direction, frame.lattice);
  in.lattice = frame.lattice;
  if (group || notation) {
    TensorForm form = frame.group ? commands::SolveForGroup(type, *frame.group)
                                  : SolveTensorForm(type, std::vector<CartesianOperation>{});
    commands::ApplyNotationOption(args, form);
    in.tensor = Measured(form, tensor);
  } else {
    in.tensor = FullTensor(type, tensor);
  }
  return in;
}

// The transverse directions m of `across`, in the frame of the directions.
std::vector<Vector3> AcrossDirections(const std::vector<std::string>& across, const std::optional<std::string>& group,
                                      const std::optional<std::string>& cell) {
  const commands::Args args = KeywordOptions({{"group", group}, {"cell", cell}});
  return CrystalDirections(across, commands::ReadFrameOptions(args).lattice);
}

py::object Directional(const std::string& type_name, const py::object& tensor, const std::vector<std::vector<double>>& directions,
                       const std::optional<std::string>& group, const std::optional<std::string>& cell,
                       const std::optional<std::string>& notation, const std::vector<std::string>& direction,
                       const std::vector<std::string>& across) {
  std::vector<Vector3> units;
  for (const auto& d : directions) units.push_back(Unit(d));
  const DirectionalInput in = ReadDirectionalInput(type_name, tensor, group, cell, notation, direction);
  units.insert(units.end(), in.crystal_directions.begin(), in.crystal_directions.end());
  const std::vector<Vector3> transverse = AcrossDirections(across, group, cell);
  return Released([&] {
    Json j = ToJson(AnalyzeDirectional(in.type, in.tensor, units, transverse),
                    group ? std::nullopt : commands::OwnSymmetry(in.type, in.tensor));
    AddCrystalReadings(j, in.lattice);
    return j;
  });
}

// The same with the directions as an n x 3 array: (the report without its
// values, an n x 4 array of each unit direction and its value), the rows of
// `direction` after the array's; computed without the GIL.
py::tuple DirectionalArray(const std::string& type_name, const py::object& tensor, const MeasuredArray& directions,
                           const std::optional<std::string>& group, const std::optional<std::string>& cell,
                           const std::optional<std::string>& notation, const std::vector<std::string>& direction,
                           const std::vector<std::string>& across) {
  const std::vector<Vector3> transverse = AcrossDirections(across, group, cell);
  if (directions.ndim() != 2 || directions.shape(1) != 3)
    Fail("give the directions as an array of n x 3 Cartesian components (this one has " +
         std::to_string(directions.ndim()) + " dimensions" +
         (directions.ndim() == 2 ? ", " + std::to_string(directions.shape(1)) + " columns" : std::string()) + ")");
  const DirectionalInput in = ReadDirectionalInput(type_name, tensor, group, cell, notation, direction);
  const auto n = static_cast<std::size_t>(directions.shape(0));
  Array rows(std::vector<py::ssize_t>{py::ssize_t(n + in.crystal_directions.size()), 4});
  const double* d = directions.data();
  double* out = rows.mutable_data();
  Json json;
  {
    py::gil_scoped_release release;
    std::vector<Vector3> units(n);
    for (std::size_t i = 0; i < n; ++i) {
      units[i] = {d[3 * i], d[3 * i + 1], d[3 * i + 2]};
      if (!std::isfinite(units[i][0]) || !std::isfinite(units[i][1]) || !std::isfinite(units[i][2]))
        Fail("row " + std::to_string(i) + " of the directions has a component that is not a finite number");
    }
    units.insert(units.end(), in.crystal_directions.begin(), in.crystal_directions.end());
    DirectionalReport report = AnalyzeDirectional(in.type, in.tensor, units, transverse);
    for (std::size_t i = 0; i < report.values.size(); ++i) {
      const DirectionalValue& v = report.values[i];
      std::copy(v.direction.begin(), v.direction.end(), out + 4 * i);
      out[4 * i + 3] = v.value;
    }
    report.values.clear();
    json = ToJson(report, group ? std::nullopt : commands::OwnSymmetry(in.type, in.tensor));
    AddCrystalReadings(json, in.lattice);
  }
  return py::make_tuple(ToPython(json), rows);
}

}  // namespace

void BindReports(py::module_& m) {
  m.def("_characters", &Characters, py::arg("group"), py::arg("matrices"));
  m.def("_product", [](const py::object& g, const std::string& a, const std::string& b) {
    const GroupArgument group = ReadGroup(g);
    return Released([&] { return ToJson(MakeProductReport(group, a, b)); });
  });
  m.def("_decompose", [](const std::string& type, const py::object& g, const std::string& notation) {
    const TensorType t = GetTensorType(type);
    const GroupArgument group = ReadGroup(g);
    const TensorNotation n = ParseTensorNotation(notation);
    return Released([&] { return ToJson(MakeDecompositionReport(t, group, n)); });
  });
  m.def("_group_allows", [](const std::string& type, bool settings) {
    const TensorType t = GetTensorType(type);
    return Released([&] { return ToJson(MakeAllowsReport(t, settings)); });
  });
  m.def("_wyckoff", [](const std::string& group, bool adp) {
    const int hall = GetHallNumber(group);
    return Released([&] {
      const WyckoffReport report = MakeWyckoffReport(hall);
      if (report.positions.empty()) Fail("Wyckoff positions need the space-group database (spglib), which is not in this build");
      return ToJson(report, adp);
    });
  });
  m.def("_subgroups", &Subgroups);
  m.def("_species", &Species);
  m.def("_species_list", [](bool pairs) { return Released([&] { return ToJson(MakeSpeciesListReport(pairs)); }); });
  m.def("_symmetrize", &SymmetrizeArray);
  m.def("_elastic", &Elastic);
  m.def("_directional", &Directional);
  m.def("_directional_array", &DirectionalArray);
  m.def("rotate", &Rotate, py::arg("tensor"), py::arg("rotation") = py::none(), py::arg("axial") = false,
        py::arg("matrix") = std::string(), py::kw_only(), py::arg("axis") = py::none(), py::arg("angle") = py::none(),
        py::arg("euler") = py::none(), py::arg("axes") = py::none(), py::arg("group") = py::none(),
        py::arg("cell") = py::none(), py::arg("inverse") = false,
        "The tensor in the frame of new axes: T'_i..l = (det R)^axial R_ip ... R_ls T_p..s, R's rows the new\n"
        "axes in the old frame (checked orthogonal, ombrivax.Error otherwise). TENSOR is the full array of\n"
        "shape (3,) * rank, or with matrix='stiffness' or 'compliance' a 6 x 6 matrix in the tables'\n"
        "notation, turned with the Bond matrices (the compliance's factors 2 and 4 kept). Instead of the\n"
        "matrix, the keywords of ombrivax-cli rotate, their values as its words: axis='1,1,1' with angle='120',\n"
        "euler='phi1,Phi,phi2', axes='z=1,1,1 x=1,-1,0' (in the axes of group=, with cell='a,b,c'); inverse=True\n"
        "takes R^T.");
#if OMBRIVAX_HAVE_STRUCTURES
  m.def("_crystal", [](const py::object& path_value, const std::string& block, double tolerance,
                       const std::vector<std::string>& tensors, const std::optional<std::string>& notation) {
    const std::string path = PathArgument(path_value, "path");
    CrystalOptions options;
    options.block = block;
    options.tolerance = tolerance;
    commands::Args args = KeywordOptions({{"notation", notation}});
    for (const std::string& type : tensors) {
      args.options["tensor"] = type;
      args.given.emplace_back("tensor", type);
    }
    return Released([&] {
      const CrystalReport crystal = ReadCrystal(path, options);
      return commands::CrystalCommandJson(crystal, commands::CrystalTensorOptions(args, crystal));
    });
  });
#endif
}

}  // namespace ombrivax::python
