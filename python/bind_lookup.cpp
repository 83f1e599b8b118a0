// The lookup: query keys, the data file's matrices, the reference file.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "python/bindings.hpp"
#include "core/catalogue.hpp"
#include "core/codepage.hpp"
#include "core/combination.hpp"
#include "reference/datacheck.hpp"
#include "core/lines.hpp"
#include "core/matrixdata.hpp"
#include "reference/reference.hpp"

namespace ombrivax::python {

namespace {

// The lines a query appends, in groups of four: the key line, then its rows.
class MatchSink : public LineSink {
 public:
  void Append(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

py::list Query(const std::string& key, const std::string& path) {
  MatchSink sink;
  {
    py::gil_scoped_release release;
    QueryMatrixDataFile(key, path, CurrentCodePage(), "", sink);
  }
  py::list matches;
  for (std::size_t i = 0; i + 4 <= sink.lines.size(); i += 4) {
    py::list rows;
    py::object matrix = py::none();
    py::array_t<int> m({3, 3});
    bool integers = true;
    for (std::size_t r = 0; r < 3; ++r) {
      const std::string& row = sink.lines[i + 1 + r];
      rows.append(py::bytes(row));
      if (const auto numbers = ReadMatrixRow(row))
        for (std::size_t c = 0; c < 3; ++c) m.mutable_at(r, c) = (*numbers)[c];
      else
        integers = false;
    }
    if (integers) matrix = m;
    py::dict match;
    match["key"] = py::bytes(sink.lines[i]);
    match["rows"] = rows;
    match["matrix"] = matrix;
    matches.append(match);
  }
  return matches;
}

}  // namespace

void BindLookup(py::module_& m) {
  m.def("key", [](const std::string& direction, const std::string& element) { return MakeQueryKey(direction, element); },
        py::arg("direction"), py::arg("element"),
        "The query key of an axis direction and a symmetry element: key('110', '3+(2)') == '[110]=>3+(2)'.");
  m.def("query", [](const std::string& key, const py::object& path, const py::object& data) {
          return Query(key, data.is_none() ? PathArgument(path, "path") : PathArgument(data, "data"));
        }, py::arg("key"), py::arg("path") = py::str(kMatrixDataFileName), py::arg("data") = py::none(),
        "Every entry of the data file whose key line equals KEY (ASCII letters without case), in file order:\n"
        "a list of dicts {'key': bytes, 'rows': [bytes, bytes, bytes], 'matrix': 3x3 int array, or None when\n"
        "the rows do not read as three integers each}. The file's bytes are kept as they are. DATA (as\n"
        "ombrivax-cli query -d) names the file too.");
  m.def("reference", [](const py::object& file) -> py::object {
          std::optional<std::string> path;
          if (!file.is_none()) path = PathArgument(file, "file");
          std::string bytes;
          {
            py::gil_scoped_release release;
            bytes = BuildReferenceData();
            if (path) SaveCombinationList(bytes, *path);
          }
          if (!path) return py::bytes(bytes);
          return py::none();
        }, py::arg("file") = py::none(),
        "The reference data file computed from the definitions (the shipped b.txt), as bytes; with FILE\n"
        "written there as ombrivax-cli reference -o FILE writes it, and None returned.");
}

}  // namespace ombrivax::python
