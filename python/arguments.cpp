// The arguments of the module's functions read from Python objects: each
// wrong type a TypeError naming its keyword and what it takes, each wrong
// value an ombrivax.Error; arrays checked against the tensor's shapes.
#include <pybind11/numpy.h>

#include <algorithm>
#include <cmath>

#include "python/bindings.hpp"
#include "core/error.hpp"
#include "numerical/elastic.hpp"
#include "numerical/rotate.hpp"
#include "tensors/symmetrize.hpp"

namespace ombrivax::python {

namespace {

std::string TypeName(const py::handle& value) { return py::str(py::type::handle_of(value).attr("__name__")); }

std::string ShapeText(const std::vector<py::ssize_t>& shape) {
  std::string text = "(";
  for (std::size_t i = 0; i < shape.size(); ++i) text.append(i ? ", " : "").append(std::to_string(shape[i]));
  return text.append(shape.size() == 1 ? ",)" : ")");
}

bool HasShape(const MeasuredArray& a, const std::vector<py::ssize_t>& shape) {
  return std::size_t(a.ndim()) == shape.size() && std::equal(shape.begin(), shape.end(), a.shape());
}

// The shapes a tensor of the form may come in: its full array, and its
// matrix in the notation when the form has one that a measurement can fill.
std::vector<std::vector<py::ssize_t>> TensorShapes(const TensorForm& form) {
  std::vector<std::vector<py::ssize_t>> shapes{std::vector<py::ssize_t>(std::size_t(form.type.rank), 3)};
  const auto grid = TensorMatrix(form);
  if (grid.empty()) return shapes;
  const std::vector<py::ssize_t> matrix{py::ssize_t(grid.size()), py::ssize_t(grid[0].size())};
  if (matrix != shapes[0]) shapes.push_back(matrix);
  return shapes;
}

[[noreturn]] void FailShape(const std::string& type, const MeasuredArray& a,
                            const std::vector<std::vector<py::ssize_t>>& shapes) {
  std::string taken;
  for (std::size_t i = 0; i < shapes.size(); ++i)
    taken.append(i == 0 ? "" : i + 1 == shapes.size() ? " or " : ", ").append(ShapeText(shapes[i]));
  Fail("the " + type + " tensor is an array of shape " + taken + ", not " +
       ShapeText(std::vector<py::ssize_t>(a.shape(), a.shape() + a.ndim())));
}

}  // namespace

std::string PathArgument(const py::object& path, const char* key) {
  py::object bytes;
  try {
    bytes = py::module_::import("os").attr("fsencode")(path);
  } catch (py::error_already_set& e) {
    if (!e.matches(PyExc_TypeError)) throw;
    throw py::type_error(std::string(key) + "= takes a path (str, bytes or os.PathLike), not " + TypeName(path));
  }
  std::string name = bytes.cast<std::string>();
  if (name.find('\0') != std::string::npos)
    Fail("the file name " + QuotedPath(name.substr(0, name.find('\0'))) + "... holds a NUL character, which no file name has");
  return name;
}

double NumberArgument(const py::handle& value, const std::string& what) {
  if (py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value) || !PyNumber_Check(value.ptr()))
    throw py::type_error(what + " takes a number, not " + TypeName(value));
  const double x = PyFloat_AsDouble(value.ptr());
  if (x == -1.0 && PyErr_Occurred()) {
    const bool overflow = PyErr_ExceptionMatches(PyExc_OverflowError);
    PyErr_Clear();
    if (overflow) Fail(what + " is too large for a floating-point number");
    throw py::type_error(what + " takes a number, not " + TypeName(value));
  }
  if (!std::isfinite(x)) Fail(what + " is not finite (" + std::string(std::isnan(x) ? "nan" : "inf") + ")");
  return x;
}

MeasuredArray ArrayArgument(const py::object& value, const char* key) {
  if (value.is_none() || py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value))
    throw py::type_error(std::string(key) + "= takes an array of numbers, not " + TypeName(value));
  MeasuredArray a;
  try {
    a = py::module_::import("numpy").attr("asarray")(value, py::arg("dtype") = "float64");
  } catch (py::error_already_set& e) {
    if (!e.matches(PyExc_ValueError) && !e.matches(PyExc_TypeError) && !e.matches(PyExc_OverflowError)) throw;
    throw py::type_error(std::string(key) + "= takes an array of numbers: " + py::str(e.value()).cast<std::string>());
  }
  if (a.ndim() == 0) throw py::type_error(std::string(key) + "= takes an array of numbers, not one number");
  for (py::ssize_t i = 0; i < a.size(); ++i)
    if (!std::isfinite(a.data()[i])) Fail(ParameterMention(key) + " has an entry that is not finite");
  return a;
}

std::vector<double> Measured(const TensorForm& form, const MeasuredArray& a) {
  const auto shapes = TensorShapes(form);
  if (!std::any_of(shapes.begin(), shapes.end(), [&](const auto& s) { return HasShape(a, s); }))
    FailShape(form.type.name, a, shapes);
  const std::vector<double> numbers(a.data(), a.data() + a.size());
  if (HasShape(a, shapes[0])) return numbers;
  return MeasuredFromNumbers(form, numbers);
}

std::vector<double> FullTensor(const TensorType& type, const MeasuredArray& a) {
  // As the command line reads a FILE without a group: the full array, or the
  // type's own matrix in its table's notation (a photoelastic p_IJ is no
  // stiffness, whose matrix is symmetric).
  TensorForm form = SolveTensorForm(type, std::vector<CartesianOperation>{});
  ApplyTableFactors(form);
  return Measured(form, a);
}

}  // namespace ombrivax::python
