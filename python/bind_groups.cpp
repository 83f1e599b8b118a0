// Groups: any name the command-line tool reads, with its operations as
// NumPy arrays.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "python/bindings.hpp"
#include "json/group_json.hpp"
#include "magnetic/groupargument.hpp"
#include "groups/limitgroup.hpp"

namespace ombrivax::python {

namespace {

std::vector<MagneticOperation> Operations(const GroupArgument& g) {
  if (g.name.limit) return {};
  return MagneticOperations(g.group);
}

py::object Symbol(const GroupArgument& g) {
  if (g.name.limit) return py::str(g.name.limit->symbol);
  const std::string& s = g.magnetic ? g.group.symbol : g.group.group.symbol;
  return s.empty() ? py::object(py::none()) : py::str(s);
}

py::object Schoenflies(const GroupArgument& g) {
  if (g.name.limit) return py::str(g.name.limit->schoenflies);
  if (g.magnetic) return py::none();
  const std::string s = SchoenfliesSymbol(g.group.group);
  return s.empty() ? py::object(py::none()) : py::str(s);
}

py::array_t<double> CartesianMatrices(const GroupArgument& g) {
  const auto ops = Operations(g);
  py::array_t<double> a({ops.size(), std::size_t(3), std::size_t(3)});
  auto r = a.mutable_unchecked<3>();
  for (std::size_t k = 0; k < ops.size(); ++k) {
    const QuadraticMatrix3 c = CartesianMatrix(ops[k].matrix, g.group.group.hexagonal);
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j) r(k, i, j) = c[i][j].to_double();
  }
  return a;
}

py::array_t<int> LatticeMatrices(const GroupArgument& g) {
  const auto ops = Operations(g);
  py::array_t<int> a({ops.size(), std::size_t(3), std::size_t(3)});
  auto r = a.mutable_unchecked<3>();
  for (std::size_t k = 0; k < ops.size(); ++k)
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j) r(k, i, j) = ops[k].matrix[i][j];
  return a;
}

py::array_t<bool> TimeReversal(const GroupArgument& g) {
  const auto ops = Operations(g);
  py::array_t<bool> a(ops.size());
  for (std::size_t k = 0; k < ops.size(); ++k) a.mutable_at(k) = ops[k].time_reversal;
  return a;
}

