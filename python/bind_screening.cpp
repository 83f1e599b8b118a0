// crystals(): many structure files read by worker processes, each record
// given to Python as it ends; summary() of the JSON Lines crystal writes.
#include <pybind11/stl.h>

#include <memory>

#include "commands/crystal_batch.hpp"
#include "commands/summary_command.hpp"
#include "python/bindings.hpp"

namespace ombrivax::python {

namespace {

// The screening and its files (folders given are their *.cif and *.mcif).
struct Screening {
  std::vector<std::string> files;
  std::unique_ptr<commands::CrystalScreening> screening;
};

std::unique_ptr<Screening> StartScreening(const std::vector<py::object>& paths, const std::string& block,
                                          const std::optional<std::string>& tolerance,
                                          const std::optional<std::string>& tensor,
                                          const std::optional<std::string>& notation,
                                          const std::optional<std::string>& processes,
                                          const std::optional<std::string>& timeout,
                                          const std::optional<std::string>& memory) {
  std::vector<std::string> names;
  for (const py::object& p : paths) names.push_back(PathArgument(p, "paths"));
  const commands::Args args = KeywordOptions({{"block", block.empty() ? std::nullopt : std::optional(block)},
                                              {"tolerance", tolerance},
                                              {"tensor", tensor},
                                              {"notation", notation},
                                              {"processes", processes},
                                              {"timeout", timeout},
                                              {"memory", memory}});
  auto s = std::make_unique<Screening>();
  const commands::WorkerLimits limits = commands::ScreeningLimits(args);
  s->files = commands::ScreeningFiles(names, "");
  std::vector<std::size_t> indices(s->files.size());
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
  s->screening = std::make_unique<commands::CrystalScreening>(s->files, std::move(indices), args, limits,
                                                              commands::KeywordWording, false);
  return s;
}

// The next record as (index, failed, record), None after the last.
py::object NextRecord(Screening& s) {
  std::optional<commands::ScreeningRecord> r;
  {
    py::gil_scoped_release release;
    r = s.screening->Next();
  }
  if (!r) return py::none();
  return py::make_tuple(r->index, r->failed, ToPython(r->record));
}

}  // namespace

void BindScreening(py::module_& m) {
  py::class_<Screening>(m, "_CrystalScreening")
      .def(py::init(&StartScreening))
      .def_readonly("files", &Screening::files)
      .def("next", &NextRecord);
  m.def("_summary", [](const py::object& path) {
    const std::string name = PathArgument(path, "path");
    Json json;
    {
      py::gil_scoped_release release;
      json = ToJson(commands::ReadScreeningSummary(name));
    }
    return ToPython(json);
  });
}

}  // namespace ombrivax::python
