#include "python/bindings.hpp"

namespace ombrivax::python {

namespace {

// A string of the JSON as Python's text, bytes that are no UTF-8 (a label
// read from a file) replaced by U+FFFD as the command line shows them.
py::str Text(const std::string& s) {
  return py::reinterpret_steal<py::str>(PyUnicode_DecodeUTF8(s.data(), Py_ssize_t(s.size()), "replace"));
}

// A large report takes a while to convert, with the lock held: Python's
// signal handlers run every 4096 values, so that Ctrl-C stops it.
void CheckSignals() {
  static thread_local unsigned values = 0;
  if (++values % 4096 == 0 && PyErr_CheckSignals() != 0) throw py::error_already_set();
}

}  // namespace

py::object ToPython(const Json& value) {
  CheckSignals();
  switch (value.type()) {
    case Json::value_t::null:
      return py::none();
    case Json::value_t::boolean:
      return py::bool_(value.get<bool>());
    case Json::value_t::number_integer:
      return py::int_(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return py::int_(value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return py::float_(value.get<double>());
    case Json::value_t::string:
      return Text(value.get_ref<const std::string&>());
    case Json::value_t::array: {
      py::list list(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) list[i] = ToPython(value[i]);
      return list;
    }
    case Json::value_t::object: {
      py::dict dict;
      for (const auto& [key, item] : value.items()) dict[Text(key)] = ToPython(item);
      return dict;
    }
    case Json::value_t::binary:
    case Json::value_t::discarded:
      break;
  }
  return py::none();
}

}  // namespace ombrivax::python
