// tensor TYPE GROUP --axes: the exact form in a frame of crystal directions.
#include <algorithm>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "json/json.hpp"
#include "json/numeric_json.hpp"
#include "commands/numeric_text.hpp"
#include "commands/tensor_text.hpp"
#include "numerical/turnedform.hpp"

namespace ombrivax::commands {

namespace {

constexpr std::size_t kCell = 16;

std::string Combination(const std::vector<TurnedTerm>& terms, const TurnedForm& t, int sign) {
  if (terms.empty()) return "0";
  std::string out;
  for (const TurnedTerm& term : terms) {
    const Surd k = sign < 0 ? -term.coefficient : term.coefficient;
    std::string c = k.to_string();
    std::replace(c.begin(), c.end(), '*', ' ');
    const bool negative = c.front() == '-' && k.terms().size() == 1;
    if (negative) c.erase(0, 1);
    if (k.terms().size() > 1) c = "(" + c + ")";
    out += out.empty() ? (negative ? "-" : "") : (negative ? " - " : " + ");
    out += (c == "1" ? "" : c + " ") + t.form.components[t.free[term.free]].name;
  }
  return out;
}

void WriteSurdForm(const TurnedForm& t) {
  const TensorForm& form = t.form;
  const auto grid = TensorMatrix(form);
  bool starred = false;
  if (!grid.empty()) {
    std::vector<std::vector<std::string>> cells;
    for (const auto& row : grid) {
      cells.emplace_back();
      for (const TensorPlace& p : row) {
        std::string text = p.sign == 0 ? "0" : Combination(t.values[p.component], t, p.sign);
        if (text.size() > kCell) text = (p.sign < 0 ? "-" : "") + form.components[p.component].name + "*", starred = true;
        cells.back().push_back(text);
      }
    }
    for (const auto& line : NotationLines(form))
      if (!line.starts_with("free components")) WriteLine(line);
    WriteGrid(cells, form.type.rank == 1 ? std::vector<std::string>{" "} : NumberLabels(grid.size()),
              NumberLabels(grid[0].size()));
    if (starred) WriteLine("(* too long for the matrix: given below)");
    WriteLine("");
  }
  std::size_t zeros = 0;
  for (std::size_t c = 0; c < form.components.size(); ++c) {
    if (std::find(t.free.begin(), t.free.end(), c) != t.free.end()) continue;
    if (t.values[c].empty()) ++zeros;
    else WriteLine(form.components[c].name + " = " + Combination(t.values[c], t, 1));
  }
  if (grid.empty() && zeros > 0) WriteLine("and every other component is 0 (" + std::to_string(zeros) + " of them)");
}

// The exact frame of the axes. tensor takes no cell lengths, so a direction
// that needs them is refused in terms of what tensor can do.
ExactFrame ExactFrameOf(const std::string& axes, const Lattice& lattice) {
  try {
    return GetExactFrame(ParseAxes(axes), lattice);
  } catch (const Error& e) {
    const std::string_view message = e.what();
    const std::size_t cell = message.find(": give them with " + ParameterMention("cell"));
    if (cell == std::string_view::npos) throw;
    Fail(std::string(message.substr(0, cell)) +
         ", which an exact form does not take: give axes along directions that do not depend on it, or turn a "
         "measured tensor with rotate " + ParameterMention("axes") + ", which takes " + ParameterMention("cell"));
  }
}

// The group's lattice, the frame of the axes in it and the form turned there.
struct FormInAxes {
  Lattice lattice;
  ExactFrame frame;
  TurnedForm turned;
};

FormInAxes InAxes(const TensorForm& form, const GroupArgument& group, const std::string& axes) {
  const Lattice lattice = group.name.limit ? Lattice{} : GroupLattice(group.group.group);
  const ExactFrame frame = ExactFrameOf(axes, lattice);
  return {lattice, frame, TurnForm(form, frame)};
}

}  // namespace

Json TensorInAxesJson(const TensorForm& form, const GroupArgument& group, const std::string& axes) {
  Json j = ToJson(InAxes(form, group, axes).turned);
  j["group"] = GroupHeading(group);
  j["axes"] = axes;
  return j;
}

void WriteTensorInAxes(const TensorForm& form, const GroupArgument& group, const std::string& axes, bool json) {
  if (!group.name.limit)
    for (const FrameAxis& a : ParseAxes(axes)) NoteBareNumbers(a.direction, GroupLattice(group.group.group), "axes");
  if (json) {
    WriteLine(JsonText(TensorInAxesJson(form, group, axes)));
    return;
  }
  const auto [lattice, frame, turned] = InAxes(form, group, axes);
  const TensorType& type = form.type;
  WriteLine(TypeHeading(type));
  WriteGroupHeading(group);
  WriteLine("new axes " + Quoted(axes) + " (x,y,z Cartesian, [uvw] in the crystal's axes" +
            "); R, rows the new axes x', y', z' in the group's Cartesian frame, exact:");
  std::vector<std::vector<std::string>> cells;
  for (const auto& row : frame.rows) {
    cells.emplace_back();
    for (const Surd& x : row) cells.back().push_back(x.to_string());
  }
  WriteGrid(cells, {"x'", "y'", "z'"}, {"x", "y", "z"});
  if (frame.determinant < 0)
    WriteLine(std::string("det R = -1: a left-handed set, an improper rotation; ") +
              (type.axial ? "this axial tensor takes the factor -1" : "a polar tensor takes no factor from it"));
  std::string free;
  for (std::size_t f : turned.free) free += (free.empty() ? "" : ", ") + form.components[f].name;
  WriteLine("independent components in the new frame: " + std::to_string(turned.free.size()) +
            (free.empty() ? "" : " (" + free + ")"));
  WriteLine("");
  if (const auto plain = AsTensorForm(turned)) {
    WriteForm(*plain);
    return;
  }
  WriteSurdForm(turned);
}

}  // namespace ombrivax::commands
