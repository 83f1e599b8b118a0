#include "commands/representation_text.hpp"

#include <algorithm>

#include "groups/describe.hpp"
#include "commands/group_output.hpp"

namespace ombrivax::commands {

std::vector<std::string> Aligned(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& left) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (widths.size() <= c) widths.push_back(0);
      widths[c] = std::max(widths[c], Width(row[c]));
    }
  std::vector<std::string> lines;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string pad(widths[c] - Width(row[c]), ' ');
      line += "  ";
      line += c < left.size() && left[c] ? row[c] + pad : pad + row[c];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void WriteGroupLines(const GroupArgument& arg) {
  const PointGroup& g = arg.group.group;
  const std::string heading = GroupHeading(arg);
  WriteText(heading);
  std::string schoenflies = SchoenfliesSymbol(g);
  if (heading.starts_with("Schoenflies " + schoenflies + ":")) schoenflies.clear();
  WriteText((schoenflies.empty() ? "" : "Schoenflies " + schoenflies + "; ") + AxesText(g));
}

std::string OperationName(const CharacterTable& t, std::size_t r) {
  return DescribeOperation(t.group.group.operations[r], t.group.group.hexagonal).name;
}

void WriteClasses(const CharacterTable& t) {
  WriteText("classes (each operation as International Tables name it, and its catalogue key):");
  std::size_t name_width = 0;
  for (const NamedClass& c : t.Classes()) name_width = std::max(name_width, Width(TerminalCell(c.name)));
  for (const NamedClass& c : t.Classes()) {
    std::string line = "  " + TerminalCell(c.name);
    line += std::string(name_width - Width(TerminalCell(c.name)), ' ');
    const std::size_t indent = Width(line);
    bool first = true;
    for (std::size_t r : c.operations) {
      std::string piece = OperationName(t, r);
      piece.append(" (").append(KeyText(t.group.group.operations[r], t.group.group.hexagonal)).append(")");
      if (!first && Width(line) + 2 + Width(piece) > 100) {
        WriteText(line + ",");
        line = std::string(indent, ' ');
        first = true;
      }
      line += first ? "  " : ", ";
      line += piece;
      first = false;
    }
    WriteText(line);
  }
  WriteText("");
}

std::vector<std::string> PhysicalLabels(const CharacterTable& t) {
  std::vector<std::string> labels;
  for (const PhysicalIrrep& p : t.physical) labels.push_back(p.label);
  return labels;
}

}  // namespace ombrivax::commands
