// What the parts of the Python module share.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/command.hpp"
#include "numerical/frame.hpp"
#include "magnetic/groupargument.hpp"
#include "tensors/tensor.hpp"
#include "json/json.hpp"

namespace ombrivax::python {

namespace py = pybind11;

// The JSON value as Python objects: dicts (in the JSON's order), lists, str,
// int, float, bool and None, as json.loads gives them.
py::object ToPython(const Json& value);

// A group from a name, a number or a list of words (generator keys); a
// TypeError naming `key` for anything else.
GroupArgument ReadGroup(const py::object& name, const char* key = "group");

// A group as a pickle keeps it, and the group of that state.
py::object PickledGroup(const GroupArgument& g);

// A path given as str, bytes or os.PathLike, as the system's bytes (a str
// encoded as os.fsencode does); Error for a NUL character in it.
std::string PathArgument(const py::object& path, const char* key);

// A number (int, float or anything with __float__), finite: a TypeError
// naming `what` for another type, Error for one beyond a double or not finite.
double NumberArgument(const py::handle& value, const std::string& what);

// The command line's options of the keywords given, by key as the commands'
// table names them: each with its value as a word, None left out.
commands::Args KeywordOptions(const std::vector<std::pair<std::string, std::optional<std::string>>>& keywords);

// Directions given as the command line's --direction words ("1,1,0",
// "[1-10]", four indices in hexagonal axes) in the lattice's axes: unit
// vectors in its Cartesian frame.
std::vector<Vector3> CrystalDirections(const std::vector<std::string>& words, const Lattice& lattice);

using MeasuredArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

// An array of finite numbers from anything NumPy reads as one (not a single
// number): a TypeError naming `key`, or Error for NaN or inf in it.
MeasuredArray ArrayArgument(const py::object& value, const char* key);

// A measured tensor as every index tuple's value, as the command line reads
// FILE: the full tensor (shape (3,) * rank) or the form's matrix in its
// notation (its shape: 3 x 6 for d, 6 x 3 for r, 6 x 6 for c); Error naming
// the shapes for any other.
std::vector<double> Measured(const TensorForm& form, const MeasuredArray& a);

// The full tensor of the type: its array of shape (3,) * rank, or the
// type's matrix in its table's notation (6 x 6 for c and s, 3 x 6 for d, 6 x 3
// for r, 6 x 6 for p); Error naming the shapes for any other.
std::vector<double> FullTensor(const TensorType& type, const MeasuredArray& a);

void BindCommands(py::module_& m);
void BindLookup(py::module_& m);
void BindGroups(py::module_& m);
void BindTensors(py::module_& m);
void BindReports(py::module_& m);
void BindScreening(py::module_& m);
void BindPictures(py::module_& m);

}  // namespace ombrivax::python
