// The reports of representations, subgroups and descents.
#include "bindings.hpp"

namespace ombrivax::python {

void BindReports(py::module_&) {}

}  // namespace ombrivax::python
