// What the parts of the Python module share.
#pragma once

#include <pybind11/pybind11.h>

#include "groupargument.hpp"
#include "json.hpp"

namespace ombrivax::python {

namespace py = pybind11;

// The JSON value as Python objects: dicts (in the JSON's order), lists, str,
// int, float, bool and None, as json.loads gives them.
py::object ToPython(const Json& value);

// A group from a name, a number or a list of words (generator keys).
GroupArgument ReadGroup(const py::object& name);

void BindLookup(py::module_& m);
void BindGroups(py::module_& m);
void BindTensors(py::module_& m);
void BindReports(py::module_& m);
void BindPictures(py::module_& m);

}  // namespace ombrivax::python
