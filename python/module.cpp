// The module _ombrivax, which the package ombrivax (ombrivax/__init__.py)
// re-exports.
#include "python/bindings.hpp"

#include "commands/command.hpp"
#include "core/error.hpp"

PYBIND11_MODULE(_ombrivax, m) {
  namespace py = pybind11;
  m.doc() = "Point-group symmetry for crystallography: exact tensor forms under point and magnetic groups, "
            "representations, phase transitions and domains, crystals from structure files, numeric tensors and "
            "pictures.";
  m.attr("__version__") = OMBRIVAX_VERSION;
  // Every refusal of the library, with the message the command-line tool
  // prints (a full stop added as there), parameters named as keywords.
  static py::exception<ombrivax::Error> error(m, "Error", PyExc_ValueError);
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const ombrivax::Error& e) {
      const std::string message = ombrivax::WordParameters(e.what(), ombrivax::commands::KeywordWording);
      PyErr_SetString(error.ptr(), ombrivax::ErrorBoxText(message).c_str());
    } catch (const ombrivax::commands::UsageError& e) {
      // A keyword's value the command line would refuse as a mistake in its options.
      const std::string message = ombrivax::WordParameters(e.what(), ombrivax::commands::KeywordWording);
      PyErr_SetString(error.ptr(), ombrivax::ErrorBoxText(message).c_str());
    }
  });
  ombrivax::python::BindCommands(m);
  ombrivax::python::BindLookup(m);
  ombrivax::python::BindGroups(m);
  ombrivax::python::BindTensors(m);
  ombrivax::python::BindReports(m);
#ifdef OMBRIVAX_PICTURES
  ombrivax::python::BindPictures(m);
#endif
}
