// Tensor forms: the exact form of a type under a group, its components as
// exact values, and the tensors it allows as NumPy arrays.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <map>
#include <memory>

#include "python/bindings.hpp"
#include "core/error.hpp"
#include "tensors/symmetrize.hpp"
#include "tensors/tensor.hpp"
#include "json/tensor_json.hpp"
#include "magnetic/tensorreport.hpp"

namespace ombrivax::python {

namespace {

// A solved form, and what a call to full() needs in doubles, worked out at
// the first such call: each component's named entry as coefficients of the
// free ones.
struct Form {
  TensorForm form;
  GroupArgument group;
  std::string type_word, notation_word;  // as given: what a pickle keeps
  struct Numeric {
    std::vector<std::vector<std::pair<std::size_t, double>>> entries;  // per component
    std::vector<double> inverse_factor;                                // per component
  };
  mutable std::shared_ptr<const Numeric> numeric;

  const Numeric& Numbers() const {
    if (!numeric) {
      auto n = std::make_shared<Numeric>();
      for (std::size_t c = 0; c < form.components.size(); ++c) {
        std::vector<std::pair<std::size_t, double>> terms;
        for (const TensorTerm& t : form.values[c]) terms.emplace_back(t.free, t.coefficient.to_double());
        n->entries.push_back(std::move(terms));
        n->inverse_factor.push_back(1.0 / form.components[c].factor.to_double());
      }
      numeric = std::move(n);
    }
    return *numeric;
  }
};

Form MakeForm(const std::string& type_name, const py::object& group_name, const std::string& notation) {
  const TensorNotation n = ParseTensorNotation(notation);
  const TensorType type = GetTensorType(type_name);
  Form f;
  f.type_word = type_name;
  f.notation_word = notation;
  f.group = ReadGroup(group_name);
  {
    py::gil_scoped_release release;
    f.form = SolveTensorForm(type, f.group, n);
  }
  return f;
}

std::string FreeNames(const Form& f) {
  std::string names;
  for (std::size_t c : f.form.free) names += (names.empty() ? "" : ", ") + f.form.components[c].name;
  return names.empty() ? "none" : names;
}

// The free values in the order of the form's free components, from a dict
// by name or a sequence in that order.
std::vector<double> FreeValues(const Form& f, const py::object& values) {
  const std::size_t n = f.form.free.size();
  if (!py::isinstance<py::dict>(values) || (n == 0 && py::len(values) == 0)) {
    if (py::isinstance<py::str>(values) || py::isinstance<py::bytes>(values) || !py::isinstance<py::sequence>(values))
      throw py::type_error("values takes a dict {name: number} or a sequence of " + std::to_string(n) +
                           " numbers in the order of the free components (" + FreeNames(f) + ")");
    std::vector<double> list;
    for (const py::handle item : values) list.push_back(NumberArgument(item, "a value in values="));
    if (list.size() != n)
      Fail("the form has " + std::to_string(n) + " free components (" + FreeNames(f) + "), not " +
           std::to_string(list.size()) + " values");
    return list;
  }
  // By name as symmetrize reads a file: in any case, dependent names too.
  std::vector<std::pair<std::string, double>> entries;
  for (const auto& [key, value] : values.cast<py::dict>()) {
    if (!py::isinstance<py::str>(key))
      throw py::type_error("values takes the components by name (str), such as " + FreeNames(f));
    const std::string name = key.cast<std::string>();
    entries.emplace_back(name, NumberArgument(value, "the value of " + name + " in values="));
  }
  return FreeFromEntries(f.form, entries);
}

double Entry(const Form::Numeric& n, std::size_t component, const std::vector<double>& free) {
  double e = 0;
  for (const auto& [k, coefficient] : n.entries[component]) e += coefficient * free[k];
  return e;
}

std::vector<py::ssize_t> FullShape(int rank) { return std::vector<py::ssize_t>(std::size_t(rank), 3); }

py::array_t<double> Full(const Form& f, const std::vector<double>& free) {
  py::array_t<double> a(FullShape(f.form.type.rank));
  double* out = a.mutable_data();
  const Form::Numeric& n = f.Numbers();
  for (std::size_t i = 0; i < f.form.places.size(); ++i) {
    const TensorPlace& p = f.form.places[i];
    out[i] = p.sign == 0 ? 0.0 : p.sign * Entry(n, p.component, free) * n.inverse_factor[p.component];
  }
  return a;
}

py::array_t<double> Matrix(const Form& f, const py::object& values) {
  const auto grid = TensorMatrix(f.form);
  if (grid.empty())
    Fail("the " + f.form.type.name + " tensor has no matrix notation: full() gives its components");
  const std::vector<double> free = FreeValues(f, values);
  py::array_t<double> a({grid.size(), grid[0].size()});
  auto r = a.mutable_unchecked<2>();
  for (std::size_t i = 0; i < grid.size(); ++i)
    for (std::size_t j = 0; j < grid[i].size(); ++j) {
      const TensorPlace& p = grid[i][j];
      r(i, j) = p.sign == 0 ? 0.0 : p.sign * Entry(f.Numbers(), p.component, free);
    }
  return a;
}

py::array_t<double> Basis(const Form& f) {
  const std::size_t n = f.form.free.size();
  std::vector<py::ssize_t> shape = FullShape(f.form.type.rank);
  shape.insert(shape.begin(), py::ssize_t(n));
  py::array_t<double> a(shape);
  double* out = a.mutable_data();
  const std::size_t size = f.form.places.size();
  for (std::size_t k = 0; k < n; ++k) {
    std::vector<double> free(n, 0.0);
    free[k] = 1.0;
    const py::array_t<double> one = Full(f, free);
    std::copy(one.data(), one.data() + size, out + k * size);
  }
  return a;
}

py::object ExactNumber(const Quadratic& q) {
  static const py::object fraction = py::module_::import("fractions").attr("Fraction");
  if (q.is_rational()) return fraction(q.rational_part().to_string());
  static const py::object sqrt3 = py::module_::import("ombrivax").attr("Sqrt3Number");
  return sqrt3(fraction(q.rational_part().to_string()), fraction(q.sqrt3_part().to_string()));
}

// Every component by name: {free name: coefficient} of its named entry.
py::dict Exact(const Form& f) {
  py::dict out;
  for (std::size_t c = 0; c < f.form.components.size(); ++c) {
    py::dict terms;
    for (const TensorTerm& t : f.form.values[c])
      terms[py::str(f.form.components[f.form.free[t.free]].name)] = ExactNumber(t.coefficient);
    out[py::str(f.form.components[c].name)] = terms;
  }
  return out;
}

}  // namespace

void BindTensors(py::module_& m) {
  py::class_<Form>(m, "TensorForm",
                   "The form of a property tensor under a group (Neumann's principle), solved exactly.")
      .def_property_readonly("type", [](const Form& f) { return f.form.type.name; }, "The type's name.")
      .def_property_readonly("symbol", [](const Form& f) { return f.form.type.symbol; }, "The component letter.")
      .def_property_readonly("jahn", [](const Form& f) { return f.form.type.jahn; }, "The Jahn symbol.")
      .def_property_readonly(
          "definition",
          [](const Form& f) { return f.form.type.preset ? std::string(f.form.type.preset->definition) : std::string(); },
          "The equation that defines a preset (its signs and the order of its indices); '' for other types.")
      .def_property_readonly("rank", [](const Form& f) { return f.form.type.rank; })
      .def_property_readonly("axial", [](const Form& f) { return f.form.type.axial; },
                             "Axial: it picks up the determinant of each operation.")
      .def_property_readonly("time_odd", [](const Form& f) { return f.form.type.time_odd; },
                             "Time-odd: it changes sign under an operation with time reversal.")
      .def_property_readonly("count", [](const Form& f) { return f.form.free.size(); },
                             "The number of independent components.")
      .def_property_readonly(
          "free",
          [](const Form& f) {
            std::vector<std::string> names;
            for (std::size_t c : f.form.free) names.push_back(f.form.components[c].name);
            return names;
          },
          "The names of the free components, in the order full() and basis() take them.")
      .def_property_readonly(
          "components",
          [](const Form& f) {
            std::vector<std::string> names;
            for (const TensorComponent& c : f.form.components) names.push_back(c.name);
            return names;
          },
          "The names of every component up to the type's index symmetry.")
      .def_property_readonly("notation", [](const Form& f) { return f.form.table_factors ? "tables" : "components"; })
      .def_property_readonly("group", [](const Form& f) { return f.group; })
      .def_property_readonly("exact", &Exact,
                             "Every component by name as {free component: coefficient}, exact: fractions.Fraction,\n"
                             "or ombrivax.Sqrt3Number where sqrt(3) appears. A component that is 0 maps to {}.")
      .def(
          "full", [](const Form& f, const py::object& values) { return Full(f, FreeValues(f, values)); },
          py::arg("values"),
          "The Cartesian components T[i, j, ...] (shape (3,) * rank) for the free values: a dict by name\n"
          "({'d11': 2.3, 'd14': 0.7}) or a sequence in the order of `free`. Entries in the tables' notation\n"
          "are divided by their factors (d14 = 2 d_123).")
      .def("matrix", &Matrix, py::arg("values"),
           "The matrix in the tables' notation (3 x 3, 3 x 6, 6 x 3, 6 x 6, or 1 x 3 for a vector) for the\n"
           "free values.")
      .def("basis", &Basis,
           "The tensor of each free component set to 1 and the others 0: shape (count,) + (3,) * rank.")
      .def("to_dict", [](const Form& f) { return ToPython(ToJson(f.form, f.group)); },
           "The form as `ombrivax-cli tensor TYPE GROUP --json` prints it.")
      .def("__copy__", [](const Form& f) { return f; })
      .def("__deepcopy__", [](const Form& f, const py::object&) { return f; })
      .def(py::pickle(
          [](const Form& f) { return py::make_tuple(f.type_word, PickledGroup(f.group), f.notation_word); },
          [](const py::tuple& s) { return MakeForm(s[0].cast<std::string>(), s[1], s[2].cast<std::string>()); }))
      .def("__repr__", [](const Form& f) {
        return "<ombrivax.TensorForm " + f.form.type.name + ": " + std::to_string(f.form.free.size()) + " free>";
      });
  m.def(
      "tensor_types",
      []() {
        std::vector<std::string> names;
        for (const auto& p : TensorPresetList) names.push_back(p.name);
        return names;
      },
      "The names of the preset property tensors (ombrivax-cli tensor --list).");
  m.def("_tensor_in_axes", [](const std::string& type, const py::object& group, const std::string& notation,
                              const std::string& axes) {
    const Form f = MakeForm(type, group, notation);
    Json json;
    {
      py::gil_scoped_release release;
      json = commands::TensorInAxesJson(f.form, f.group, axes);
    }
    return ToPython(json);
  });
  m.def("tensor", &MakeForm, py::arg("type"), py::arg("group"), py::arg("notation") = "tables",
        "The form of a property tensor under a group. TYPE is a preset ('piezoelectric'), a Jahn symbol\n"
        "('V[V2]') or a general form ('rank=3,axial'); GROUP any name ombrivax.group() takes. notation:\n"
        "'tables' (the standard tables' matrix notation and factors) or 'components'.");
}

}  // namespace ombrivax::python
