// The module _ombrivax, which the package ombrivax (ombrivax/__init__.py)
// re-exports.
#include "python/bindings.hpp"

#include <thread>

#include "commands/command.hpp"
#include "core/error.hpp"
#include "core/interrupt.hpp"

namespace {

// The message as Python's text: bytes that are no UTF-8 (a file's name, a
// label read from a file) replaced by U+FFFD, as the command line shows them.
void SetError(PyObject* type, const std::string& message) {
  PyObject* text = PyUnicode_DecodeUTF8(message.data(), Py_ssize_t(message.size()), "replace");
  PyErr_SetObject(type, text);
  Py_XDECREF(text);
}

std::thread::id g_main_thread;

// The library's poll: on the main thread, Python's signal handlers run (the
// lock taken for that moment), and an exception one raises, KeyboardInterrupt
// for Ctrl-C, stops the computation.
void PollSignals() {
  if (std::this_thread::get_id() != g_main_thread) return;
  pybind11::gil_scoped_acquire gil;
  if (PyErr_CheckSignals() != 0) throw pybind11::error_already_set();
}

}  // namespace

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
      SetError(error.ptr(), ombrivax::ErrorBoxText(message));
    } catch (const ombrivax::commands::UsageError& e) {
      // A keyword's value the command line would refuse as a mistake in its options.
      const std::string message = ombrivax::WordParameters(e.what(), ombrivax::commands::KeywordWording);
      SetError(error.ptr(), ombrivax::ErrorBoxText(message));
    } catch (const py::cast_error&) {
      // An argument's conversion the functions do not check themselves.
      SetError(PyExc_TypeError, "an argument has a type the function does not take: see its help() for what each takes");
    }
  });
  g_main_thread = std::this_thread::get_id();
  ombrivax::SetInterruptPoll(&PollSignals);
  ombrivax::python::BindCommands(m);
  ombrivax::python::BindLookup(m);
  ombrivax::python::BindGroups(m);
  ombrivax::python::BindTensors(m);
  ombrivax::python::BindReports(m);
  ombrivax::python::BindScreening(m);
#ifdef OMBRIVAX_PICTURES
  ombrivax::python::BindPictures(m);
#endif
}
