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

// A group from a name, a number or a list of words (generator keys).
GroupArgument ReadGroup(const py::object& name);

// The command line's options of the keywords given, by key as the commands'
// table names them: each with its value as a word, None left out.
commands::Args KeywordOptions(const std::vector<std::pair<std::string, std::optional<std::string>>>& keywords);

// Directions given as the command line's --direction words ("1,1,0",
// "[1-10]", four indices in hexagonal axes) in the lattice's axes: unit
// vectors in its Cartesian frame.
std::vector<Vector3> CrystalDirections(const std::vector<std::string>& words, const Lattice& lattice);

// A measured tensor as every index tuple's value, as the command line reads
// FILE: the full tensor (shape (3,) * rank) or the form's matrix in its
// notation.
using MeasuredArray = py::array_t<double, py::array::c_style | py::array::forcecast>;
std::vector<double> Measured(const TensorForm& form, const MeasuredArray& a);

void BindCommands(py::module_& m);
void BindLookup(py::module_& m);
void BindGroups(py::module_& m);
void BindTensors(py::module_& m);
void BindReports(py::module_& m);
void BindPictures(py::module_& m);

}  // namespace ombrivax::python
