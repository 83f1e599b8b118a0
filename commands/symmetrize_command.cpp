// symmetrize: a measured tensor brought to the symmetry of a point group.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "core/error.hpp"
#include "commands/tensor_text.hpp"
#include "commands/group_output.hpp"
#include "tensors/measurement.hpp"
#include "tensors/symmetrize.hpp"
#include "json/json.hpp"
#include "json/numeric_json.hpp"
#include "commands/numeric_text.hpp"
#include "commands/tensor_symmetry_text.hpp"

namespace ombrivax::commands {

namespace {

std::string Number(double x, int digits = 6) { return NumberText(x, digits); }

void WriteEntries(const TensorForm& form, const std::vector<double>& entries) {
  const auto grid = TensorMatrix(form);
  if (grid.empty()) {
    for (std::size_t c = 0; c < form.components.size(); ++c)
      if (entries[c] != 0) WriteLine("  " + form.components[c].name + " = " + Number(entries[c]));
    WriteLine("  every other component is 0");
    return;
  }
  std::vector<std::vector<std::string>> cells;
  for (const auto& row : grid) {
    cells.emplace_back();
    for (const TensorPlace& p : row) cells.back().push_back(p.sign == 0 ? "0" : Number(p.sign * entries[p.component]));
  }
  WriteGrid(cells, form.type.rank == 1 ? std::vector<std::string>{" "} : NumberLabels(grid.size()),
            NumberLabels(grid[0].size()));
}

std::string Percent(double part, double whole) {
  if (whole == 0) return "";
  return " (" + Number(100 * part / whole, 3) + " % of |T|)";
}

}  // namespace

int RunSymmetrize(const Args& args) {
  const TensorType type = TypeBeforeGroup({args.positional.begin(), args.positional.end() - 1});
  const std::vector<std::string> group_words(args.positional.begin() + 1, args.positional.end() - 1);
  const std::string& path = args.positional.back();
  const GroupArgument group = ParseGroupArgument(group_words);
  TensorForm form = SolveForGroup(type, group);
  ApplyNotationOption(args, form);
  std::vector<std::string> named;
  const std::vector<double> measured = ReadMeasurement(form, ReadInputFile(path), InputName(path), &named);
  const Symmetrized s = Symmetrize(form, measured);
  const std::optional<TensorSymmetry> own = OwnSymmetry(type, measured);
  if (args.has("json")) {
    WriteLine(JsonText(SymmetrizedJson(form, s, own)));
    return 0;
  }

  WriteTypeHeading(type);
  WriteGroupHeading(group);
  for (const auto& line : NotationLines(form))
    if (!line.starts_with("free components")) WriteLine(line);
  const std::string tensor = type.symbol + "_" + std::string("ijklmnop").substr(0, std::size_t(type.rank));
  WriteLine("norm: |T|^2 = the sum of " + tensor + "^2 over all " + std::to_string(measured.size()) +
            " index tuples (the full tensor, not its matrix entries)");
  WriteLine("");
  WriteLine("nearest tensor with the symmetry of the group: the group average, the orthogonal projection in that norm");
  WriteEntries(form, s.entries);
  std::string free;
  for (std::size_t f = 0; f < form.free.size(); ++f)
    free += (f ? ", " : "") + form.components[form.free[f]].name + " = " + Number(s.free[f]);
  WriteLine("free parameters: " + std::to_string(form.free.size()) + (free.empty() ? "" : " (" + free + ")"));
  WriteLine("");
  const double off = std::hypot(s.asymmetric, s.forbidden);
  // Named entries that are not free, checked against the form: where the
  // nearest tensor departs from them.
  std::string departures;
  const std::vector<double> given = EntriesOf(form, measured);
  for (const std::string& name : named) {
    std::size_t c = 0;
    while (form.components[c].name != name) ++c;
    if (std::find(form.free.begin(), form.free.end(), c) != form.free.end()) continue;
    const double tolerance = 1e-9 * std::max(1.0, std::abs(given[c]));
    if (std::abs(given[c] - s.entries[c]) > tolerance)
      departures += (departures.empty() ? "" : ", ") + name + " = " + Number(given[c]) + " (nearest " + Number(s.entries[c]) + ")";
  }
  if (!departures.empty()) WriteLine("named entries the form ties to others, against the nearest tensor: " + departures);
  WriteLine("|T| of the measurement: " + Number(s.norm));
  WriteLine("|T - nearest|, the part the symmetry forbids: " + Number(off) + Percent(off, s.norm));
  if (s.asymmetric > 0)
    WriteLine("  of which " + Number(s.asymmetric) + " breaks the index symmetry of the type (" +
              DescribeTensorType(type) + ")");
  TensorForm plain = SolveTensorForm(type, std::vector<CartesianOperation>{});
  ApplyNotationOption(args, plain);
  WriteOwnSymmetry(own, plain);
  return 0;
}

namespace {

const Parameter kSymmetrizeParameters[] = {
    {"notation", ParameterKind::kValue, "N",
     "tables (the default) or components",
     "tables|components"},
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: type, notation, free [{name, value}], entries, matrix, norm,\nasymmetric, forbidden, forbidden_fraction"},
};

}  // namespace

extern const Command kSymmetrizeCommand = {
    "symmetrize",
    "symmetrize TYPE GROUP... FILE [--notation tables|components] [--json]",
    "Brings a measured tensor to the symmetry of a point group: prints the nearest tensor with that\n"
    "symmetry, its free parameters, and the size of the part the symmetry forbids. Nearest is in the\n"
    "norm of the full tensor, |T|^2 = the sum of T_ijk^2 over every index tuple (not over matrix\n"
    "entries, which carry factors 2 and 4): there the nearest tensor is the group average, the\n"
    "orthogonal projection onto the tensors of the form.\n"
    "FILE (- for standard input) holds the measurement in one of three ways:\n"
    "  the matrix as tensor prints it, row by row (matrix notation with the tables' factors unless\n"
    "  --notation components), with or without the row and column numbers that symmetrize prints;\n"
    "  all 3^rank components in index order (T111, T112, ..., T333), as a flattened array;\n"
    "  entries by name, \"d11 2.3\" or \"d11 = 2.3\": the independent components of the group's form\n"
    "  (as tensor lists them; an entry the form makes a multiple of one, r51 = r42, sets it too) fix\n"
    "  every component tied to them (c22 = c11, c66 = (c11 - c12)/2 in 6/mmm); a named entry that is\n"
    "  not free keeps its value and is checked against the form (the departures are printed); an\n"
    "  independent component left unset is refused with the list of what is missing.\n"
    "Numbers are decimal, with or without a point or an exponent (200, 1.5, -1.5e-3), each of a size\n"
    "up to about 1.8e308; spaces, commas, semicolons and brackets separate them;\n"
    "# starts a comment. TYPE and GROUP as for tensor.\n",
    kSymmetrizeParameters, 3, kAnyNumber, RunSymmetrize};

}  // namespace ombrivax::commands
