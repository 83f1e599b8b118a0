#include "commands/tensor_states_text.hpp"

#include <algorithm>

#include "commands/descent_text.hpp"
#include "commands/tensor_text.hpp"

namespace ombrivax::commands {

namespace {

std::vector<std::string> FreeNames(const TensorForm& form, const std::vector<std::size_t>& positions) {
  std::vector<std::string> names;
  for (std::size_t j : positions) names.push_back(form.components[j].name);
  return names;
}

}  // namespace

std::string FerroicLine(const std::string& what, const std::string& property, std::size_t distinct,
                        std::size_t states, FerroicDegree degree) {
  std::string text = what + ": " + std::to_string(distinct) + " (";
  if (distinct == 0)
    text += "F allows no " + property;
  else if (distinct == 1)  // then it is invariant under G: none of it is spontaneous
    text += "the " + std::to_string(states) + " domain states have the same " + property + ", one G allows: no spontaneous " +
            property;
  else
    text += "the " + std::to_string(states) + " domain states have " + std::to_string(distinct) +
            " different spontaneous " + property + "s";
  text += "): ";
  text += DegreeWord(degree);
  text += degree == FerroicDegree::kNone ? "-" : " ";
  return text + what;
}

void WriteDomainStates(const std::vector<std::string>& symmetries,
                       const std::vector<std::vector<std::string>>& operations) {
  std::size_t symmetry_width = 0;
  for (const std::string& s : symmetries) symmetry_width = std::max(symmetry_width, s.size());
  const std::size_t number_width = std::to_string(symmetries.size()).size();
  for (std::size_t i = 0; i < symmetries.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    std::string head = "  ";
    head += std::string(number_width - n.size(), ' ');
    head += n;
    head += "  ";
    head += symmetries[i];
    head += std::string(symmetry_width - symmetries[i].size() + 2, ' ');
    WriteItems(head, operations[i], ", ", head.size());
  }
}

void WriteSpontaneousTensor(const SpontaneousTensor& s) {
  const TensorType& t = s.state.type;
  const std::size_t n = s.values.size();
  WriteLine("");
  WriteLine(t.name + " " + t.symbol + " (" + DescribeTensorType(t) + ")");
  const auto free = FreeNames(s.state, s.state.free);
  WriteWrapped("  independent components: " + std::to_string(s.parent.free.size()) + " in G, " +
                   std::to_string(free.size()) + " in F" + (free.empty() ? "" : " (" + Joined(free) + ")") + ";",
               s.spontaneous.empty() ? "none spontaneous (F allows what G allows)"
                                     : "spontaneous (zero wherever G's symmetry holds): " +
                                           Joined(SpontaneousPartTexts(s)),
               4);
  if (free.empty()) {
    WriteLine("  zero in every domain state");
    return;
  }
  WriteWrapped("  " + std::to_string(s.distinct) + " different among the " + std::to_string(n) + " domain states;",
               "components in the Cartesian axes of G, written in the free components of domain state 1:", 4);
  // One column per different tensor, headed by the states that have it.
  std::vector<std::size_t> columns;
  std::vector<std::string> heads;
  for (std::size_t i = 0; i < n; ++i) {
    if (s.same_as[i] != i) continue;
    std::vector<std::size_t> states;
    for (std::size_t k = 0; k < n; ++k)
      if (s.same_as[k] == i) states.push_back(k + 1);
    columns.push_back(i);
    heads.push_back(Ranges(states));
  }
  std::vector<std::size_t> rows;
  for (std::size_t j = 0; j < s.state.components.size(); ++j)
    if (std::any_of(columns.begin(), columns.end(), [&](std::size_t i) { return !s.values[i][j].empty(); }))
      rows.push_back(j);
  std::vector<std::vector<std::string>> cells;
  std::size_t label_width = 6;
  for (std::size_t j : rows) {
    label_width = std::max(label_width, s.state.components[j].name.size());
    cells.emplace_back();
    for (std::size_t i : columns) cells.back().push_back(Combination(s.values[i][j], s.state));
  }
  std::vector<std::size_t> width;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    width.push_back(heads[c].size());
    for (const auto& row : cells) width[c] = std::max(width[c], row[c].size());
  }
  // As many columns as fit the line, block after block.
  for (std::size_t first = 0; first < columns.size();) {
    std::size_t last = first, used = 4 + label_width + width[first] + 3;
    while (last + 1 < columns.size() && used + width[last + 1] + 3 <= kLineWidth) used += width[++last] + 3;
    const auto pad = [](const std::string& text, std::size_t w) { return std::string(w - text.size(), ' ') + text; };
    std::string head = "    " + std::string("states") + std::string(label_width - 6, ' ');
    for (std::size_t c = first; c <= last; ++c) head += "   " + pad(heads[c], width[c]);
    WriteLine(head);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::string& name = s.state.components[rows[r]].name;
      std::string line = "    " + name + std::string(label_width - name.size(), ' ');
      for (std::size_t c = first; c <= last; ++c) line += "   " + pad(cells[r][c], width[c]);
      WriteLine(line);
    }
    first = last + 1;
  }
}

}  // namespace ombrivax::commands