std::vector<std::optional<std::string>> Keys(const GroupArgument& g) {
  std::vector<std::optional<std::string>> keys;
  for (const MagneticOperation& op : Operations(g)) {
    std::optional<std::string> key = CatalogueKey(op.matrix, g.group.group.hexagonal);
    if (key && op.time_reversal) *key += "'";
    keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace

// What a pickle keeps of a group: the name of its space group or its symbol
// when that reads back as the same group (its JSON the same, else its
// operations), else the catalogue keys of its operations. How a name was
// understood ("Schoenflies C4v") is not kept.
py::object PickledGroup(const GroupArgument& g) {
  const py::object symbol = Symbol(g);
  if (g.name.limit) return symbol;
  const Json json = ToJson(g);
  std::vector<py::object> names;
  if (json.contains("space_group") && json["space_group"].is_object() && json["space_group"]["symbol"].is_string())
    names.push_back(py::str(json["space_group"]["symbol"].get<std::string>()));
  if (!symbol.is_none()) names.push_back(symbol);
  for (const py::object& name : names)
    if (ToJson(ReadGroup(name)) == json) return name;
  const auto keys = Keys(g);
  if (!symbol.is_none() && Keys(ReadGroup(symbol)) == keys) return symbol;
  py::list words;
  for (const auto& key : keys) {
    if (!key) throw py::type_error("this group has an operation without a catalogue key, which a pickle cannot keep");
    words.append(*key);
  }
  return words;
}

GroupArgument ReadGroup(const py::object& name, const char* key) {
  std::vector<std::string> words;
  const auto refuse = [&](const py::handle& value) {
    throw py::type_error(std::string(key) + "= takes a group's name (str), its number (int) or a list of generator "
                         "keys (str), not " + py::str(py::type::handle_of(value).attr("__name__")).cast<std::string>());
  };
  if (py::isinstance<py::str>(name) || (py::isinstance<py::int_>(name) && !py::isinstance<py::bool_>(name))) {
    words.push_back(py::str(name).cast<std::string>());
  } else if (py::isinstance<py::list>(name) || py::isinstance<py::tuple>(name)) {
    for (const py::handle item : name) {
      if (!py::isinstance<py::str>(item)) refuse(item);
      words.push_back(item.cast<std::string>());
    }
  } else {
    refuse(name);
  }
  py::gil_scoped_release release;
  return ParseGroupArgument(words);
}

void BindGroups(py::module_& m) {
  py::class_<GroupArgument>(m, "Group",
                            "A point group: ordinary, magnetic (with primes), a limit (Curie) group, or the point\n"
                            "group of a space group. Operations in the order to_dict() lists them.")
      .def_property_readonly("symbol", &Symbol, "The symbol of its setting; None for a group in none of them.")
      .def_property_readonly(
          "order", [](const GroupArgument& g) -> py::object {
            return g.name.limit ? py::object(py::none()) : py::int_(g.group.Order());
          },
          "The number of operations (with time reversal counted); None for a limit group.")
      .def_property_readonly("schoenflies", &Schoenflies, "The Schoenflies symbol (ordinary and limit groups).")
      .def_property_readonly("magnetic", [](const GroupArgument& g) { return g.magnetic; },
                             "Named with primes or 1': its operations carry time reversal.")
      .def_property_readonly("limit", [](const GroupArgument& g) { return g.name.limit != nullptr; },
                             "A limit (Curie) group, with no finite list of operations.")
      .def_property_readonly("hexagonal", [](const GroupArgument& g) { return g.group.group.hexagonal; },
                             "In hexagonal axes (a = (1,0,0), b = (-1/2, sqrt(3)/2, 0)), else cubic axes.")
      .def_property_readonly("understood", [](const GroupArgument& g) { return g.name.understood; },
                             "How the name was read, when it was not a symbol as it stands.")
      .def_property_readonly("keys", &Keys,
                             "A catalogue key of each operation ('[001]=>4+', a prime for time reversal), or None.")
      .def_property_readonly("matrices", &CartesianMatrices,
                             "The active matrices in Cartesian axes, a float array (order, 3, 3).")
      .def_property_readonly("lattice_matrices", &LatticeMatrices,
                             "The active matrices in the lattice basis a, b, c, an int array (order, 3, 3).")
      .def_property_readonly("time_reversal", &TimeReversal, "Whether each operation carries time reversal, (order,).")
      .def("to_dict", [](const GroupArgument& g) { return ToPython(ToJson(g)); },
           "The group as `ombrivax-cli group --json` prints it.")
      .def("__copy__", [](const GroupArgument& g) { return g; })
      .def("__deepcopy__", [](const GroupArgument& g, const py::object&) { return g; })
      .def(py::pickle([](const GroupArgument& g) { return py::make_tuple(PickledGroup(g)); },
                      [](const py::tuple& state) { return ReadGroup(state[0]); }))
      .def("__repr__", [](const GroupArgument& g) {
        const py::object s = Symbol(g);
        return "ombrivax.group(" + py::repr(s.is_none() ? py::str("") : s).cast<std::string>() + ")";
      });
  m.def(
      "point_groups",
      []() {
        std::vector<std::string> symbols;
        for (const auto& g : PointGroupList) symbols.push_back(g.symbol);
        return symbols;
      },
      "The symbols of the 40 settings of the 32 classes that a group name takes as they stand (32, 321 and\n"
      "312 among them), in the order of International Tables.");
  m.def("group", [](const py::object& name) { return ReadGroup(name, "name"); }, py::arg("name"),
        "A group from any name the command-line tool reads: Hermann-Mauguin ('4mm', 'm-3m', old and full\n"
        "symbols), Schoenflies ('C4v'), magnetic ('4/mm\\'m\\''), limit ('infm'), a space group ('P6_3mc', 186),\n"
        "or a list of generator keys. Raises ombrivax.Error for a name it does not know.");
}

}  // namespace ombrivax::python
